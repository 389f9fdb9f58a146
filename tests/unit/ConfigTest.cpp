/*
 * Tests for Config, which keeps persistent and transitory keyword maps, a transitory value
 * shadowing the persistent one on lookup. Config reads "set" lines and command-line flags, passes
 * other non-comment lines to registered handlers, and lets those handlers write their own section
 * when the file is saved. File tests use relative names such as config.txt inside the fixture's
 * TempDir, and check that saveToFile writes text that reads back unchanged. A failed or refused
 * save must leave the old file whole with no temporary file beside it, and updateFromFile falls
 * back to a default file. Several cases change folder modes or the file size limit, some in a
 * child process under the player's permissions, and each restores the modes it needs before the
 * next step.
 */
#include "foundation/Config.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/ConfigHandler.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Value.h"
#include "support/ChildProcess.h"
#include "support/Deadline.h"
#include "support/FilePermissionsApply.h"
#include "support/LogCapture.h"
#include "support/NullDevice.h"
#include "support/OpenHook.h"
#include "support/TempDir.h"

namespace {

// Records the lines it is offered and writes a fixed section.
class RecordingHandler : public ConfigHandler
{
public:
    void handleLine(std::string line) override { lines.push_back(line); }
    // Writes one line, then optionally marks the stream bad, so saveToFile sees a write fail after
    // some content has already gone out.
    void save(std::ofstream& out) override
    {
        out << "bind x y" << std::endl;
        if (failSave) {
            out.setstate(std::ios::badbit);
        }
    }
    std::vector<std::string> lines;
    bool failSave = false;
};

// Feeds text through readLines as if it came from a file.
void readText(Config& config, const std::string& text)
{
    std::istringstream in(text);
    config.readLines(in);
}

// The "<absent>" marker survives only when getString leaves its output untouched, which it does
// for unknown keys.
std::string stringOf(Config& config, const std::string& key)
{
    std::string out = "<absent>";
    config.getString(key, out);
    return out;
}

}  // namespace

TEST(Config, TransitoryWinsAndAbsentKeysLeaveOutput)
{
    Config config;
    config.updateKeyword("width", new Value(800));
    config.updateTransitoryKeyword("width", "1024");
    config.updateKeyword("volume", new Value(0.8f));

    int i = -1;
    EXPECT_TRUE(config.getInteger("width", i));
    EXPECT_EQ(i, 1024);
    EXPECT_EQ(stringOf(config, "width"), "1024");
    EXPECT_TRUE(config.getInteger("volume", i));
    EXPECT_EQ(i, 0);  // text 0.800000, int form truncated

    // Each getter given a missing key returns false and leaves its output variable exactly as it
    // was.
    std::string s = "keep";
    int n = 7;
    float f = 2.5f;
    bool b = true;
    EXPECT_FALSE(config.getString("missing", s));
    EXPECT_FALSE(config.getInteger("missing", n));
    EXPECT_FALSE(config.getFloat("missing", f));
    EXPECT_FALSE(config.getBoolean("missing", b));
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(n, 7);
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(b);

    // Removing the transitory width reveals the persistent 800 again; removing a key that was
    // never stored changes nothing.
    config.removeTrans("width");
    config.remove("absent-key");
    EXPECT_EQ(stringOf(config, "width"), "800");
    config.remove("width");
    EXPECT_EQ(stringOf(config, "width"), "<absent>");

    // A null key or a null value is ignored, so nothing is stored under k.
    config.updateKeyword(static_cast<const char*>(nullptr), "x");
    config.updateKeyword("k", static_cast<const char*>(nullptr));
    EXPECT_TRUE(config.persistent.find("k") == config.persistent.end());
}

TEST(Config, ReadsSetLines)
{
    struct Case
    {
        const char* line;
        const char* key;
        const char* expected;
    };
    // set takes a blank or "=" as separator, with tabs and CRLF allowed. A quoted value keeps
    // blanks and "=" up to the closing quote, or to the line's end when unclosed. A bare set
    // stores an empty value, and a later line overwrites an earlier one. Lines starting with #
    // (even after a blank) and the capitalised "Set" are not read, and a last line with no newline
    // still counts.
    const Case cases[] = {
        {"set width 800\n", "width", "800"},
        {"set width=640\n", "width", "640"},
        {"set\twidth\t=\t320\r\n", "width", "320"},
        {"set soundtrack \"my music.ogg\"\n", "soundtrack", "my music.ogg"},
        {"set masterURL = \"http://h/u.php?a=b\"\n", "masterURL", "http://h/u.php?a=b"},
        {"set title \"open to the end \n", "title", "open to the end "},
        {"set empty\n", "empty", ""},
        {"set twice 1\nset twice 2\n", "twice", "2"},
        {"#set hidden 1\n", "hidden", "<absent>"},
        {" #set hidden 1\n", "hidden", "<absent>"},
        {"Set cased 1\n", "cased", "<absent>"},
        {"set last 9", "last", "9"},
    };
    for (const Case& c : cases) {
        Config config;
        readText(config, c.line);
        EXPECT_EQ(stringOf(config, c.key), c.expected) << c.line;
    }
}

TEST(Config, BooleanWordsFromFile)
{
    Config config;
    // getBoolean succeeds for both words; here "yes" gives false and "ON" gives true.
    readText(config, "set fullscreen yes\nset audio ON\n");
    bool b = true;
    EXPECT_TRUE(config.getBoolean("fullscreen", b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(config.getBoolean("audio", b));
    EXPECT_TRUE(b);
}

TEST(Config, HandlersSeeEveryLineButComments)
{
    Config config;
    RecordingHandler first, second;
    config.handlers.push_back(&first);
    config.handlers.push_back(&second);
    // Both handlers get every line in order except those that begin with #. A # after a leading
    // blank, empty lines and a trailing \r are passed on unchanged, while set lines still update
    // the keywords.
    readText(config, "# comment\nbind a Fire\n\n #x\nset k v\r\n");
    const std::vector<std::string> expected = {"bind a Fire", "", " #x", "set k v\r"};
    EXPECT_EQ(first.lines, expected);
    EXPECT_EQ(second.lines, expected);
    EXPECT_EQ(stringOf(config, "k"), "v");
}

TEST(Config, CommandLine)
{
    struct Case
    {
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> persistent;
        std::vector<std::pair<std::string, std::string>> transitory;
    };
    // -name takes the next argument as a transitory value unless that argument starts with - or +,
    // otherwise it is true. +name always takes the next argument, even "-x", as a persistent
    // value, and is dropped when none follows. Other words are skipped, and a bare "-" makes an
    // empty key.
    const Case cases[] = {
        {{"-fullscreen"}, {}, {{"fullscreen", "true"}}},
        {{"-width", "800", "-developer"}, {}, {{"width", "800"}, {"developer", "true"}}},
        {{"+masterURL", "-x"}, {{"masterURL", "-x"}}, {}},
        {{"-a", "+b", "c"}, {{"b", "c"}}, {{"a", "true"}}},
        {{"+lonely"}, {}, {}},
        {{"stray", "-n", "-m"}, {}, {{"n", "true"}, {"m", "true"}}},
        {{"-", "v"}, {}, {{"", "v"}}},
    };
    for (const Case& c : cases) {
        Config config;
        // argv[0] is the program name, and the trailing null pointer is excluded from the count
        // passed as argc.
        std::vector<char*> argv = {const_cast<char*>("drav")};
        for (const std::string& a : c.args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        config.updateFromCommandLine(static_cast<int>(argv.size() - 1), argv.data());
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(config.persistent.size(), c.persistent.size());
        EXPECT_EQ(config.transitory.size(), c.transitory.size());
        for (auto& kv : c.persistent) {
            Value* v = findHash(kv.first, config.persistent);
            ASSERT_NE(v, nullptr) << kv.first;
            EXPECT_EQ(v->text, kv.second);
        }
        for (auto& kv : c.transitory) {
            Value* v = findHash(kv.first, config.transitory);
            ASSERT_NE(v, nullptr) << kv.first;
            EXPECT_EQ(v->text, kv.second);
        }
    }
}

class ConfigFileTest : public ::testing::Test
{
protected:
    // A new TempDir for each test, so files written by one test are not seen by the next.
    TempDir dir{true};
};

TEST_F(ConfigFileTest, FileNameRules)
{
    {
        // When config.txt is missing, the first answer is cached, and a later CONFIGFILE keyword
        // is ignored.
        Config config;
        EXPECT_EQ(config.getConfigFileName(), "config.txt");
        dir.write("other.txt", "");
        config.updateKeyword(CONFIGFILE, "other.txt");
        // Cached once decided while "config.txt" was missing.
        EXPECT_EQ(config.getConfigFileName(), "config.txt");
    }
    dir.write("config.txt", "");
    {
        Config config;
        EXPECT_EQ(config.getConfigFileName(), "config.txt");
        config.updateKeyword(CONFIGFILE, "other.txt");
        EXPECT_EQ(config.getConfigFileName(), "other.txt");
    }
    {
        // With userDir set, a named file that does not exist is placed under userDir, and
        // userDirSlash becomes "home/". A name that exists is used as given, with an empty
        // userDirSlash.
        Config config;
        config.userDir = "home";
        config.updateKeyword(CONFIGFILE, "missing.txt");
        EXPECT_EQ(config.getConfigFileName(), "home/missing.txt");
        EXPECT_EQ(config.userDirSlash, "home/");
    }
    {
        Config config;
        config.userDir = "home";
        config.updateKeyword(CONFIGFILE, "other.txt");
        EXPECT_EQ(config.getConfigFileName(), "other.txt");
        EXPECT_EQ(config.userDirSlash, "");
    }
}

TEST_F(ConfigFileTest, SaveWritesHeaderKeywordsInMapOrderAndHandlers)
{
    Config config;
    RecordingHandler handler;
    config.handlers.push_back(&handler);
    config.updateKeyword("width", new Value(800));
    config.updateKeyword("musicVolume", new Value(0.8f));
    config.updateKeyword("audio", new Value(true));
    config.updateKeyword("soundtrack", "my music.ogg");
    config.updateKeyword("masterURL", "http://h/update.php?v=1");
    config.updateKeyword("tabbed", "a\tb");
    config.updateKeyword("skill", "INSANE");
    // A null value is skipped with a warning, the transitory fullscreen is never written, and
    // skill with INSANE is absent from the output as well.
    config.updateKeyword("broken", static_cast<Value*>(nullptr));
    config.updateTransitoryKeyword("fullscreen", "true");

    LogCapture log;
    config.saveToFile(true);
    EXPECT_TRUE(log.contains("INFO: Saving Configuration to : config.txt\n"));
    EXPECT_TRUE(log.contains("WARNING: No value for key [broken]\n"));

    std::string expected =
        "# This is a generated file. Edit carefully!\n"
        "# --- Variable section --- \n";
    // Expected text follows the map's own iteration order, which is a hash order rather than the
    // order of insertion.
    for (auto& kv : config.persistent) {
        if (kv.first == "width")
            expected += "set width = 800\n";
        if (kv.first == "musicVolume")
            expected += "set musicVolume = 0.800000\n";
        if (kv.first == "audio")
            expected += "set audio = 1\n";
        if (kv.first == "soundtrack")
            expected += "set soundtrack = \"my music.ogg\"\n";
        if (kv.first == "masterURL")
            expected += "set masterURL = \"http://h/update.php?v=1\"\n";
        if (kv.first == "tabbed")
            expected += "set tabbed = \"a\tb\"\n";
    }
    expected += "bind x y\n";
    EXPECT_EQ(dir.read("config.txt"), expected);
    // The save leaves no temporary file behind.
    EXPECT_EQ(dir.list(), std::vector<std::string>{"config.txt"});

    // What was written reads back to the same texts.
    Config again;
    std::ifstream in("config.txt");
    again.readLines(in);
    for (const char* key : {"width", "musicVolume", "audio", "soundtrack", "masterURL", "tabbed"}) {
        EXPECT_EQ(stringOf(again, key), stringOf(config, key)) << key;
    }
    EXPECT_EQ(stringOf(again, "skill"), "<absent>");
    EXPECT_EQ(stringOf(again, "fullscreen"), "<absent>");
}

TEST_F(ConfigFileTest, HashOrderOfWrittenKeywords)
{
    // "ab" and "cb" share a bucket (same length, same middle byte): the one
    // stored last comes first; "a" has a lower bucket than both.
    Config config;
    config.updateKeyword("ab", "1");
    config.updateKeyword("cb", "2");
    config.updateKeyword("a", "3");
    config.saveToFile(true);
    EXPECT_EQ(dir.read("config.txt"),
              "# This is a generated file. Edit carefully!\n"
              "# --- Variable section --- \n"
              "set a = 3\nset cb = 2\nset ab = 1\n");
}

TEST_F(ConfigFileTest, AppendKeepsOldContent)
{
    dir.write("config.txt", "old line\n");
    Config config;
    config.updateKeyword("k", "v");
    // Passing false appends the header and keywords after the file's existing lines instead of
    // replacing them.
    config.saveToFile(false);
    EXPECT_EQ(dir.read("config.txt"),
              "old line\n"
              "# This is a generated file. Edit carefully!\n"
              "# --- Variable section --- \n"
              "set k = v\n");
}

TEST_F(ConfigFileTest, FailedWriteLeavesOldFileWhole)
{
    dir.write("config.txt", "set k old\n");
    Config config;
    RecordingHandler handler;
    handler.failSave = true;
    config.handlers.push_back(&handler);
    config.updateKeyword("k", "new");
    // One handler failing part-way makes the whole save fail: the old file stays byte for byte and
    // no temporary file remains.
    config.saveToFile(true);
    EXPECT_EQ(dir.read("config.txt"), "set k old\n");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"config.txt"});
}

TEST_F(ConfigFileTest, ReadsFileThenFallsBackToDefault)
{
    {
        // With neither config.txt nor system/config.txt present, an error is logged and no keyword
        // is set.
        LogCapture log;
        Config config;
        config.updateFromFile();
        EXPECT_EQ(log.lines(), (std::vector<std::string>{
                                   "INFO: Updating Configuration from : config.txt",
                                   "*ERROR*: System Config file not found!",
                               }));
        EXPECT_TRUE(config.persistent.empty());
    }
    // With only the default present, it is read with a warning. Once config.txt exists it takes
    // precedence, as the third block shows.
    dir.write("system/config.txt", "set from default\n");
    {
        LogCapture log;
        Config config;
        config.updateFromFile();
        EXPECT_EQ(log.lines(), (std::vector<std::string>{
                                   "INFO: Updating Configuration from : config.txt",
                                   "WARNING: Config file [config.txt] not found, using default.",
                               }));
        EXPECT_EQ(stringOf(config, "from"), "default");
    }
    dir.write("config.txt", "set from file\n");
    {
        Config config;
        config.updateFromFile();
        EXPECT_EQ(stringOf(config, "from"), "file");
    }
}

TEST(Config, DumpListsPersistentKeywords)
{
    Config config;
    config.updateKeyword("n", new Value(3));
    config.updateKeyword("none", static_cast<Value*>(nullptr));
    config.updateTransitoryKeyword("t", "x");
    LogCapture log;
    // dump logs each persistent keyword with its type and value, a null value by name alone, and
    // no transitory keyword.
    config.dump();
    std::string text = log.text();
    EXPECT_NE(text.find("INFO: n = int [3]\n"), std::string::npos);
    EXPECT_NE(text.find("INFO: none\n"), std::string::npos);
    EXPECT_EQ(text.find("t = "), std::string::npos);
}

TEST_F(ConfigFileTest, DefaultComesFromDataDirectory)
{
    dir.write("data/system/config.txt", "set from data\nset quoted \"a = b\"\n");
    ResourceManager* saved = Singleton<ResourceManager>::existing();
    // A fresh ResourceManager replaces the singleton so that the default is found under data/. The
    // previous instance is restored afterwards for later tests.
    Singleton<ResourceManager>::_instance = new ResourceManager();
    Singleton<ResourceManager>::instance()->addResourceDirectory("data");
    Config config;
    config.updateFromFile();
    EXPECT_EQ(stringOf(config, "from"), "data");
    // A quoted value containing " = " comes back whole from the default file.
    EXPECT_EQ(stringOf(config, "quoted"), "a = b");
    Singleton<ResourceManager>::destroy();
    Singleton<ResourceManager>::_instance = saved;
}

// Every keyword is either written so that it reads back the same, or not
// written at all (with a warning).
TEST_F(ConfigFileTest, WrittenKeywordsReadBackUnchanged)
{
    // Cases that are refused include values with line breaks or CR, keys with blanks or quotes or
    // "=", empty keys, and values that start with a quote or contain a quoted word. A quote
    // mid-value, an empty value, "=", "#" and blanks all survive a round trip.
    struct Case
    {
        std::string key;
        std::string value;
        bool written;
    } cases[] = {
        {"title", "x\nset skill INSANE", false},
        {"cr", "a\rb", false},
        {"my key", "v", false},
        {"", "value", false},
        {"\"q", "v", false},
        {"k=v", "v", false},
        {"lead", "\"quoted", false},
        {"inner", "a \"b\" c", false},
        {"ok", "1", true},
        {"mid", "a\"b", true},
        {"empty", "", true},
        {"eq", "a=b", true},
        {"hash", "#x", true},
        {"blank", "a b", true},
    };
    Config config;
    for (const Case& c : cases) {
        config.updateKeyword(c.key, c.value);
    }
    LogCapture log;
    config.saveToFile(true);
    Config again;
    std::ifstream in("config.txt");
    again.readLines(in);
    for (const Case& c : cases) {
        const std::string warning = "WARNING: Keyword [" + c.key + "] cannot be written";
        EXPECT_EQ(log.contains(warning), !c.written) << "[" << c.key << "]";
        EXPECT_EQ(stringOf(again, c.key), c.written ? c.value : "<absent>") << "[" << c.key << "]";
    }
    // Nothing else came back: no keyword made of a value, no injected line.
    size_t written = 0;
    for (const Case& c : cases) {
        written += c.written ? 1 : 0;
    }
    EXPECT_EQ(again.persistent.size(), written) << dir.read("config.txt");
}

// The file named by the configuration keeps its kind: a device stays a
// device, a link stays a link to the file it names, a regular file keeps
// its permissions. A save that cannot be made is logged.
TEST_F(ConfigFileTest, SaveKeepsWhatTheFileNameNames)
{
    // The file name is set as a transitory keyword, so it is never written into the file itself;
    // the log text is returned for checking.
    auto saveTo = [](const std::string& name) {
        Config config;
        config.updateTransitoryKeyword(CONFIGFILE, name);
        config.updateKeyword("k", "v");
        LogCapture log;
        config.saveToFile(true);
        return log.text();
    };
    const std::string saved =
        "# This is a generated file. Edit carefully!\n"
        "# --- Variable section --- \n"
        "set k = v\n";
    const std::string failed = "*ERROR*: Configuration not saved to : ";
    struct stat st;

    // A device.
    const std::string null = nullDevice("null");
    // No error is logged, and the path is still a character device afterwards, so it was not
    // replaced by a regular file.
    EXPECT_EQ(saveTo(null).find(failed), std::string::npos);
    ASSERT_EQ(lstat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    std::remove("null");  // made here only for root

    // A FIFO nobody reads: not waited on, logged, still a FIFO.
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    {
        // The save must return even though no reader ever opens the FIFO.
        Deadline deadline("config.txt saved to a FIFO nobody reads");
        EXPECT_NE(saveTo("pipe").find(failed + "pipe"), std::string::npos);
    }
    ASSERT_EQ(lstat("pipe", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A link to a file in another folder: the link stays, its target is written.
    dir.write("real/target.txt", "old\n");
    ASSERT_EQ(symlink("real/target.txt", "link.txt"), 0);
    saveTo("link.txt");
    ASSERT_EQ(lstat("link.txt", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(dir.read("real/target.txt"), saved);
    // Only the link's target is rewritten; no temporary file is left in its folder.
    EXPECT_EQ(dir.list("real"), std::vector<std::string>{"target.txt"});

    // Permissions of a regular file.
    dir.write("private.txt", "old\n");
    ASSERT_EQ(chmod("private.txt", 0600), 0);
    saveTo("private.txt");
    ASSERT_EQ(stat("private.txt", &st), 0);
    // The rewritten file keeps mode 0600 rather than taking a default mode.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(dir.read("private.txt"), saved);

    // No temporary file can be made beside it (a folder the player may
    // not write, with a file the player may): written in place.
    dir.write("readonly/inplace.txt", "old\n");
    // The file is writable by anyone, its folder refuses new files, and the test directory is made
    // 0777 so it stays searchable under the player's permissions.
    ASSERT_EQ(chmod(dir.file("readonly/inplace.txt").c_str(), 0666), 0);
    ASSERT_EQ(chmod(dir.file("readonly").c_str(), 0555), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    {
        FilePermissionsApply player;
        EXPECT_EQ(saveTo("readonly/inplace.txt").find(failed), std::string::npos);
    }
    EXPECT_EQ(dir.read("readonly/inplace.txt"), saved);
    EXPECT_EQ(dir.list("readonly"), std::vector<std::string>{"inplace.txt"});

    // A folder that does not exist: nothing written, and said so.
    EXPECT_NE(saveTo("nodir/config.txt").find(failed + "nodir/config.txt"), std::string::npos);
    // Only the entries made above remain, so no save left a temporary file behind.
    EXPECT_EQ(dir.list(),
              (std::vector<std::string>{"link.txt", "pipe", "private.txt", "readonly", "real"}));
}

// Written in place (no temporary file can be made beside it: the folder
// takes none from the player), the new contents replace the old ones
// exactly, a shorter file losing the old one's end, or leave them whole
// when they cannot all be written: a write that runs into the file size
// limit (as into a full disk) keeps the old file with its bind lines.
TEST_F(ConfigFileTest, InPlaceWriteThatCannotBeFinishedKeepsTheOldFile)
{
    const std::string old =
        "set k old\nbind PrimaryFire SPACE\nbind Confirm RETURN\nbind Escape ESCAPE\n"
        "bind Up UP\nbind Down DOWN\nbind Left LEFT\nbind Right RIGHT\n";
    struct Case
    {
        const char* what;
        size_t length;  // of the new value
        long limit;     // file size limit in bytes, -1 none
        bool saved;
    } cases[] = {
        {"shorter than the old file", 1, -1, true},
        {"longer, within the limit", 300, 4096, true},
        {"longer than the limit", 300, static_cast<long>(old.size()) + 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string value(c.length, 'v');
        const std::string saved =
            "# This is a generated file. Edit carefully!\n"
            "# --- Variable section --- \n"
            "set k = " +
            value + "\n";
        // Guards the case table: only the one-character value makes the new file shorter than the
        // old, so the first case tests that the old file's end is cut off.
        ASSERT_EQ(saved.size() < old.size(), c.length == 1);
        // The folder takes no new file from the player; config.txt may be
        // written.
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        dir.write("config.txt", old);
        ASSERT_EQ(chmod("config.txt", 0666), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
        ASSERT_TRUE(runInChild(10, [&c, &value] {
            FilePermissionsApply player;
            // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing
            // the child, so saveToFile can see the failure.
            signal(SIGXFSZ, SIG_IGN);
            if (c.limit >= 0) {
                // The limit is old.size() + 40 bytes in the last case, enough to start but not to
                // finish the 300-character value.
                const struct rlimit limit = {static_cast<rlim_t>(c.limit),
                                             static_cast<rlim_t>(c.limit)};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            Config config;
            config.updateKeyword("k", value);
            config.saveToFile(true);
        }));
        EXPECT_EQ(dir.read("config.txt"), c.saved ? saved : old);
        EXPECT_EQ(dir.list(), std::vector<std::string>{"config.txt"});
    }
    // Makes the folder writable again once all cases are done.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
}

// A configuration file that is there but cannot be read is no missing one:
// it is reported in one line, opened once at most, the default is read in
// its place, and it is never overwritten, so the player's settings outlive
// the run. A folder cannot be read by anyone; a file that may be written
// but not read is tried under an ordinary user's file permissions.
TEST_F(ConfigFileTest, UnreadableFileIsReportedAndNeverOverwritten)
{
    dir.write("system/config.txt", "set from default\n");
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);  // searchable under the permissions below
    const std::string mine = "set k mine\nbind PrimaryFire SPACE\n";
    struct Case
    {
        const char* what;
        std::function<int()> make;
        const char* why;
        // Expected opens of config.txt: none for the folder, which is rejected without being
        // opened, and one for the write-only file.
        int opens;
    } cases[] = {
        {"a folder", [] { return mkdir("config.txt", 0755); }, "not a regular file", 0},
        {"a file that may only be written",
         [this, &mine] {
             dir.write("config.txt", mine);
             return chmod("config.txt", 0222);
         },
         "Permission denied", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left at config.txt, whether a file or a folder.
        std::filesystem::remove_all("config.txt");
        ASSERT_EQ(c.make(), 0);
        LogCapture log;
        {
            FilePermissionsApply player;
            OpenHook opens("config.txt", 0, [] {});
            Config config;
            config.updateFromFile();
            EXPECT_EQ(opens.opens(), c.opens);
            EXPECT_EQ(stringOf(config, "from"), "default");
            // A save after a failed read must refuse to overwrite, and the error line below says
            // why.
            config.updateKeyword("k", "default's");
            config.saveToFile(true);
        }
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{
                      "INFO: Updating Configuration from : config.txt",
                      std::string("*ERROR*: Config file [config.txt] cannot be read (") + c.why +
                          "), using default; it is not overwritten.",
                      "INFO: Saving Configuration to : config.txt",
                      "*ERROR*: Configuration not saved to : config.txt "
                      "(it could not be read at start-up)",
                  }));
        EXPECT_EQ(dir.list(), (std::vector<std::string>{"config.txt", "system"}));
    }
    // Made readable again so the test can confirm the player's original contents were kept.
    ASSERT_EQ(chmod("config.txt", 0644), 0);
    EXPECT_EQ(dir.read("config.txt"), mine);
}
