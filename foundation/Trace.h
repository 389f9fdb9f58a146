#pragma once

#include <ostream>

// The run's log "dravlog.txt" and the scope tracer "trace.txt".
// The log stream is opened (and emptied) during static initialisation and
// closed at static destruction, so constructors and destructors of every
// process-wide object may write to it. Only a regular file (or a new one)
// is opened, never waited on; otherwise a line on stderr names it and the
// run has no log file.
class Trace
{
public:
    // Writes the line prefix (indentation, level word, ": ") and returns the
    // log stream; level 5 writes no prefix at all. A line repeated many
    // times a second is summed up (foundation/LogRepeatFilter.h).
    static std::ostream& Log(int level);
    // Writes the sums of repeated lines now and forgets the lines seen.
    static void flushRepeats();
    // Milliseconds for the repeat filter; null puts the steady clock back.
    static void setRepeatClock(long long (*clock)());
    // The log file name as the program's log opens it at its load: emptied,
    // then each line written whole at the end of the file, whoever else
    // writes there. Not open (one line on stderr says why) when name is no
    // regular file or cannot be created.
    static std::ofstream openLog(const char* name);

    // Scope tracer: writes "... {" on construction and "}" on destruction
    // to "trace.txt", one level of indentation deeper in between.
    Trace(const char* className, const char* method, const char* args);
    Trace(const char* function, const char* args);
    explicit Trace(const char* text);
    ~Trace();

    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Blanks written before every log and trace line; changed only by
    // the scope tracer.
    static int indent_;
};

// The trace stream, created on "trace.txt" on first use and never closed.
std::ostream& tcout();

// Log levels as used throughout the code.
enum LogLevel
{
    LOG_DEBUG = 0,
    LOG_INFO = 1,
    LOG_WARNING = 2,
    LOG_ERROR = 3,
    LOG_FATAL = 4,
    LOG_RAW = 5,
};
