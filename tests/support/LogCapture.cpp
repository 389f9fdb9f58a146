#include "support/LogCapture.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/Trace.h"

// The program's log stream (foundation/Trace.cpp).
extern std::ofstream mcout;

// Test processes run in parallel in one directory, and each would empty
// and write the same "dravlog.txt". Every test process therefore moves its
// log to a file of its own, removed again at exit.
namespace {
struct PrivateLog
{
    std::string path;
    int owner;
    PrivateLog() : owner(static_cast<int>(getpid()))
    {
        const char* base = getenv("TMPDIR");
        char name[64];
        snprintf(name, sizeof(name), "/drav-unit-log-%d.txt", static_cast<int>(getpid()));
        path = std::string(base && *base ? base : "/tmp") + name;
        mcout.close();
        mcout.clear();
        mcout.open(path.c_str(), std::ios::out | std::ios::trunc);
    }
    // A forked child (death tests) exits through here too: only the
    // process that made the file removes it.
    ~PrivateLog()
    {
        if (static_cast<int>(getpid()) == owner) {
            std::remove(path.c_str());
        }
    }
};
}  // namespace

static const PrivateLog privateLog;
static const std::string& logPath = privateLog.path;

static long logSize()
{
    Trace::Log(LOG_RAW).flush();
    std::ifstream in(logPath.c_str(), std::ios::binary | std::ios::ate);
    return in.is_open() ? static_cast<long>(in.tellg()) : 0;
}

// Lines logged before (by an earlier test, say) do not count as repeats.
LogCapture::LogCapture() : start_((Trace::flushRepeats(), logSize())) {}

std::string LogCapture::text() const
{
    Trace::Log(LOG_RAW).flush();
    std::ifstream in(logPath.c_str(), std::ios::binary);
    in.seekg(start_);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool LogCapture::contains(const std::string& part) const
{
    return text().find(part) != std::string::npos;
}

long long linesLogged(const std::string& text, const std::string& line)
{
    long long n = 0;
    std::istringstream in(text);
    for (std::string got; std::getline(in, got);) {
        if (got == line) {
            n++;
            continue;
        }
        const std::string head = "INFO: Repeated ";
        if (got.compare(0, head.size(), head) != 0 || !isdigit(static_cast<unsigned char>(got[head.size()]))) {
            continue;
        }
        size_t end = 0;
        const long long count = std::stoll(got.substr(head.size()), &end);
        const std::string rest = got.substr(head.size() + end);
        for (const char* tail : {" more time: ", " more times: "}) {
            if (rest == tail + line) {
                n += count;
            }
        }
    }
    return n;
}

int occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        n++;
    }
    return n;
}
