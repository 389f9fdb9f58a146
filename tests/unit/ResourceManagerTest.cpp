#include "foundation/ResourceManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "foundation/zStream.h"
#include "support/ChildProcess.h"
#include "support/Deadline.h"
#include "support/FilePermissionsApply.h"
#include "support/LogCapture.h"
#include "support/PackBuilder.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

namespace {

// Reads the whole current stream, "<none>" when there is none.
std::string readResource(ResourceManager& rm, const std::string& name)
{
    if (!rm.selectResource(name)) {
        return "<none>";
    }
    ziStream* in = rm.getInputStream();
    std::string out;
    char buf[512];
    while (in->read(buf, sizeof(buf)) || in->gcount() > 0) {
        out.append(buf, static_cast<size_t>(in->gcount()));
    }
    return out;
}

std::list<std::string> listOf(ResourceManager& rm)
{
    std::list<std::string> names;
    rm.getResourceList(names);
    return names;
}

}  // namespace

TEST(ResourceManager, ReadsCompressedAndRawEntriesOfAPack)
{
    TempDir dir(true);
    std::string big(50000, 'q');
    writeFile("resource.dat", buildPack({{"system/config.txt", "set a 1\n", true},
                                         {"raw/first.txt", "first raw", false},
                                         {"raw/second.txt", "second raw", false},
                                         {"big.bin", big, true}}));
    ResourceManager rm;
    LogCapture log;
    ASSERT_TRUE(rm.addResourcePack("resource.dat", "./"));
    EXPECT_TRUE(log.contains("INFO: Loading: resource.dat"));
    EXPECT_TRUE(log.contains("INFO:   raw/first.txt (9/9) \n"));

    // Raw entries end at their own size, not at the end of the pack.
    EXPECT_EQ(readResource(rm, "raw/first.txt"), "first raw");
    EXPECT_EQ(readResource(rm, "system/config.txt"), "set a 1\n");
    EXPECT_EQ(readResource(rm, "big.bin"), big);
    EXPECT_EQ(readResource(rm, "raw/second.txt"), "second raw");
    EXPECT_EQ(readResource(rm, "raw/first.txt"), "first raw");
    EXPECT_EQ(rm.getResourceSize("big.bin"), 50000);
    EXPECT_EQ(rm.getResourceSize("raw/second.txt"), 10);

    EXPECT_FALSE(rm.selectResource("missing.txt"));
    EXPECT_EQ(rm.getInputStream(), nullptr);
    EXPECT_EQ(rm.getResourceSize("missing.txt"), -1);
}

TEST(ResourceManager, LaterPackWinsEntryByEntry)
{
    TempDir dir(true);
    writeFile("resource.dat", buildPack({{"a.txt", "old a"}, {"b.txt", "old b"}}));
    writeFile("resource000.dat", buildPack({{"a.txt", "new a", false}}));
    ResourceManager rm;
    ASSERT_TRUE(rm.addResourcePack("resource.dat", "./"));
    ASSERT_TRUE(rm.addResourcePack("resource000.dat", "./"));
    EXPECT_EQ(readResource(rm, "a.txt"), "new a");
    EXPECT_EQ(readResource(rm, "b.txt"), "old b");
    EXPECT_EQ(listOf(rm).size(), 2u);
}

TEST(ResourceManager, PackIsFoundInTheGivenDirectory)
{
    TempDir dir(true);
    mkdir("global", 0755);
    writeFile("global/extra.dat", buildPack({{"x", "y"}}));
    ResourceManager rm;
    LogCapture log;
    EXPECT_TRUE(rm.addResourcePack("extra.dat", "global/"));
    EXPECT_TRUE(log.contains("INFO: Using global resource file."));
    EXPECT_TRUE(log.contains("INFO: Loading: global/extra.dat"));
    LogCapture missing;
    EXPECT_FALSE(rm.addResourcePack("none.dat", "global/"));
    EXPECT_EQ(missing.lines(),
              std::vector<std::string>{"*ERROR*: Unable to open resource file: global/none.dat"});
}

// A pack whose trailer or directory length cannot be walked adds nothing.
TEST(ResourceManager, PacksThatCannotBeWalkedAreRefused)
{
    TempDir dir(true);
    std::string good = buildPack({{"keep.txt", "kept"}});
    std::string body = packStream("data", true);
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* log;
    } cases[] = {
        {"no signature", good.substr(0, good.size() - 1) + "X", "Incorrect packfile signature!"},
        {"shorter than a trailer", "abc", "Incorrect packfile signature!"},
        {"empty file", "", "Incorrect packfile signature!"},
        {"directory length below 4", body + le32(0) + le32(0xFBFB3755u), "directory length 0"},
        {"directory length past the file", body + le32(1000) + le32(0xFBFB3755u),
         "directory length 1000"},
    };
    writeFile("resource.dat", good);
    for (const Case& c : cases) {
        writeFile("bad.dat", c.bytes);
        ResourceManager rm;
        ASSERT_TRUE(rm.addResourcePack("resource.dat", "./"));
        LogCapture log;
        EXPECT_FALSE(rm.addResourcePack("bad.dat", "./")) << c.what;
        EXPECT_TRUE(log.contains(c.log)) << c.what << ": " << log.text();
        EXPECT_TRUE(log.contains("[bad.dat]")) << c.what;
        EXPECT_EQ(listOf(rm), std::list<std::string>{"keep.txt"}) << c.what;
    }
}

// The walk keeps every whole entry before the end of the block or before
// an entry that would run past it; the sizes and offsets of an entry never
// refuse the pack, and an entry whose data lies outside the file reads
// what is there.
TEST(ResourceManager, DirectoryWalkKeepsTheWholeEntries)
{
    TempDir dir(true);
    std::string body = packStream("data", true);
    const std::string nul(1, '\0');
    const uint32_t bodySize = static_cast<uint32_t>(body.size());
    std::string entry = "x" + nul + le32(0) + le32(4) + le32(bodySize);
    auto pack = [&body](const std::string& entries) {
        std::string block = le32(0) + entries;
        return body + block + le32(static_cast<uint32_t>(block.size())) + le32(0xFBFB3755u);
    };
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* x;  // what "x" reads; null: no such entry
        bool warned;
    } cases[] = {
        {"padded after the last entry", pack(entry + std::string(5, '\0')), "data", true},
        {"name without its end", pack(entry + "unterminated"), "data", true},
        {"last entry cut short", pack(entry + "y" + nul + "123"), "data", true},
        {"cut inside the only entry", pack("x" + nul + le32(0) + "12"), nullptr, true},
        {"offset outside the file", pack("x" + nul + le32(5000) + le32(4) + le32(4)), "", false},
        {"stored size past the file", pack("x" + nul + le32(0) + le32(4) + le32(0xFFFFFFF0u)),
         "data", false},
        {"size and stored size of 0", pack("x" + nul + le32(0) + le32(0) + le32(0)), "data", false},
    };
    for (const Case& c : cases) {
        writeFile("resource.dat", c.bytes);
        ResourceManager rm;
        LogCapture log;
        EXPECT_TRUE(rm.addResourcePack("resource.dat", "./")) << c.what;
        EXPECT_EQ(log.contains("WARNING: Pack directory of [resource.dat] ends inside an entry"),
                  c.warned)
            << c.what << ": " << log.text();
        EXPECT_FALSE(log.contains("*ERROR*")) << c.what << ": " << log.text();
        EXPECT_EQ(readResource(rm, "x"), c.x ? c.x : "<none>") << c.what;
        EXPECT_EQ(listOf(rm).size(), c.x ? 1u : 0u) << c.what;
    }
}

TEST(ResourceManager, ListFollowsTheHashMapOrder)
{
    TempDir dir(true);
    // Buckets: "a" 112, "ab" and "xb" 130 (the later one first), "ccc" 148.
    writeFile("resource.dat", buildPack({{"ccc", "3"}, {"ab", "2"}, {"a", "1"}, {"xb", "4"}}));
    ResourceManager rm;
    ASSERT_TRUE(rm.addResourcePack("resource.dat", "./"));
    std::list<std::string> expected{"a", "xb", "ab", "ccc"};
    EXPECT_EQ(listOf(rm), expected);
    // Appends to what the caller already has.
    std::list<std::string> names{"first"};
    rm.getResourceList(names);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(names.front(), "first");
}

TEST(ResourceManager, DataDirectoryEntriesAreNamedBelowTheRoot)
{
    TempDir dir(true);
    dir.write("data/bitmaps/titleA.png", "PNGDATA");
    dir.write("data/system/config.txt", "set x 1\n");
    // A dangling link cannot be read: it is skipped.
    ASSERT_EQ(symlink("nowhere", "data/bitmaps/broken.png"), 0);
    ResourceManager rm;
    LogCapture log;
    rm.addResourceDirectory("data");
    EXPECT_TRUE(log.contains("*ERROR*: Failed stat on data/bitmaps/broken.png\n"));
    EXPECT_FALSE(log.contains("\n\n")) << "an empty line after the error";

    DirectoryEntry* e = findHash(std::string("bitmaps/titleA.png"), rm.directory);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->file, "data/bitmaps/titleA.png");
    EXPECT_EQ(e->offset, 0u);
    EXPECT_EQ(e->size, 7u);
    EXPECT_EQ(findHash(std::string("bitmaps/broken.png"), rm.directory), nullptr);
    EXPECT_EQ(listOf(rm).size(), 2u);
    EXPECT_EQ(readResource(rm, "system/config.txt"), "set x 1\n");
    EXPECT_EQ(rm.getResourceSize("bitmaps/titleA.png"), 7);
}

TEST(ResourceManager, LooseFilesTakeThePlaceOfEntries)
{
    TempDir dir(true);
    writeFile("resource.dat",
              buildPack({{"system/Menu.xml", "<Packed/>"}, {"levels", "packed levels"}}));
    ResourceManager rm;
    ASSERT_TRUE(rm.addResourcePack("resource.dat", "./"));
    dir.write("system/Menu.xml", "<Loose attr='1'/>");
    mkdir("levels", 0755);  // only regular files count

    EXPECT_EQ(readResource(rm, "system/Menu.xml"), "<Loose attr='1'/>");
    EXPECT_EQ(rm.getResourceSize("system/Menu.xml"), 17);
    EXPECT_EQ(readResource(rm, "levels"), "packed levels");
    // Loose files are not listed; a loose file of any name is found.
    dir.write("only-loose.txt", "loose");
    EXPECT_EQ(readResource(rm, "only-loose.txt"), "loose");
    EXPECT_EQ(listOf(rm).size(), 2u);
    // The shared stream switches back and forth between files.
    EXPECT_EQ(readResource(rm, "system/Menu.xml"), "<Loose attr='1'/>");
    EXPECT_EQ(readResource(rm, "levels"), "packed levels");
}

// Names that climb out of the data are missing, wherever the file would be.
TEST(ResourceManager, NamesLeavingTheDataAreMissing)
{
    TempDir dir(true);
    dir.write("secret.txt", "outside");
    dir.write("run/data/system/config.txt", "set x 1\n");
    dir.write("run/local.txt", "inside");
    ASSERT_EQ(chdir("run"), 0);
    writeFile("resource.dat", buildPack({{"../secret.txt", "packed"}, {"..x", "dots"}}));
    ResourceManager rm;
    ASSERT_TRUE(rm.addResourcePack("resource.dat", "./"));
    rm.addResourceDirectory("data");

    const std::string refused[] = {
        "../secret.txt",        "data/../../secret.txt",   "..",         "..\\secret.txt",
        dir.file("secret.txt"), dir.file("run/local.txt"), "\\local.txt"};
    LogCapture log;
    for (const std::string& name : refused) {
        EXPECT_EQ(readResource(rm, name), "<none>") << name;
        EXPECT_EQ(rm.getResourceSize(name), -1) << name;
        EXPECT_EQ(rm.getTexture(name), nullptr) << name;
        EXPECT_TRUE(log.contains("WARNING: " + name + " not found.\n")) << name;
    }
    // Dots inside a component, "." and names below the root still resolve.
    EXPECT_EQ(readResource(rm, "..x"), "dots");
    EXPECT_EQ(readResource(rm, "./local.txt"), "inside");
    EXPECT_EQ(readResource(rm, "system/config.txt"), "set x 1\n");
    EXPECT_EQ(rm.getResourceSize("local.txt"), 6);
}

TEST(ResourceManager, SizesBeyondAnIntAreFailures)
{
    TempDir dir(true);
    std::string body = "tiny";
    std::string block =
        le32(0) + "huge" + std::string(1, '\0') + le32(0) + le32(0x80000000u) + le32(4);
    writeFile("resource.dat",
              body + block + le32(static_cast<uint32_t>(block.size())) + le32(0xFBFB3755u));
    ResourceManager rm;
    ASSERT_TRUE(rm.addResourcePack("resource.dat", "./"));
    LogCapture log;
    EXPECT_EQ(rm.getResourceSize("huge"), -1);
    EXPECT_TRUE(log.contains("huge"));
}

// A pack that cannot be opened at a selection (gone, or unreadable) fails
// it with its lines, and is opened again at the next selection: once it is
// back, its entries read.
TEST(ResourceManager, APackThatCannotBeOpenedIsTriedAgainAtTheNextSelection)
{
    TempDir dir(true);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);  // searchable under the permissions below
    const std::string pack = buildPack({{"e.txt", "extra"}});
    struct Case
    {
        const char* what;
        std::function<int()> take;
        std::function<int()> giveBack;
        std::vector<std::string> lines;
    } cases[] = {
        {"gone",
         [] { return unlink("extra.dat"); },
         [&pack] {
             writeFile("extra.dat", pack);
             return 0;
         },
         {"*ERROR*: Unable to open resource file: extra.dat"}},
        {"unreadable",
         [] { return chmod("extra.dat", 0); },
         [] { return chmod("extra.dat", 0644); },
         {"*ERROR*: Unable to open resource file: extra.dat",
          "*ERROR*: extra.dat: Permission denied"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("extra.dat", pack);
        ResourceManager rm;
        ASSERT_TRUE(rm.addResourcePack("extra.dat", "./"));
        ASSERT_EQ(c.take(), 0);
        {
            LogCapture log;
            FilePermissionsApply permissions;
            EXPECT_FALSE(rm.selectResource("e.txt"));
            EXPECT_EQ(rm.getInputStream(), nullptr);
            EXPECT_EQ(log.lines(), c.lines);
        }
        ASSERT_EQ(c.giveBack(), 0);
        EXPECT_EQ(readResource(rm, "e.txt"), "extra");
    }
}

// Only regular files are opened: a FIFO that nobody writes to would hold
// the open, and with it the start, for ever. A pack that is a FIFO is
// refused with its reason, and so is a data file that became one after
// the walk.
TEST(ResourceManager, FifosAreNeverOpened)
{
    TempDir dir(true);
    ASSERT_EQ(mkfifo("resource.dat", 0600), 0);
    dir.write("data/sounds/a.wav", "wav");
    ResourceManager rm;
    rm.addResourceDirectory("data");
    ASSERT_EQ(unlink("data/sounds/a.wav"), 0);
    ASSERT_EQ(mkfifo("data/sounds/a.wav", 0600), 0);

    ASSERT_TRUE(runInChild(5, [&rm] {
        rm.addResourcePack("resource.dat", "./");
        rm.selectResource("sounds/a.wav");
    }));
    LogCapture log;
    EXPECT_FALSE(rm.addResourcePack("resource.dat", "./"));
    EXPECT_TRUE(log.contains("*ERROR*: Unable to open resource file: ./resource.dat\n"));
    EXPECT_TRUE(log.contains("*ERROR*: ./resource.dat: not a regular file\n")) << log.text();
    EXPECT_FALSE(rm.selectResource("sounds/a.wav"));
    EXPECT_TRUE(
        log.contains("*ERROR*: Unable to open resource file: data/sounds/a.wav\n"
                     "*ERROR*: data/sounds/a.wav: not a regular file\n"))
        << log.text();
}

// A selection that fails because what has the name is there but is no
// regular, readable file says why in one line; one that finds nothing
// says nothing (its caller reports the missing resource). What is no
// regular file in the working directory hides no entry of its name.
TEST(ResourceManager, RefusedFilesAreLoggedAndMissingOnesAreNot)
{
    TempDir dir(true);
    writeFile("resource.dat", buildPack({{"fifo-over-entry", "packed"}}));
    dir.write("data/listed-fifo.txt", "x");
    ResourceManager rm;
    ASSERT_TRUE(rm.addResourcePack("resource.dat", "./"));
    ASSERT_EQ(mkfifo("data/walked-fifo.txt", 0600), 0);
    ASSERT_EQ(symlink("nowhere", "data/walked-dangling"), 0);
    ASSERT_EQ(symlink("walked-loop", "data/walked-loop"), 0);
    rm.addResourceDirectory("data");
    // A file listed by the walk that is a FIFO by the time it is read.
    ASSERT_EQ(unlink("data/listed-fifo.txt"), 0);
    ASSERT_EQ(mkfifo("data/listed-fifo.txt", 0600), 0);
    ASSERT_EQ(mkfifo("fifo-over-entry", 0600), 0);
    ASSERT_EQ(mkfifo("loose-fifo", 0600), 0);
    ASSERT_EQ(mkdir("loose-folder", 0755), 0);
    ASSERT_EQ(symlink("loop", "loop"), 0);
    dir.write("unreadable.txt", "secret");
    ASSERT_EQ(chmod("unreadable.txt", 0), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);  // searchable under the permissions below
    struct Case
    {
        const char* name;
        const char* content;  // null: no selection
        std::vector<std::string> lines;
    } cases[] = {
        {"missing", nullptr, {}},
        {"fifo-over-entry", "packed", {}},
        {"loose-fifo", nullptr, {"*ERROR*: loose-fifo: not a regular file"}},
        {"loose-folder", nullptr, {"*ERROR*: loose-folder: not a regular file"}},
        {"loop", nullptr, {"*ERROR*: loop: Too many levels of symbolic links"}},
        {"unreadable.txt", nullptr, {"*ERROR*: unreadable.txt: Permission denied"}},
        {"walked-fifo.txt", nullptr, {"*ERROR*: data/walked-fifo.txt: not a regular file"}},
        // A link to nothing under the data is no file: missing, like a
        // loose one; a loop is there.
        {"walked-dangling", nullptr, {}},
        {"walked-loop", nullptr, {"*ERROR*: data/walked-loop: Too many levels of symbolic links"}},
        {"listed-fifo.txt",
         nullptr,
         {"*ERROR*: Unable to open resource file: data/listed-fifo.txt",
          "*ERROR*: data/listed-fifo.txt: not a regular file"}},
    };
    Deadline deadline("selecting FIFOs, a folder, a loop and an unreadable file");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::string read;
        {
            FilePermissionsApply permissions;
            read = readResource(rm, c.name);
        }
        EXPECT_EQ(read, c.content ? c.content : "<none>");
        EXPECT_EQ(log.lines(), c.lines);
    }
}

TEST(ResourceManager, DumpListsEveryEntryAndTheTotals)
{
    TempDir dir(true);
    writeFile("resource.dat", buildPack({{"a", "12345", false}}));
    ResourceManager rm;
    ASSERT_TRUE(rm.addResourcePack("resource.dat", "./"));
    LogCapture log;
    rm.dump();
    std::string label = "resource.dat:a";
    label.append(50 - label.size(), '.');
    EXPECT_TRUE(log.contains("INFO: " + label + "           5  (5)\n")) << log.text();
    EXPECT_TRUE(log.contains("           5  (5) bytes.\n")) << log.text();
}

TEST(ResourceManager, ReadsAPackFromAnIndependentWriter)
{
    TempDir dir(true);
    const std::string source = sourceDir();
    std::string lines;
    for (int i = 0; i < 5000; i++) {
        lines += "line " + std::to_string(i) + "\n";
    }
    const std::pair<std::string, std::string> files[] = {
        {"system/config.txt", "set a 1\nset b 2\n"},
        {"levelpacks/lines.txt", lines},
        {"first.raw", "raw bytes, no signature"},
        {"second.raw", "another raw entry"},
        {"empty.txt", ""},
    };
    for (const auto& f : files) {
        dir.write("tree/" + f.first, f.second);
    }
    std::string command = std::string("/usr/bin/python3 ") + source +
                          "/tests/scripts/packformat.py write resource.dat tree .raw";
    ASSERT_EQ(std::system(command.c_str()), 0);

    ResourceManager rm;
    ASSERT_TRUE(rm.addResourcePack("resource.dat", "./"));
    EXPECT_EQ(listOf(rm).size(), 5u);
    for (const auto& f : files) {
        EXPECT_EQ(readResource(rm, f.first), f.second) << f.first;
        EXPECT_EQ(rm.getResourceSize(f.first), static_cast<int>(f.second.size())) << f.first;
    }
}
