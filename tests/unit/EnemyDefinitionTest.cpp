/*
 * Checks how path files become cached curves and how enemy XML elements become enemy definitions.
 * Each PathFiles test runs in a temporary directory holding four path files, reaches the
 * process-wide path cache through the singleton, and resets process state afterwards. Path tests
 * call getResource directly and compare control points, end points, directions and the log.
 * Factory tests parse one XML string, hand its first node to EnemyFactory::readDefinition, and
 * check the returned definition, the type written through its reference, its path pointers against
 * the cache, and the warnings for skipped elements.
 */
#include "enemies/EnemyFactory.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "enemies/LEnemy.h"
#include "enemies/LPath.h"
#include "enemies/LPathManager.h"
#include "foundation/Singleton.h"
#include "shell/ProcessState.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

void expectPoint(const Point3D& p, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
    EXPECT_FLOAT_EQ(p.z, z);
}

// A working directory with path files and a fresh path cache.
class PathFiles : public ::testing::Test
{
protected:
    // The second number of line and dot matches numSegments in the tests below; bad holds a word
    // where the others hold 64, and wild has a nan among its points.
    PathFiles() : dir(true)
    {
        dir.write("p/line.path", "64\n1\n10 20 0\n13 20 0\n16 20 0\n20 20 0\n");
        dir.write("p/dot.path", "64\n0\n4 5 6\n");
        dir.write("p/bad.path", "sixty-four\n");
        dir.write("p/wild.path", "64\n1\n0 0 0\n1 1 1\nnan 0 0\n2 2 2\n");
    }
    // Because cache() returns the process-wide singleton rather than a fixture member, this reset
    // after each test is what gives the next test an empty cache.
    ~PathFiles() override { ProcessState::reset(); }

    LPathManager* cache() { return Singleton<LPathManager>::instance(); }

    TempDir dir;
};

}  // namespace

TEST_F(PathFiles, LoadedPathStartsAtOriginScaled)
{
    LogCapture log;
    LPath* path = cache()->getResource("p/line");
    ASSERT_NE(path, nullptr);
    // Worked example: the file's points minus the first, (10,20,0), have x of 0, 3, 6 and 10, and
    // times 0.15 these are 0, 0.45, 0.9 and 1.5; every y drops to zero with the shift.
    const Point3D expected[4] = {{0, 0, 0}, {0.45f, 0, 0}, {0.9f, 0, 0}, {1.5f, 0, 0}};
    for (int i = 0; i < 4; i++) {
        expectPoint(path->curve->GetControlPoint(i), expected[i].x, expected[i].y, expected[i].z);
    }
    EXPECT_FLOAT_EQ(path->numSegments, 1.0f);
    expectPoint(path->start, 0, 0, 0);
    // startDir is the second control point minus the first, and endDir the third minus the fourth:
    // 0.9 - 1.5 = -0.6.
    expectPoint(path->startDir, 0.45f, 0, 0);
    expectPoint(path->end, 1.5f, 0, 0);
    expectPoint(path->endDir, -0.6f, 0, 0);
    EXPECT_FALSE(path->flag);

    // A second request returns the same pointer and logs nothing, so the log holds exactly one
    // load.
    EXPECT_EQ(cache()->getResource("p/line"), path);
    EXPECT_EQ(log.text(), "INFO: p/line not cached -> loading...\nINFO:   Path [p/line]\n");
}

TEST_F(PathFiles, PathWithoutSegmentsHasZeroLengthAndPoints)
{
    LPath* path = cache()->getResource("p/dot");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->numSegments, 0.0f);
    // The single point (4,5,6) shifts onto the origin, and with no segments the end and its
    // direction are zero as well.
    expectPoint(path->curve->GetControlPoint(0), 0, 0, 0);  // moved to the origin
    expectPoint(path->end, 0, 0, 0);
    expectPoint(path->endDir, 0, 0, 0);
}

TEST_F(PathFiles, FailedPathIsLoggedAndRetried)
{
    LogCapture log;
    EXPECT_EQ(cache()->getResource("p/none"), nullptr);
    // Failures are not cached: asking again for the missing path tries the load again, so its
    // three log lines appear twice below.
    EXPECT_EQ(cache()->getResource("p/none"), nullptr);
    EXPECT_EQ(cache()->getResource("p/bad"), nullptr);
    EXPECT_EQ(cache()->getResource("p/wild"), nullptr);
    const std::string missing =
        "INFO: p/none not cached -> loading...\n"
        "*ERROR*: Curve [p/none.path] not found.\n"
        "*ERROR*: Unable to load: p/none\n";
    // A word where a number belongs is reported without naming the file, and the nan point fails a
    // range check whose index counts from zero, since nan is the third point of p/wild.
    EXPECT_EQ(log.text(), missing + missing +
                              "INFO: p/bad not cached -> loading...\n"
                              "*ERROR*: Expected points per segment\n"
                              "*ERROR*: Unable to load: p/bad\n"
                              "INFO: p/wild not cached -> loading...\n"
                              "*ERROR*: Path [p/wild]: control point 2 is not within +-1e+06\n"
                              "*ERROR*: Unable to load: p/wild\n");
    // None of the four failed loads leaves an entry behind.
    EXPECT_TRUE(cache()->cache.empty());
}

namespace {

// The definition the factory returns, owned here so each test frees it, with the type the factory
// writes through its reference parameter.
struct Read
{
    std::unique_ptr<LEnemy> definition;
    int type = -1;
};

Read readElement(const std::string& xml)
{
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    EXPECT_FALSE(doc.Error()) << xml;
    Read r;
    // Only the first child node is handed over, so each string holds a single Enemy element; on a
    // skip the factory returns null and the Read holds nothing.
    r.definition.reset(EnemyFactory::readDefinition(doc.FirstChild(), r.type));
    return r;
}

// The smallest complete set of children, each required as the skip cases below show, naming the
// two path files that load.
const char* const Children =
    "<Model Name='ship'/><SpawnPoint x='1' y='2' z='3'/><Home x='4' y='5.5' z='-6'/>"
    "<EntryPath Name='p/line'/><IdlePath Name='p/dot'/>";

std::string element(const std::string& attributes, const std::string& children = Children)
{
    return "<Enemy " + attributes + ">" + children + "</Enemy>";
}

}  // namespace

TEST_F(PathFiles, FactoryReadsEveryItem)
{
    LogCapture log;
    // Unknown attributes and elements, a comment, a text node, a repeated Home and an attack path
    // that cannot load are mixed in; the definition still comes back, with the failed path dropped
    // and the others kept in document order.
    Read r = readElement(element(
        "spawnTime='2.5' type='1' other='x'",
        std::string(Children) +
            "<AttackPath Name='p/dot'/><Note/><RetreatPath Name='p/line'/><!-- c -->"
            "<AttackPath Name='p/none'/>text<AttackPath Name='p/line'/><Home x='9' y='9' z='9'/>"));
    ASSERT_NE(r.definition, nullptr);
    const LEnemy& d = *r.definition;
    EXPECT_EQ(r.type, 1);
    EXPECT_FLOAT_EQ(d.spawnTime, 2.5f);
    EXPECT_EQ(d.modelName, "ship");
    expectPoint(d.spawnPoint, 1, 2, 3);
    expectPoint(d.home, 4, 5.5f, -6);  // the first "Home"
    LPathManager* paths = cache();
    EXPECT_EQ(d.entryPath, paths->getResource("p/line"));
    EXPECT_EQ(d.idlePath, paths->getResource("p/dot"));
    ASSERT_EQ(d.numAttackPaths, 2);  // the one that did not load is dropped
    // Attack paths are the cached pointers themselves: p/dot first, then p/line, the same objects
    // as the idle and entry paths.
    EXPECT_EQ(d.attackPaths[0], d.idlePath);
    EXPECT_EQ(d.attackPaths[1], d.entryPath);
    ASSERT_EQ(d.numRetreatPaths, 1);
    EXPECT_EQ(d.retreatPaths[0], d.entryPath);

    // Paths load in the order entry, idle, attack, retreat.
    const std::string text = log.text();
    // The cache serves later uses of p/line, so its one log line marks the entry path, p/dot's the
    // idle path and p/none's failure the attack paths.
    size_t line = text.find("Path [p/line]");
    size_t dot = text.find("Path [p/dot]");
    size_t none = text.find("Unable to load: p/none");
    // Checking only none against npos is enough: positions are unsigned, so line < dot < none
    // rules out a missing line or dot.
    EXPECT_TRUE(line < dot && dot < none && none != std::string::npos) << text;
    EXPECT_NE(text.find("AttackPath dropped"), std::string::npos);
}

TEST_F(PathFiles, FactoryTypeChoosesTheClass)
{
    const struct
    {
        const char* attributes;
        int type;
    } cases[] = {
        {"spawnTime='0' type='1'", 1}, {"spawnTime='0' type='2'", 2},
        {"spawnTime='0' type='0'", 0}, {"spawnTime='0' type='boss'", 0},
        {"spawnTime='0'", 0},          {"spawnTime='no' type='1x'", 1},
    };
    // A missing or non-numeric type reads as 0 and '1x' as 1; a spawnTime of 'no' is still
    // accepted, unlike the non-finite values skipped in the next test.
    for (const auto& c : cases) {
        Read r = readElement(element(c.attributes));
        ASSERT_NE(r.definition, nullptr) << c.attributes;
        EXPECT_EQ(r.type, c.type) << c.attributes;
        // Without AttackPath or RetreatPath children both counts are zero and the attack array is
        // null.
        EXPECT_EQ(r.definition->numAttackPaths, 0);
        EXPECT_EQ(r.definition->attackPaths, nullptr);
        EXPECT_EQ(r.definition->numRetreatPaths, 0);
    }
}

TEST_F(PathFiles, FactorySkipsIncompleteElements)
{
    // Each case leaves out or spoils exactly one required item of an otherwise complete element.
    const std::string spawn = "spawnTime='1'";
    const std::string model = "<Model Name='m'/>", at = "<SpawnPoint x='1' y='2' z='3'/>",
                      home = "<Home x='1' y='2' z='3'/>", entry = "<EntryPath Name='p/line'/>",
                      idle = "<IdlePath Name='p/dot'/>";
    const struct
    {
        std::string xml;
        const char* reason;
    } cases[] = {
        {element("", model + at + home + entry + idle), "no \"spawnTime\""},
        {element(spawn, at + home + entry + idle), "no \"Model\""},
        {element(spawn, "<Model/>" + at + home + entry + idle), "Model has no \"Name\""},
        {element(spawn, model + home + entry + idle), "no \"SpawnPoint\""},
        {element(spawn, model + "<SpawnPoint x='1' y='2'/>" + home + entry + idle),
         "SpawnPoint has no \"z\""},
        {element(spawn, model + at + entry + idle), "no \"Home\""},
        {element(spawn, model + at + "<Home y='2' z='3'/>" + entry + idle), "Home has no \"x\""},
        {element(spawn, model + at + home + idle), "no \"EntryPath\""},
        {element(spawn, model + at + home + "<EntryPath/>" + idle), "EntryPath has no \"Name\""},
        {element(spawn, model + at + home + entry), "no \"IdlePath\""},
        {element(spawn, model + at + home + "<EntryPath Name='p/none'/>" + idle),
         "entry path did not load"},
        {element("spawnTime='inf'", model + at + home + entry + idle),
         "\"spawnTime\" is no finite number (inf)"},
        {element(spawn, model + "<SpawnPoint x='1' y='nan' z='3'/>" + home + entry + idle),
         "SpawnPoint \"y\" is no finite number (nan)"},
        {element(spawn, model + at + "<Home x='1e39' y='2' z='3'/>" + entry + idle),
         "Home \"x\" is no finite number (1e39)"},
        {element(spawn, model + at + home + entry + "<IdlePath Name='p/bad'/>"),
         "idle path did not load"},
    };
    // 1e39 is beyond the largest float, so that Home x reads as infinite; unlike a failed attack
    // path, a failed entry or idle path skips the whole element.
    for (const auto& c : cases) {
        LogCapture log;
        Read r = readElement(c.xml);
        EXPECT_EQ(r.definition, nullptr) << c.xml;
        // The warning names the element's value and its line, which is 1 for every string here.
        EXPECT_NE(log.text().find(std::string("WARNING: Enemy [Enemy] line 1: ") + c.reason +
                                  ", skipped\n"),
                  std::string::npos)
            << log.text();
    }
}

TEST(EnemyFactory, NodesThatAreNoElementsArePassedOver)
{
    // A comment or plain text as the first node, and a null node, all give null without any log
    // line.
    for (const char* xml : {"<!-- an enemy -->", "just text"}) {
        TiXmlDocument doc;
        doc.Parse(xml);
        LogCapture log;
        int type = 5;
        EXPECT_EQ(EnemyFactory::readDefinition(doc.FirstChild(), type), nullptr) << xml;
        EXPECT_EQ(log.text(), "");
    }
    int type = 5;
    EXPECT_EQ(EnemyFactory::readDefinition(nullptr, type), nullptr);
}
