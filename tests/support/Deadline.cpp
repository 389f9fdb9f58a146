/*
 * Guards a test step with a watcher thread that waits on a condition variable for the destructor's
 * signal or the time limit, whichever comes first. On time-out it reports a gtest failure at the
 * creating line and ends the process; otherwise the destructor's flag lets the thread return and
 * be joined.
 */
#include "support/Deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

Deadline::Deadline(const std::string& what, double seconds, const char* file, int line)
    : what_(what), file_(file), line_(line), done_(false)
{
    const auto limit = std::chrono::duration<double>(seconds);
    watch_ = std::thread([this, limit, seconds] {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate covers spurious wake-ups and a notify that comes before the wait.
        if (ended_.wait_for(lock, limit, [this] { return done_; })) {
            return;
        }
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::ostringstream message;
        message << what_ << ": still running after " << seconds << " s, so it hangs";
        if (test != nullptr) {
            message << " (in " << test->test_suite_name() << "." << test->name() << ")";
        }
        ADD_FAILURE_AT(file_.c_str(), line_) << message.str();
        std::fflush(nullptr);
        // _Exit runs no destructors, since this object's own would wait for ever to join this
        // thread.
        std::_Exit(1);
    });
}

Deadline::~Deadline()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so the watcher cannot test it and then miss the notify.
        done_ = true;
    }
    ended_.notify_one();
    watch_.join();
}
