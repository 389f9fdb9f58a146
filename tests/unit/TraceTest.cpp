#include "foundation/Trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/LogCapture.h"

TEST(TraceLog, LevelWords)
{
    struct Case
    {
        int level;
        const char* line;
    };
    const Case cases[] = {
        {LOG_DEBUG, "DEBUG: x\n"},   {LOG_INFO, "INFO: x\n"},
        {LOG_WARNING, "WARNING: x\n"}, {LOG_ERROR, "*ERROR*: x\n"},
        {LOG_FATAL, "FATAL: x\n"},   {LOG_RAW, "x\n"},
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
