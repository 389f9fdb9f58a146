#include "foundation/Trace.h"

#include <fstream>

#include "foundation/LogRepeatFilter.h"

// Process-wide log file: opened at static initialisation, closed at
// static destruction.
// init_priority: constructed before any other static object of the program.
std::ofstream mcout
    __attribute__((init_priority(101))) ("dravlog.txt", std::ios::out | std::ios::trunc);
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
