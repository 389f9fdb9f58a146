#include "foundation/Trace.h"

#include <fstream>

// Process-wide log stream: opened at static initialisation, closed at
// static destruction.
// init_priority: constructed before any other static object of the program.
std::ofstream mcout __attribute__((init_priority(101)))(
    "dravlog.txt", std::ios::out | std::ios::trunc);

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

std::ostream& Trace::Log(int level)
{
    if (level == LOG_RAW) {
        return mcout;
    }
    writeIndent(mcout);
    switch (level) {
    case LOG_DEBUG:
        mcout << "DEBUG";
        break;
    case LOG_INFO:
        mcout << "INFO";
        break;
    case LOG_WARNING:
        mcout << "WARNING";
        break;
    case LOG_ERROR:
        mcout << "*ERROR*";
        break;
    case LOG_FATAL:
        mcout << "FATAL";
        break;
    default:
        mcout << "TRACE";
        break;
    }
    mcout << ": ";
    return mcout;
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
