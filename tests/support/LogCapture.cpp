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

std::vector<std::string> LogCapture::lines() const
{
    std::vector<std::string> out;
    std::istringstream in(text());
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

bool LogCapture::contains(const std::string& part) const
{
    return text().find(part) != std::string::npos;
}

// The count of a "Repeated N more time(s): " line, with the summed-up line
// in rest; 0 for any other line.
static long long repeats(const std::string& line, std::string& rest)
{
    const std::string head = "INFO: Repeated ";
    if (line.compare(0, head.size(), head) != 0 ||
        !isdigit(static_cast<unsigned char>(line[head.size()]))) {
        return 0;
    }
    size_t end = 0;
    const long long count = std::stoll(line.substr(head.size()), &end);
    for (const std::string tail : {" more time: ", " more times: "}) {
        if (line.compare(head.size() + end, tail.size(), tail) == 0) {
            rest = line.substr(head.size() + end + tail.size());
            return count;
        }
    }
    return 0;
}

long long linesLogged(const std::string& text, const std::string& part)
{
    long long n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::string rest;
        const long long count = repeats(line, rest);
        if (count > 0) {
            n += rest.find(part) != std::string::npos ? count : 0;
        } else if (line.find(part) != std::string::npos) {
            n++;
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
