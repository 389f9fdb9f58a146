#include "foundation/Trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "foundation/LogRepeatFilter.h"

static const char* const LOG_FILE = "dravlog.txt";

// The log file opened for writing and emptied. The name is opened once
// without blocking and checked through that descriptor: a FIFO (nobody
// reads it) would stop the program before main, a device or a folder is
// no log. The file is emptied through the descriptor, and the stream then
// opens the same file through it in append mode, unbuffered: each line the
// repeat filter hands on is one write at the file's end, so that a second
// copy of the game in the same folder, which empties the file as it
// starts, never writes over this one's lines, nor this one over its. A
// name that is no regular file, or a log that cannot be created, gets one
// line on stderr and a stream that is not open, whose writes are dropped.
std::ofstream Trace::openLog(const char* name)
{
    std::ofstream out;
    out.rdbuf()->pubsetbuf(nullptr, 0);
    std::string why;
    struct stat st;
    int fd = -1;
    if (stat(name, &st) == 0 && !S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if ((fd = open(name, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666)) <
               0) {
        // ENXIO: a FIFO without a reader has taken the name since the stat.
        why = errno == ENXIO ? "not a regular file" : std::strerror(errno);
    } else if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (ftruncate(fd, 0) != 0) {
        why = std::strerror(errno);
    } else {
        out.open("/proc/self/fd/" + std::to_string(fd), std::ios::out | std::ios::app);
        if (!out.is_open()) {
            // Without /proc, by its name: it was a regular file a moment ago.
            out.clear();
            out.open(name, std::ios::out | std::ios::app);
        }
        if (!out.is_open()) {
            why = std::strerror(errno != 0 ? errno : EIO);
        }
    }
    if (fd >= 0) {
        close(fd);
    }
    if (!why.empty()) {
        std::fprintf(stderr, "Unable to open the log file %s: %s; running without it\n", name,
                     why.c_str());
    }
    return out;
}

// Process-wide log file: opened at static initialisation, closed at
// static destruction.
// init_priority: constructed before any other static object of the program.
std::ofstream mcout __attribute__((init_priority(101))) (Trace::openLog(LOG_FILE));
// What the program writes reaches mcout through the repeat filter. Built
// right after mcout and gone right before it, so the pending sums are
// written at exit.
static LogRepeatFilter logFilter __attribute__((init_priority(101))) (mcout);
static std::ostream logStream __attribute__((init_priority(101))) (&logFilter);

int Trace::indent_ = 0;

// Created on first use, never deleted.
static std::ofstream* _tcout = nullptr;

std::ostream& tcout()
{
    if (_tcout == nullptr) {
        _tcout = new std::ofstream("trace.txt", std::ios::out | std::ios::trunc);
    }
    return *_tcout;
}

static void writeIndent(std::ostream& out)
{
    out.width(Trace::indent_);
    out << "";
}

void Trace::flushRepeats()
{
    logFilter.flushRepeats();
    logStream.flush();
}

void Trace::setRepeatClock(long long (*clock)())
{
    logFilter.setClock(clock);
}

std::ostream& Trace::Log(int level)
{
    if (level == LOG_RAW) {
        return logStream;
    }
    writeIndent(logStream);
    switch (level) {
    case LOG_DEBUG:
        logStream << "DEBUG";
        break;
    case LOG_INFO:
        logStream << "INFO";
        break;
    case LOG_WARNING:
        logStream << "WARNING";
        break;
    case LOG_ERROR:
        logStream << "*ERROR*";
        break;
    case LOG_FATAL:
        logStream << "FATAL";
        break;
    default:
        logStream << "TRACE";
        break;
    }
    logStream << ": ";
    return logStream;
}

Trace::Trace(const char* className, const char* method, const char* args)
{
    std::ostream& out = tcout();
    writeIndent(out);
    out << className << "::" << method << "(" << args << ") {" << std::endl;
    indent_++;
}

Trace::Trace(const char* function, const char* args)
{
    std::ostream& out = tcout();
    writeIndent(out);
    out << "::" << function << "(" << args << ") {" << std::endl;
    indent_++;
}

Trace::Trace(const char* text)
{
    std::ostream& out = tcout();
    writeIndent(out);
    out << text << " {" << std::endl;
    indent_++;
}

Trace::~Trace()
{
    indent_--;
    std::ostream& out = tcout();
    writeIndent(out);
    out << "}" << std::endl;
}
