/*
 * Runs a function in a forked copy of the process, either handing back the pid at once or polling
 * until the child ends or a time limit passes.
 */
#include "support/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "foundation/Trace.h"

pid_t startInChild(const std::function<void()>& fn)
{
    // Nothing buffered before the fork may be written twice.
    Trace::Log(LOG_RAW).flush();
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        fn();
        Trace::Log(LOG_RAW).flush();
        // _exit skips atexit handlers and static destructors, which belong to the parent's copy of
        // the state; the log was flushed by hand just before.
        _exit(0);
    }
    return child;
}

bool runInChild(double seconds, const std::function<void()>& fn)
{
    const pid_t child = startInChild(fn);
    if (child < 0) {
        return false;
    }
    // Polls every 10 ms: 0.5 s gives 50 steps and 51 polls.
    const int steps = static_cast<int>(seconds * 100);
    int status = 0;
    for (int i = 0; i <= steps; i++) {
        if (waitpid(child, &status, WNOHANG) == child) {
            // A child that exits non-zero or dies by a signal counts as failed.
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        usleep(10000);
    }
    kill(child, SIGKILL);
    // Reaped after the kill so no zombie stays.
    waitpid(child, &status, 0);
    return false;
}
