#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// While it lives, what the test does must end within `seconds`, else the
// test fails at once naming `what` and the program ends: a thread blocked
// in an open, read or write of a FIFO cannot be called back, and waiting
// for ctest's limit would only say that something hung. For every step
// that puts a file's reader or writer before a FIFO (or anything else that
// hangs when the code under test goes wrong). The failure is reported at
// the line that made the deadline.
class Deadline
{
public:
    explicit Deadline(const std::string& what, double seconds = 5,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE());
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::string what_;
    std::string file_;
    int line_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_;
    std::thread watch_;
};
