/*
 * Exercises OnlineUpdate: turning a received XML document into the newest release, news items and
 * allowed configuration settings, turning version strings into comparable numbers, capping the
 * text a transfer or a cache may deliver, and choosing between a cache file and a transfer by the
 * cache's age. Most tests put a text into data, call process, and read back the fields, the Config
 * singleton and the captured log. Cache tests write the file through zoStream and date it against
 * a fixed clock that replaces the static wallClock. The fixture restores the system clock and
 * resets process state after every test, since both outlive a single OnlineUpdate.
 */
#include "online/OnlineUpdate.h"

#include <SDL_thread.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/XMLHelper.h"
#include "foundation/zStream.h"
#include "shell/ProcessState.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A document with one Program of this game whose only release is the
// running one, carrying the given UpdateVar attributes.
std::string runningRelease(const std::string& updateVars)
{
    // The attributes are spliced into the tag unescaped, so callers pass ready attribute text such
    // as maxFPS="30". Version 1.0.0 is the one these tests treat as running.
    return "<Program Name=\"DRAV\"><Release Version=\"1.0.0\" Date=\"today\">"
           "<UpdateVar " +
           updateVars + "/></Release></Program>";
}

// Truncates and rewrites the file through zoStream, either zlib-compressed or stored plain; the
// cache tests expect both forms to read back alike.
void writeCache(const std::string& path, const std::string& text, bool compressed = true)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    zoStream z(out, compressed ? zoStream::ZLibCompression : zoStream::NoCompression);
    z.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A fixed wall clock in milliseconds, installed through OnlineUpdate::wallClock so that cache ages
// do not depend on the machine's time.
const long long NOW_MS = 1800000000123LL;
long long fixedClock()
{
    return NOW_MS;
}

// A cache modified `age` seconds before the fixed clock.
void setAge(const std::string& path, long age)
{
    struct utimbuf times;
    // File times are whole seconds, hence the division by 1000; a negative age dates the file in
    // the future.
    times.actime = times.modtime = static_cast<time_t>(NOW_MS / 1000 - age);
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

}  // namespace

// Every test has its own configuration and works in a directory of its own,
// where the cache lives (no per-user directory).
class OnlineUpdateTest : public ::testing::Test
{
protected:
    OnlineUpdateTest() : dir(true) {}
    // wallClock is static and so shared by every OnlineUpdate. Restoring it keeps a fixed clock
    // from reaching later tests, and resetting process state drops any settings that process
    // applied to the configuration.
    ~OnlineUpdateTest() override
    {
        OnlineUpdate::wallClock = OnlineUpdate::systemWallClock;
        ProcessState::reset();
    }
    Config* config() { return Singleton<Config>::instance(); }
    // Replaces data rather than appending, so each call parses only the given text; news items
    // still add to those of earlier calls.
    bool processes(const std::string& text)
    {
        update.data = text;
        return update.process();
    }

    TempDir dir;
    OnlineUpdate update;
};

// An ID is major*10000 + minor*100 + patch. Reading stops at the fourth part or at the first part
// that is no number, so "1.x.3" gives 10000, while a leading 'v' gives 0. Results clamp to the int
// range: "214748.36.47" is 2147480000 + 3600 + 47 = INT_MAX exactly, while "214748.99.99" would be
// 2147489999 and clamps to INT_MAX.
TEST(OnlineUpdateVersion, VersionIDs)
{
    struct Case
    {
        const char* text;
        int id;
    } cases[] = {
        {"1.0.0", 10000},
        {"1.2", 10200},
        {"2", 20000},
        {"1.0.10", 10010},
        {"1.2.3.4", 10203},
        {"no number", 0},
        {"", 0},
        {"v1.0.0", 0},
        {"1.x.3", 10000},
        {"1..3", 10000},
        {" 1. 2. 3", 10203},  // blanks before a number, as with "%d"
        {"-1.0.0", -10000},
        {"99999999999.0.0", INT_MAX},
        {"1.99999999999999999999.0", INT_MAX},
        {"214748.99.99", INT_MAX},
        {"-99999999999", INT_MIN},
        {"214748.36.47", INT_MAX},
        {"214748.36.46", INT_MAX - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnlineUpdate::getVersionID(c.text), c.id) << c.text;
    }
}

// A set masterURL overrides the address passed to init. A second object is needed because the
// first was initialised before the keyword existed. A fresh object reports NotRun and upToDate,
// with no thread, data or news.
TEST_F(OnlineUpdateTest, InitTakesTheAddressUnlessMasterURLIsSet)
{
    update.init("https://a.invalid/update.php");
    EXPECT_EQ(update.url, "https://a.invalid/update.php");
    config()->updateKeyword("masterURL", "https://b.invalid/update.php");
    OnlineUpdate other;
    other.init("https://a.invalid/update.php");
    EXPECT_EQ(other.url, "https://b.invalid/update.php");
    EXPECT_EQ(other.status, OnlineUpdate::NotRun);
    EXPECT_TRUE(other.upToDate);
    EXPECT_EQ(other.thread, nullptr);
    EXPECT_TRUE(other.data.empty());
    EXPECT_TRUE(other.news.empty());
}

// threaded leaves scope holding a live thread that returns 7. Its destructor is expected to wait
// for that thread, log the status and free the news item processed first.
TEST_F(OnlineUpdateTest, DeletingWaitsForAThreadAndFreesTheNews)
{
    LogCapture log;
    {
        OnlineUpdate threaded;
        threaded.data = "<NewsItem Title=\"t\" Date=\"d\"><Body>b</Body></NewsItem>";
        ASSERT_TRUE(threaded.process());
        threaded.thread = SDL_CreateThread([](void*) { return 7; }, nullptr);
        ASSERT_NE(threaded.thread, nullptr);
    }
    EXPECT_TRUE(
        log.contains("INFO: Waiting for online update thread to finish\n"
                     "INFO: Online update thread done status = 7\n"))
        << log.text();
}

TEST_F(OnlineUpdateTest, TheRunningReleaseAloneStaysUpToDateAndAppliesItsSettings)
{
    LogCapture log;
    ASSERT_TRUE(processes(runningRelease("maxFPS=\"30\" showFPS=\"1\"")));
    EXPECT_TRUE(update.upToDate);
    EXPECT_EQ(update.latestVersion, "1.0.0");
    EXPECT_EQ(update.latestDate, "today");
    std::string value;
    EXPECT_TRUE(config()->getString("maxFPS", value));
    EXPECT_EQ(value, "30");
    EXPECT_TRUE(config()->getString("showFPS", value));
    EXPECT_EQ(value, "1");
    EXPECT_FALSE(log.contains("newer version"));
}

TEST_F(OnlineUpdateTest, TheNewestReleaseIsTheFirstOfTheHighestVersion)
{
    LogCapture log;
    // Releases are compared by version ID, and the first of equal IDs wins, so Date "first" beats
    // "second". The 9.0.0 release without a Date and the release without a Version are never
    // chosen, so a release needs both to count.
    ASSERT_TRUE(processes(
        "<Program Name=\"DRAV\">"
        "<Release Version=\"1.1.0\" Date=\"d110\"><Body>notes 110</Body></Release>"
        "<Release Version=\"1.0.1\" Date=\"d101\"><Body>notes 101</Body></Release>"
        "<Release Version=\"1.2.0\" Date=\"first\"><Body>first notes</Body></Release>"
        "<Release Version=\"1.2.0\" Date=\"second\"><Body>second notes</Body></Release>"
        "<Release Version=\"9.0.0\"><Body>no date</Body></Release>"
        "<Release Date=\"no version\"/>"
        "<Release Version=\"1.1.5\" Date=\"older\"/>"
        "<Release Version=\"1.0.0\" Date=\"running\"><UpdateVar showFPS=\"1\"/></Release>"
        "<Release Version=\"1.1.0\" Date=\"again\"><UpdateVar minimizeCPU=\"1\"/></Release>"
        "</Program>"));
    EXPECT_FALSE(update.upToDate);
    EXPECT_EQ(update.latestVersion, "1.2.0");
    EXPECT_EQ(update.latestDate, "first");
    EXPECT_EQ(update.latestText, "first notes");
    EXPECT_TRUE(log.contains("INFO: A newer version is available\n")) << log.text();
    EXPECT_TRUE(log.contains("INFO: Version 1.2.0 released on first\n")) << log.text();
    // Only the running release's settings apply.
    bool flag = false;
    EXPECT_TRUE(config()->getBoolean("showFPS", flag));
    EXPECT_FALSE(config()->getBoolean("minimizeCPU", flag));
}

TEST_F(OnlineUpdateTest, NotesWithoutTextKeepTheEarlierNotes)
{
    // latestText changes only when the newest release's Body starts with a text node. A missing
    // Body, an empty one, or one that opens with an element or a comment leaves the notes of the
    // release read before it, here "earlier".
    const char* bodies[] = {
        "",                          // no Body
        "<Body/>",                   // no child
        "<Body><b>bold</b></Body>",  // an element first
        "<Body><!-- x --></Body>",   // a comment first
    };
    for (const char* body : bodies) {
        OnlineUpdate fresh;
        fresh.data = std::string(
                         "<Program Name=\"DRAV\">"
                         "<Release Version=\"1.1.0\" Date=\"a\"><Body>earlier</Body></Release>"
                         "<Release Version=\"1.2.0\" Date=\"b\">") +
                     body + "</Release></Program>";
        ASSERT_TRUE(fresh.process()) << body;
        EXPECT_EQ(fresh.latestVersion, "1.2.0") << body;
        EXPECT_EQ(fresh.latestText, "earlier") << body;
    }
}

TEST_F(OnlineUpdateTest, OnlyTheFirstProgramOfThisGameCounts)
{
    // Only a Program whose Name is exactly DRAV counts, with case mattering, and only the first
    // such one. The nameless, the lower-case and the second DRAV program are ignored, so the 3.0.0
    // release never makes the game look outdated.
    ASSERT_TRUE(
        processes("<Program Name=\"Other\"><Release Version=\"5.0.0\" Date=\"other\"/></Program>"
                  "<Program><Release Version=\"6.0.0\" Date=\"nameless\"/></Program>"
                  "<Program Name=\"drav\"><Release Version=\"7.0.0\" Date=\"case\"/></Program>"
                  "<Program Name=\"DRAV\"><Release Version=\"1.0.0\" Date=\"ours\"/></Program>"
                  "<Program Name=\"DRAV\"><Release Version=\"3.0.0\" Date=\"second\"/></Program>"));
    EXPECT_TRUE(update.upToDate);
    EXPECT_EQ(update.latestVersion, "1.0.0");
    EXPECT_EQ(update.latestDate, "ours");
}

TEST_F(OnlineUpdateTest, NewsItemsWithTheirColours)
{
    LogCapture log;
    ASSERT_TRUE(processes(
        "<NewsItem Title=\"Plain\" Date=\"d1\"><Body>white</Body></NewsItem>"
        "<Program Name=\"DRAV\"/>"
        "<NewsItem Title=\"Two\" Date=\"d2\"><Body Color=\"0.5,1\">partial</Body></NewsItem>"
        "<NewsItem Title=\"Three\" Date=\"d3\"><Body Color=\"0.25,0.5,0.75\">full</Body></NewsItem>"
        "<NewsItem Title=\"Bad\" Date=\"d4\"><Body Color=\"red\">unread</Body></NewsItem>"
        "<NewsItem Date=\"d5\"><Body>no title</Body></NewsItem>"
        "<NewsItem Title=\"No date\"><Body>x</Body></NewsItem>"
        "<NewsItem Title=\"Empty\" Date=\"d6\"><Body/></NewsItem>"
        "<NewsItem Title=\"Nobody\" Date=\"d7\"/>"
        "<NewsItem Title=\"Element\" Date=\"d8\"><Body><i>x</i></Body></NewsItem>"));
    // Only items with a Title, a Date and a Body whose first child is text are kept. Color takes
    // up to three comma-separated components, and missing ones stay 1, so "0.5,1" leaves b at 1.
    // An unreadable list such as "red" leaves the item white but kept. The Program element between
    // the items does not end the news.
    struct Expected
    {
        const char* title;
        const char* date;
        const char* text;
        float r, g, b;
    } expected[] = {
        {"Plain", "d1", "white", 1, 1, 1},
        {"Two", "d2", "partial", 0.5f, 1, 1},
        {"Three", "d3", "full", 0.25f, 0.5f, 0.75f},
        {"Bad", "d4", "unread", 1, 1, 1},
    };
    ASSERT_EQ(update.news.size(), std::size(expected));
    auto item = update.news.begin();
    for (const Expected& e : expected) {
        EXPECT_EQ((*item)->title, e.title);
        EXPECT_EQ((*item)->date, e.date);
        EXPECT_EQ((*item)->text, e.text);
        EXPECT_FLOAT_EQ((*item)->r, e.r) << e.title;
        EXPECT_FLOAT_EQ((*item)->g, e.g) << e.title;
        EXPECT_FLOAT_EQ((*item)->b, e.b) << e.title;
        EXPECT_TRUE(log.contains(std::string("INFO: News: ") + e.title + " " + e.date + "\n"));
        EXPECT_TRUE(log.contains(std::string("INFO:   Text: ") + e.text + "\n"));
        ++item;
    }
    // A second document adds to the list.
    ASSERT_TRUE(processes("<NewsItem Title=\"Later\" Date=\"d9\"><Body>more</Body></NewsItem>"));
    ASSERT_EQ(update.news.size(), std::size(expected) + 1);
    EXPECT_EQ(update.news.back()->title, "Later");
}

TEST_F(OnlineUpdateTest, BrokenDocumentsAreLoggedAndChangeNothing)
{
    // Within the size cap, deep enough to run the recursive parser out of
    // stack.
    std::string deep;
    // Stops just under MAX_DOCUMENT, leaving room for the Program prefix, so the document fails on
    // depth and not on size. The valid release before it must still leave latestVersion empty,
    // because a failed parse applies nothing.
    while (deep.size() + 100 < OnlineUpdate::MAX_DOCUMENT) {
        deep += "<a>";
    }
    struct Case
    {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "--> XML: "},
        {"<Program Name=\"DRAV\"><Release Version=\"2.0.0\" Date=\"d\">", "--> XML: "},
        {"<NewsItem Title=\"x\" Date=\"d\"><Body>t</Body></Wrong>", "--> XML: "},
        {"<Program Name=\"DRAV\"><Release Version=\"2.0.0\" Date=\"d\"/></Program>" + deep,
         "--> XML: elements nested deeper than 256"},
    };
    // Each failure logs a generic line plus the parser's reason after "--> XML: ", and leaves
    // upToDate, latestVersion and news as a fresh object has them.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(processes(c.text));
        EXPECT_TRUE(log.contains("*ERROR*: Failed to parse xml content\n")) << log.text();
        EXPECT_TRUE(log.contains(std::string("*ERROR*: ") + c.reason)) << log.text();
        EXPECT_TRUE(update.upToDate);
        EXPECT_TRUE(update.latestVersion.empty());
        EXPECT_TRUE(update.news.empty());
    }
}

TEST_F(OnlineUpdateTest, NestingUpToTheDepthLimitParses)
{
    const std::string top = "<NewsItem Title=\"top\" Date=\"d\"><Body>y</Body></NewsItem>";
    // An item whose Body lies at the deepest level allowed is no news; one
    // at the top is. One level more refuses the document.
    auto nested = [&top](size_t levels) {
        std::string text;
        for (size_t i = 0; i < levels; i++) {
            text += "<a>";
        }
        text += "<NewsItem Title=\"nested\" Date=\"d\"><Body>x</Body></NewsItem>";
        for (size_t i = 0; i < levels; i++) {
            text += "</a>";
        }
        return text + top;
    };
    ASSERT_TRUE(processes(nested(XMLHelper::MAX_DEPTH - 2)));
    ASSERT_EQ(update.news.size(), 1u);
    EXPECT_EQ(update.news.front()->title, "top");

    LogCapture log;
    OnlineUpdate deeper;
    deeper.data = nested(XMLHelper::MAX_DEPTH - 1);
    EXPECT_FALSE(deeper.process());
    EXPECT_TRUE(log.contains("*ERROR*: --> XML: elements nested deeper than 256\n"));
    EXPECT_TRUE(deeper.news.empty());
}

// However many elements stand side by side.
TEST_F(OnlineUpdateTest, AFlatDocumentOfManyNewsItemsParses)
{
    // 512 sibling items take the text past 30000 bytes while staying within the cap, since the
    // nesting limit counts depth only. The last item's colour "1,1,0" gives b 0.
    std::string text = "<Program Name=\"DRAV\"><Release Version=\"1.0.0\" Date=\"d\"/></Program>";
    for (int i = 0; i < 512; i++) {
        text += "<NewsItem Title=\"n" + std::to_string(i) +
                "\" Date=\"2024-01-01\"><Body Color=\"1,1,0\">news text</Body></NewsItem>";
    }
    ASSERT_GE(text.size(), 30000u);
    ASSERT_LE(text.size(), OnlineUpdate::MAX_DOCUMENT);
    ASSERT_TRUE(processes(text));
    ASSERT_EQ(update.news.size(), 512u);
    EXPECT_EQ(update.news.back()->title, "n511");
    EXPECT_FLOAT_EQ(update.news.back()->b, 0.0f);
}

TEST_F(OnlineUpdateTest, LoggedTextsCannotForgeLines)
{
    LogCapture log;
    // The character references put line feeds, a carriage return, a tab and an escape byte into
    // attributes and body text. The logged copies lose these control characters, so "t&#10;INFO:
    // t" is logged as "tINFO: t". No received text can start a log line of its own, and no escape
    // byte reaches the log.
    ASSERT_TRUE(
        processes("<Program Name=\"DRAV\"><Release Version=\"2.0.0&#10;*ERROR*: v\" "
                  "Date=\"d&#13;&#10;INFO: d\"/>"
                  "</Program>"
                  "<NewsItem Title=\"t&#10;INFO: t\" Date=\"x&#9;&#27;[2J\"><Body>a&#10;INFO: "
                  "b</Body></NewsItem>"));
    const std::string text = log.text();
    EXPECT_NE(text.find("INFO: Version 2.0.0*ERROR*: v released on dINFO: d\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("INFO: News: tINFO: t x[2J\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\n*ERROR*: v"), std::string::npos) << text;
    EXPECT_EQ(text.find("\nINFO: d"), std::string::npos) << text;
    EXPECT_EQ(text.find("\nINFO: t"), std::string::npos) << text;
    EXPECT_EQ(text.find("\nINFO: b"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    // The fields keep the text as received.
    EXPECT_EQ(update.latestVersion, "2.0.0\n*ERROR*: v");
}

// Settings of the running release: the game's own settings, each of its
// kind and within its range; never files, addresses, the configuration
// file or developer mode.
TEST_F(OnlineUpdateTest, SettingsComeOnlyFromTheAllowList)
{
    // Each row is one attribute on the running release. maxFPS takes plain integers from 0 to 1000
    // with no blank, sign or fraction, and width and height refuse exponents. Booleans accept
    // words such as off, TRUE and on, but not maybe. Volumes must lie within 0..1 and refuse nan
    // and inf. skill takes names like INSANE only in upper case. resolutions needs comma-separated
    // WxH pairs, none zero and no trailing comma. A tab or line feed in any value refuses it.
    struct Case
    {
        const char* name;
        const char* value;
        bool applied;
    } cases[] = {
        {"maxFPS", "30", true},
        {"maxFPS", "0", true},
        {"maxFPS", "1000", true},
        {"maxFPS", "1001", false},
        {"maxFPS", "-1", false},
        {"maxFPS", "30.5", false},
        {"maxFPS", " 30", false},
        {"maxFPS", "", false},
        {"maxFPS", "99999999999999999999", false},
        {"showFPS", "1", true},
        {"fullscreen", "off", true},
        {"audio", "TRUE", true},
        {"playMusic", "maybe", false},
        {"musicVolume", "0.25", true},
        {"effectsVolume", "1", true},
        {"musicVolume", "1.5", false},
        {"musicVolume", "-0.1", false},
        {"musicVolume", "nan", false},
        {"musicVolume", "inf", false},
        {"musicVolume", "0.5x", false},
        {"mouseSmooth", "0.9", true},
        {"mouseSmooth", "0.95", false},
        {"mouseSensitivity", "0.005", false},
        {"autofireOn", "0", true},
        {"allowVerticalMovement", "on", true},
        {"minimizeCPU", "1", true},
        {"showStarfield", "0", true},
        {"effectsVolume", "0.5&#10;set x", false},
        {"showFPS", "1&#9;", false},
        {"skill", "INSANE", true},
        {"skill", "ROOKIE", true},
        {"skill", "insane", false},
        {"skill", "*ERROR*", false},
        {"skill", "", false},
        {"horsePower", "100", true},
        {"horsePower", "25.5", true},
        {"horsePower", "1e30", false},
        {"horsePower", "-1", false},
        {"width", "800", true},
        {"width", "100", false},
        {"width", "99999", false},
        {"height", "600", true},
        {"height", "6e2", false},
        {"resolutions", "800x600", true},
        {"resolutions", "1600x1200,1024x768,640x480", true},
        {"resolutions", "800x", false},
        {"resolutions", "800x600,", false},
        {"resolutions", "0x0", false},
        {"resolutions", "800x600x2", false},
        {"resolutions", "", false},
        // Files, addresses, the configuration file, developer mode and
        // keywords the game does not know.
        {"ConfigFile", "other.txt", false},
        {"soundtrack", "/etc/passwd", false},
        {"masterURL", "http://elsewhere.invalid/", false},
        {"developer", "1", false},
        {"developer", "0", false},
        {"unknownKeyword", "1", false},
    };
    for (const Case& c : cases) {
        // Resetting per row matters: a value applied by an earlier row would make getString
        // succeed for a row whose value is refused.
        ProcessState::reset();
        OnlineUpdate fresh;
        fresh.data = runningRelease(std::string(c.name) + "=\"" + c.value + "\"");
        LogCapture log;
        ASSERT_TRUE(fresh.process()) << c.name;
        // For an applied row the stored text must equal the value exactly; the "(absent)" preset
        // only makes a mismatch visible.
        std::string stored = "(absent)";
        EXPECT_EQ(config()->getString(c.name, stored), c.applied) << c.name << " " << c.value;
        EXPECT_EQ(log.contains(std::string("WARNING: Update setting refused: ") + c.name + "\n"),
                  !c.applied)
            << log.text();
        if (c.applied) {
            EXPECT_EQ(stored, c.value);
        }
    }
}

TEST_F(OnlineUpdateTest, WriteKeepsTextUpToAZeroByteAndCapsTheDocument)
{
    // write takes a pointer, an item size and an item count, and returns the bytes it accepted.
    // Five bytes come in and only "ab" is kept, then MAX_DOCUMENT-5 more reach the cap exactly.
    // The next single byte is refused with 0 and a warning, and data stays at 2 + big.size()
    // characters.
    char chunk[] = {'a', 'b', '\0', 'c', 'd'};
    EXPECT_EQ(OnlineUpdate::write(chunk, 1, sizeof(chunk), &update), sizeof(chunk));
    EXPECT_EQ(update.data, "ab");
    // The zero-cut bytes count against the cap as well.
    std::string big(OnlineUpdate::MAX_DOCUMENT - sizeof(chunk), 'x');
    EXPECT_EQ(OnlineUpdate::write(&big[0], 1, big.size(), &update), big.size());
    EXPECT_EQ(update.data.size(), 2 + big.size());
    LogCapture log;
    char one = 'y';
    EXPECT_EQ(OnlineUpdate::write(&one, 1, 1, &update), 0u);
    EXPECT_TRUE(log.contains("WARNING: Update document larger than 262144 bytes\n"));
    EXPECT_EQ(update.data.size(), 2 + big.size());
}

TEST_F(OnlineUpdateTest, TheCacheReadsBackAsWritten)
{
    // No line break at the end, and line ends of both kinds: a cached
    // document parses as it was received.
    const std::string text =
        "<NewsItem Title=\"first\" Date=\"d\">\r\n<Body>one</Body></NewsItem>\n"
        "<NewsItem Title=\"last\" Date=\"d\"><Body>two</Body></NewsItem>";
    // The cache replaces whatever partial text data held, and it is processed at once, which
    // leaves status Processed.
    for (bool compressed : {true, false}) {
        OnlineUpdate fresh;
        writeCache(dir.file("update.cache"), text, compressed);
        fresh.data = "<partial text of a failed transfer";
        LogCapture log;
        fresh.loadUpdateCache(dir.file("update.cache"));
        EXPECT_TRUE(log.contains("INFO: Loading cached update\n"));
        EXPECT_EQ(fresh.data, text);
        EXPECT_EQ(fresh.status, OnlineUpdate::Processed);
        ASSERT_EQ(fresh.news.size(), 2u);
        EXPECT_EQ(fresh.news.back()->title, "last");
    }
}

TEST_F(OnlineUpdateTest, CacheFailures)
{
    // Missing, or no regular file: nothing else happens, and a FIFO that
    // nobody writes is not waited on (the reading runs in a child, so that
    // a wait fails the test instead of hanging it).
    const struct
    {
        const char* what;
        std::function<int(const char*)> make;
    } places[] = {
        {"missing", [](const char*) { return 0; }},
        {"a FIFO", [](const char* name) { return mkfifo(name, 0600); }},
        {"a folder", [](const char* name) { return mkdir(name, 0700); }},
        {"a link to an endless device",
         [](const char* name) { return symlink("/dev/zero", name); }},
    };
    // The old cache entry is removed before make creates the kind of entry named. Each place must
    // leave exactly two log lines, the loading notice and a status still NotRun, so nothing was
    // read or processed.
    for (const auto& p : places) {
        SCOPED_TRACE(p.what);
        const std::string cache = dir.file("update.cache");
        std::filesystem::remove_all(cache);
        ASSERT_EQ(p.make(cache.c_str()), 0);
        LogCapture log;
        EXPECT_TRUE(runInChild(5, [&cache] {
            OnlineUpdate fresh;
            fresh.loadUpdateCache(cache);
            Trace::Log(LOG_INFO) << "status " << fresh.status << std::endl;
        }));
        EXPECT_EQ(log.lines(), (std::vector<std::string>{
                                   "INFO: Loading cached update",
                                   "INFO: status " + std::to_string(OnlineUpdate::NotRun)}));
    }

    // A readable cache that fails to parse sets status Failed, unlike the unreadable places, which
    // leave NotRun.
    writeCache(dir.file("broken.cache"), "<NewsItem");
    update.loadUpdateCache(dir.file("broken.cache"));
    EXPECT_EQ(update.status, OnlineUpdate::Failed);
}

TEST_F(OnlineUpdateTest, TheCacheIsCappedLikeTheTransfer)
{
    const std::string item = "<NewsItem Title=\"t\" Date=\"d\"><Body>b</Body></NewsItem>";
    // The seven extra bytes are the comment's "<!--" and "-->", so whole is exactly MAX_DOCUMENT
    // long and still accepted. One added blank refuses the cache as a whole, and data and news
    // stay empty.
    const std::string whole =
        item + "<!--" + std::string(OnlineUpdate::MAX_DOCUMENT - item.size() - 7, 'x') + "-->";
    ASSERT_EQ(whole.size(), OnlineUpdate::MAX_DOCUMENT);
    writeCache(dir.file("update.cache"), whole);
    update.loadUpdateCache(dir.file("update.cache"));
    EXPECT_EQ(update.status, OnlineUpdate::Processed);
    EXPECT_EQ(update.news.size(), 1u);

    OnlineUpdate over;
    writeCache(dir.file("update.cache"), whole + " ");
    LogCapture log;
    over.loadUpdateCache(dir.file("update.cache"));
    EXPECT_EQ(over.status, OnlineUpdate::Failed);
    EXPECT_TRUE(over.data.empty());
    EXPECT_TRUE(over.news.empty());
    EXPECT_TRUE(log.contains("WARNING: Update cache larger than 262144 bytes\n")) << log.text();
}

// A cache younger than seven days is read without a transfer; an older or
// missing one makes a transfer first. The address here is refused by the
// transfer at once (https only), so it fails without any connection and
// falls back to the cache.
TEST_F(OnlineUpdateTest, TheCacheAgeDecidesOnATransfer)
{
    // Ages count from the fixed clock. 604799 seconds is one second short of seven days and reads
    // the cache directly, while 604800 triggers a transfer. A negative age, a file dated in the
    // future, counts as fresh. run returns 0 in every case, and the cache is processed whether or
    // not a transfer was tried.
    OnlineUpdate::wallClock = fixedClock;
    struct Case
    {
        long age;
        bool transfer;
    } cases[] = {
        {-100, false}, {0, false}, {604799, false}, {604800, true}, {10000000, true},
    };
    const std::string text = "<NewsItem Title=\"cached\" Date=\"d\"><Body>b</Body></NewsItem>";
    for (const Case& c : cases) {
        writeCache("update.cache", text);
        setAge("update.cache", c.age);
        OnlineUpdate fresh;
        fresh.url = "http://127.0.0.1:9/update.php";
        LogCapture log;
        EXPECT_EQ(OnlineUpdate::run(&fresh), 0);
        EXPECT_EQ(log.contains("INFO: Checking for updates at http://127.0.0.1:9/update.php\n"),
                  c.transfer)
            << c.age;
        EXPECT_EQ(log.contains("WARNING: Failed to get online update - trying cache.\n"),
                  c.transfer)
            << c.age;
        EXPECT_TRUE(log.contains("INFO: Loading cached update\n"));
        EXPECT_EQ(fresh.status, OnlineUpdate::Processed);
        EXPECT_EQ(fresh.data, text);
        ASSERT_EQ(fresh.news.size(), 1u);
    }

    // No cache at all: the failed transfer stands.
    std::remove("update.cache");
    OnlineUpdate fresh;
    fresh.url = "http://127.0.0.1:9/update.php";
    OnlineUpdate::run(&fresh);
    EXPECT_EQ(fresh.status, OnlineUpdate::Failed);
}

TEST_F(OnlineUpdateTest, TheCacheLivesInTheUserDirectory)
{
    OnlineUpdate::wallClock = fixedClock;
    // userDirSlash is put in front of the cache name, so run looks for home/update.cache. home/x
    // is written first so that the home folder exists for writeCache. The 10-second age means no
    // transfer is tried.
    dir.write("home/x", "");
    config()->userDirSlash = "home/";
    writeCache("home/update.cache",
               "<NewsItem Title=\"home\" Date=\"d\"><Body>b</Body></NewsItem>");
    setAge("home/update.cache", 10);
    OnlineUpdate::run(&update);
    ASSERT_EQ(update.news.size(), 1u);
    EXPECT_EQ(update.news.front()->title, "home");
}
