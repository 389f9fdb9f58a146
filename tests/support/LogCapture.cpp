#include "support/LogCapture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "foundation/Trace.h"

// The program's log stream (foundation/Trace.cpp).
extern std::ofstream mcout;

// Test processes run in parallel in one directory, and each would empty
// and write the same "dravlog.txt". Every test process therefore moves its
// log to a file of its own: made under a name no other run holds, and
// unlinked at once, so that nothing is left whatever way the program ends.
// It is read through a descriptor of its own, which also works where the
// test has given up its rights to the folder (FilePermissionsApply).
namespace {
[[noreturn]] void cannotLog(const std::string& path, const char* what)
{
    fprintf(stderr, "LogCapture: cannot %s %s: %s\n", what, path.c_str(), strerror(errno));
    exit(1);
}

struct PrivateLog
{
    int fd;
    PrivateLog()
    {
        const char* base = getenv("TMPDIR");
        std::string path = std::string(base && *base ? base : "/tmp") + "/drav-unit-log-XXXXXX";
        fd = mkostemp(&path[0], O_CLOEXEC);
        if (fd < 0) {
            cannotLog(path, "make the test log");
        }
        mcout.close();
        mcout.clear();
        mcout.open("/proc/self/fd/" + std::to_string(fd), std::ios::out | std::ios::trunc);
        if (!mcout.is_open()) {
            // Without /proc, by its name: a file of this process's own.
            mcout.clear();
            mcout.open(path.c_str(), std::ios::out | std::ios::trunc);
        }
        if (!mcout.is_open()) {
            cannotLog(path, "open the test log");
        }
        if (unlink(path.c_str()) != 0) {
            cannotLog(path, "unlink the test log");
        }
    }
};
}  // namespace

static const PrivateLog privateLog;

static long logSize()
{
    Trace::Log(LOG_RAW).flush();
    struct stat st;
    return fstat(privateLog.fd, &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

// Lines logged before (by an earlier test, say) do not count as repeats.
LogCapture::LogCapture() : start_((Trace::flushRepeats(), logSize())) {}

std::string LogCapture::text() const
{
    Trace::Log(LOG_RAW).flush();
    std::string out;
    char chunk[65536];
    for (off_t at = start_;;) {
        const ssize_t n = pread(privateLog.fd, chunk, sizeof(chunk), at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        out.append(chunk, static_cast<size_t>(n));
        at += n;
    }
    return out;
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
