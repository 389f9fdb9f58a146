/*
 * Checks that XMLHelper::load turns an entry of a resource pack into a TinyXML tree, and returns
 * null, with logged lines, for a missing, malformed or empty entry. Each fixture test builds a
 * pack with buildPack, registers it with the process-wide ResourceManager and loads by entry name;
 * the fixture's destructor resets process state. A separate suite checks XMLHelper::nestingDepth,
 * the count that lets load refuse a document nested past MAX_DEPTH before TinyXML parses it.
 */
#include "foundation/XMLHelper.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "shell/ProcessState.h"
#include "support/LogCapture.h"
#include "support/PackBuilder.h"
#include "support/TempDir.h"

// XMLHelper reads through the process-wide manager; each test gets a
// fresh one.
class XMLHelperTest : public ::testing::Test
{
protected:
    XMLHelperTest() : dir(true) {}
    // Resetting drops the ResourceManager singleton and the pack registered with it, so one test's
    // entries never answer another test's loads.
    ~XMLHelperTest() override { ProcessState::reset(); }
    TempDir dir;
};

TEST_F(XMLHelperTest, ParsesAPackedDocument)
{
    writeFile("resource.dat",
              buildPack({{"system/Menu.xml", "<Menu><TextItem Text=\"Hi\"/></Menu>"}}));
    ASSERT_TRUE(Singleton<ResourceManager>::instance()->addResourcePack("resource.dat", "./"));
    TiXmlDocument* doc = XMLHelper::load("system/Menu.xml");
    ASSERT_NE(doc, nullptr);
    TiXmlElement* item = doc->RootElement()->FirstChildElement("TextItem");
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->Attribute("Text"), "Hi");
    delete doc;
}

TEST_F(XMLHelperTest, FailuresAreLoggedAndNull)
{
    writeFile("resource.dat",
              buildPack({{"broken.xml", "<Menu><Item></Menu>"}, {"empty.xml", ""}}));
    ASSERT_TRUE(Singleton<ResourceManager>::instance()->addResourcePack("resource.dat", "./"));
    struct Case
    {
        const char* name;
        const char* log;
    } cases[] = {
        {"missing.xml", "*ERROR*: Unable to open: [missing.xml]"},
        {"broken.xml", "*ERROR*: Failed to parse xml file: [broken.xml]\n"},
        {"empty.xml", "*ERROR*: Failed to parse xml file: [empty.xml]\n"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a line logged for an earlier name cannot satisfy this
        // case's check.
        LogCapture log;
        EXPECT_EQ(XMLHelper::load(c.name), nullptr) << c.name;
        EXPECT_TRUE(log.contains(c.log)) << log.text();
    }
    // A parse failure also logs a line with the parser's own error text after the "--> XML: "
    // prefix.
    LogCapture log;
    XMLHelper::load("broken.xml");
    EXPECT_TRUE(log.contains("*ERROR*: --> XML: ")) << log.text();
}

TEST_F(XMLHelperTest, ClaimedSizeBeyondTheDataReadsWhatIsThere)
{
    // A damaged directory may claim a huge size: the document is read as
    // far as its data goes, without allocating the claim.
    std::string xml = packStream("<Doc/>", true);
    // One directory entry built by hand for d.xml: among its words are a claimed size far beyond
    // the data and the real length of the stream before it; the directory's own length and a fixed
    // closing word end the file.
    std::string block = le32(0) + "d.xml" + std::string(1, '\0') + le32(0) + le32(0x7FFFFFF0u) +
                        le32(static_cast<uint32_t>(xml.size()));
    writeFile("resource.dat",
              xml + block + le32(static_cast<uint32_t>(block.size())) + le32(0xFBFB3755u));
    ASSERT_TRUE(Singleton<ResourceManager>::instance()->addResourcePack("resource.dat", "./"));
    TiXmlDocument* doc = XMLHelper::load("d.xml");
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->RootElement()->Value(), "Doc");
    delete doc;
}

// "<a><b></b><b></b></a>" reaches 2, because each close drops back before the next b opens; in "<a
// t=\"</\"><b t='/>'><c>" the quoted "</" and "/>" are skipped, so a, b and c stay open and the
// depth is 3.
TEST(XMLHelperDepth, CountsNestingAsTheParserSeesIt)
{
    struct Case
    {
        std::string text;
        size_t depth;
    } cases[] = {
        {"", 0},
        {"<a/>", 1},
        {"<a></a>", 1},
        {"<?xml version=\"1.0\"?><a><b/><c><d x='1'/></c></a>", 3},
        {"<a><b></b><b></b></a>", 2},
        // a close or an empty-tag end hidden where the parser skips it
        {"<a t=\"</\"><b t='/>'><c>", 3},
        {"<a><!-- </a> --><b><![CDATA[</b></a>]]><c>", 3},
        {"<?xml version=\"></a>\"?><a><b>", 2},
        {"<!DOCTYPE a><?pi x?><a><b u=v>", 2},
        // a declaration's unknown words end at the first '>'
        {"<?xml foo=\"a><b><c>\"?>", 2},
        {"<a>text < with > marks</a>", 1},
        // a byte from 127 up starts a name
        {"\n<\xba", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XMLHelper::nestingDepth(c.text), c.depth) << c.text;
    }
}

TEST_F(XMLHelperTest, RefusesADocumentNestedTooDeep)
{
    // Nesting beyond the limit, even with its closes hidden in attribute
    // values, is refused without parsing; at the limit it loads.
    auto nested = [](size_t levels, const char* attribute) {
        std::string text;
        // With an empty attribute, levels = 3 gives "<a><a><a></a></a></a>"; the other form puts a
        // quoted "</a>" inside each opening tag.
        for (size_t k = 0; k < levels; ++k) {
            text += std::string("<a") + attribute + ">";
        }
        for (size_t k = 0; k < levels; ++k) {
            text += "</a>";
        }
        return text;
    };
    // limit.xml sits exactly at MAX_DEPTH and must load; the other two go far past it, one with
    // closes that only a plain count of "</" would see.
    writeFile("resource.dat", buildPack({{"limit.xml", nested(XMLHelper::MAX_DEPTH, "")},
                                         {"deep.xml", nested(100000, "")},
                                         {"hidden.xml", nested(100000, " t=\"</a>\"")}}));
    ASSERT_TRUE(Singleton<ResourceManager>::instance()->addResourcePack("resource.dat", "./"));
    TiXmlDocument* doc = XMLHelper::load("limit.xml");
    EXPECT_NE(doc, nullptr);
    delete doc;
    for (const char* name : {"deep.xml", "hidden.xml"}) {
        LogCapture log;
        EXPECT_EQ(XMLHelper::load(name), nullptr) << name;
        EXPECT_TRUE(
            log.contains(std::string("*ERROR*: Failed to parse xml file: [") + name + "]\n"))
            << log.text();
        EXPECT_TRUE(log.contains("*ERROR*: --> XML: elements nested deeper than 256\n"))
            << log.text();
    }
}
