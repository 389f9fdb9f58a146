#include "foundation/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/LogRepeatFilter.h"
#include "support/DescriptorsOn.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

TEST(TraceLog, LevelWords)
{
    struct Case
    {
        int level;
        const char* line;
    };
    const Case cases[] = {
        {LOG_DEBUG, "DEBUG: x\n"},   {LOG_INFO, "INFO: x\n"},   {LOG_WARNING, "WARNING: x\n"},
        {LOG_ERROR, "*ERROR*: x\n"}, {LOG_FATAL, "FATAL: x\n"}, {LOG_RAW, "x\n"},
        {-1, "TRACE: x\n"},          {6, "TRACE: x\n"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Trace::Log(c.level) << "x" << std::endl;
        EXPECT_EQ(log.text(), c.line) << "level " << c.level;
    }
}

static std::string traceFile()
{
    tcout().flush();
    std::ifstream in("trace.txt");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(TraceLog, ScopeIndentsBothFiles)
{
    ASSERT_EQ(Trace::indent_, 0);
    std::string before = traceFile();
    LogCapture log;
    {
        Trace outer("Game", "init", "1");
        Trace::Log(LOG_INFO) << "inner" << std::endl;
        {
            Trace nested("step");
            Trace::Log(LOG_RAW) << "raw" << std::endl;
            Trace::Log(LOG_ERROR) << "deep" << std::endl;
        }
        Trace fn("load", "a.png");
    }
    Trace::Log(LOG_INFO) << "after" << std::endl;
    EXPECT_EQ(Trace::indent_, 0);
    EXPECT_EQ(log.text(), " INFO: inner\nraw\n  *ERROR*: deep\nINFO: after\n");
    EXPECT_EQ(traceFile().substr(before.size()),
              "Game::init(1) {\n"
              " step {\n"
              " }\n"
              " ::load(a.png) {\n"
              " }\n"
              "}\n");
}

// Two copies of the game started in one folder share its log. Each start
// empties it; from the second start on, every line of either copy, handed
// on whole as the repeat filter hands it on, goes whole to the end of the
// file, also when one copy writes more lines than a stream buffers before
// the other's next line. Each stream holds the only descriptor it opened.
TEST(TraceLog, TwoCopiesInOneFolderKeepEveryLineWhole)
{
    TempDir dir(true);
    dir.write("dravlog.txt", "INFO: a line of an earlier run\n");
    std::ofstream first = Trace::openLog("dravlog.txt");
    ASSERT_TRUE(first.is_open());
    EXPECT_EQ(descriptorsOn("dravlog.txt"), 1);
    first << std::string("INFO: the first copy alone\n") << std::flush;
    std::ofstream second = Trace::openLog("dravlog.txt");
    ASSERT_TRUE(second.is_open());
    EXPECT_EQ(descriptorsOn("dravlog.txt"), 2);

    std::vector<std::string> expected;
    for (int i = 0; i < 200; i++) {
        // The first copy's lines end without a flush, as a line ended by a
        // line feed of its own does.
        expected.push_back("INFO: first " + std::to_string(i) + " " + std::string(80, 'a'));
        first << expected.back() + "\n";
        expected.push_back("INFO: second " + std::to_string(i));
        second << expected.back() + "\n" << std::flush;
    }
    const std::string closing = "INFO: Cleanup complete. Ready to Exit.";
    for (std::ofstream* copy : {&first, &second}) {
        *copy << closing + "\n" << std::flush;
        copy->close();
        expected.push_back(closing);
    }
    EXPECT_EQ(descriptorsOn("dravlog.txt"), 0);

    std::vector<std::string> lines;
    std::istringstream in(dir.read("dravlog.txt"));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const auto differ = std::mismatch(lines.begin(), lines.end(), expected.begin(), expected.end());
    EXPECT_TRUE(differ.first == lines.end() && differ.second == expected.end())
        << "line " << (differ.first - lines.begin()) + 1 << " of " << lines.size() << ": \""
        << (differ.first != lines.end() ? *differ.first : "(none)") << "\", expected \""
        << (differ.second != expected.end() ? *differ.second : "(none)") << "\"";
}

namespace {

long long fakeMs = 0;
long long fakeClock()
{
    return fakeMs;
}

// A filter over a string, on the fake clock.
struct Filtered
{
    Filtered() : filter(out, &fakeClock), log(&filter) { fakeMs = 5000; }
    // Writes text at the given time.
    void at(long long ms, const std::string& text)
    {
        fakeMs = ms;
        log << text;
    }
    // What reached the sink since the last call.
    std::string taken()
    {
        log.flush();
        std::string all = out.str();
        std::string fresh = all.substr(seen);
        seen = all.size();
        return fresh;
    }
    std::ostringstream out;
    LogRepeatFilter filter;
    std::ostream log;
    size_t seen = 0;
};

}  // namespace

TEST(LogRepeats, ALineIsShownFourTimesASecondAndTheRestIsSummedUp)
{
    Filtered f;
    for (int i = 0; i < 10; i++) {
        f.at(5000 + i, "*ERROR*: Hero is out of particles!\n");
    }
    EXPECT_EQ(f.taken(),
              "*ERROR*: Hero is out of particles!\n"
              "*ERROR*: Hero is out of particles!\n"
              "*ERROR*: Hero is out of particles!\n"
              "*ERROR*: Hero is out of particles!\n");
    f.at(5999, "*ERROR*: Hero is out of particles!\n");
    f.at(5999, "INFO: other\n");
    EXPECT_EQ(f.taken(), "INFO: other\n");
    // The second is over: the sum comes before the next line of any kind.
    f.at(6000, "INFO: next\n");
    EXPECT_EQ(f.taken(),
              "INFO: Repeated 7 more times: *ERROR*: Hero is out of particles!\n"
              "INFO: next\n");
    // A new second starts with the line shown again.
    f.at(6001, "*ERROR*: Hero is out of particles!\n");
    EXPECT_EQ(f.taken(), "*ERROR*: Hero is out of particles!\n");
}

TEST(LogRepeats, AWriteThatFailedDoesNotSilenceTheRest)
{
    // As after a full disk: the sink failed once; the log stream over the
    // filter stays good and the next lines arrive.
    Filtered f;
    f.at(0, "INFO: before\n");
    f.out.setstate(std::ios::badbit);
    f.log << std::flush;
    EXPECT_TRUE(f.log.good());
    f.at(1, "INFO: after\n");
    EXPECT_EQ(f.taken(), "INFO: before\nINFO: after\n");
}

TEST(LogRepeats, LinesAreFollowedOneByOne)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<long long, std::string>> written;
        std::string expected;
    };
    const std::string a = "WARNING: CANNOT FIND CARGO ITEM Fuel\n";
    const std::string b = "WARNING: CANNOT FIND CARGO ITEM Shield\n";
    std::vector<std::pair<long long, std::string>> interleaved;
    for (int i = 0; i < 6; i++) {
        interleaved.push_back({5000 + i, a});
        interleaved.push_back({5000 + i, b});
    }
    interleaved.push_back({6100, "INFO: end\n"});
    const Case cases[] = {
        {"interleaved lines count apart, their sums in the order they first came", interleaved,
         a + b + a + b + a + b + a + b + "INFO: Repeated 2 more times: " + a +
             "INFO: Repeated 2 more times: " + b + "INFO: end\n"},
        {"one copy held back",
         {{5000, a}, {5001, a}, {5002, a}, {5003, a}, {5004, a}, {7000, b}},
         a + a + a + a + "INFO: Repeated 1 more time: " + a + b},
        {"a line four times every second is never held back",
         {{5000, a}, {5300, a}, {5600, a}, {5900, a}, {6200, a}, {6500, a}, {6800, a}, {7100, a}},
         a + a + a + a + a + a + a + a},
        {"a line is its whole text, however it is written",
         {{5000, "INFO: x"}, {5000, "y\nINFO: xy\nINFO: xy\nINFO: xy\nINFO: xy\nINFO: x"}},
         "INFO: xy\nINFO: xy\nINFO: xy\nINFO: xy\n"},
        {"empty lines and lines without a prefix count too",
         {{5000, "\n\n\n\n\n"}, {5001, "raw\n"}, {9000, "raw\n"}},
         "\n\n\n\nraw\nINFO: Repeated 1 more time: \nraw\n"},
    };
    for (const Case& c : cases) {
        Filtered f;
        for (const auto& w : c.written) {
            f.at(w.first, w.second);
        }
        EXPECT_EQ(f.taken(), c.expected) << c.what;
    }
}

TEST(LogRepeats, FlushingSumsUpAtOnceAndForgets)
{
    std::ostringstream out;
    auto filter = std::make_unique<LogRepeatFilter>(out, &fakeClock);
    std::ostream log(filter.get());
    fakeMs = 5000;
    for (int i = 0; i < 6; i++) {
        log << "INFO: a\n";
    }
    filter->flushRepeats();
    EXPECT_EQ(out.str(),
              "INFO: a\nINFO: a\nINFO: a\nINFO: a\nINFO: Repeated 2 more times: INFO: a\n");
    out.str("");
    log << "INFO: a\n";
    EXPECT_EQ(out.str(), "INFO: a\n");
    // At the end: the sums, then an unfinished line as it stands.
    out.str("");
    for (int i = 0; i < 5; i++) {
        log << "INFO: a\n";
    }
    log << "INFO: unfinished" << std::flush;
    EXPECT_EQ(out.str(), "INFO: a\nINFO: a\nINFO: a\n");
    filter.reset();
    EXPECT_EQ(out.str(),
              "INFO: a\nINFO: a\nINFO: a\nINFO: Repeated 2 more times: INFO: a\nINFO: unfinished");
}

// Whatever repeats, and for however long, the output grows by a few lines
// a second; beyond the lines it can follow, new ones pass unfiltered.
TEST(LogRepeats, AFloodStaysSmallAndTheTableStaysBounded)
{
    Filtered f;
    const int seconds = 60;
    for (long long ms = 0; ms < seconds * 1000; ms++) {
        for (const char* line :
             {"*ERROR*: Effects2 is out of particles!\n", "WARNING: CANNOT FIND CARGO ITEM A\n",
              "WARNING: CANNOT FIND CARGO ITEM B\n"}) {
            for (int i = 0; i < 3; i++) {
                f.at(10000 + ms, line);
            }
        }
    }
    f.filter.flushRepeats();
    const std::string text = f.taken();
    const long long lines = std::count(text.begin(), text.end(), '\n');
    EXPECT_LE(lines, 3 * (LogRepeatFilter::REPEATS_SHOWN + 1) * (seconds + 1)) << lines;
    // Every copy is accounted for.
    EXPECT_EQ(linesLogged(text, "*ERROR*: Effects2 is out of particles!"), 3 * seconds * 1000);

    Filtered many;
    for (size_t i = 0; i < LogRepeatFilter::MAX_FOLLOWED; i++) {
        many.at(5000, "INFO: line " + std::to_string(i) + "\n");
    }
    many.taken();
    for (int i = 0; i < 10; i++) {
        many.at(5001, "INFO: one too many\n");
        many.at(5001, "INFO: line 0\n");
    }
    const std::string after = many.taken();
    EXPECT_EQ(occurrences(after, "INFO: one too many\n"), 10);
    EXPECT_EQ(occurrences(after, "INFO: line 0\n"), 3);
}

// The program's log: floods of one line are summed up, and the sums are
// written when asked (the entry function asks at shut-down).
TEST(LogRepeats, TheLogSumsUpRepeatedLines)
{
    fakeMs = 1000;
    Trace::setRepeatClock(&fakeClock);
    LogCapture log;
    for (int i = 0; i < 250; i++) {
        Trace::Log(LOG_WARNING) << "CANNOT FIND CARGO ITEM "
                                << "Fuel" << std::endl;
    }
    Trace::Log(LOG_INFO) << "done" << std::endl;
    EXPECT_EQ(occurrences(log.text(), "WARNING: CANNOT FIND CARGO ITEM Fuel\n"), 4);
    Trace::flushRepeats();
    EXPECT_TRUE(log.contains(
        "INFO: done\nINFO: Repeated 246 more times: WARNING: CANNOT FIND CARGO ITEM Fuel\n"))
        << log.text();
    Trace::setRepeatClock(nullptr);
}
