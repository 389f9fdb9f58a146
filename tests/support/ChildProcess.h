#pragma once

#include <sys/types.h>

#include <functional>

// Runs fn in a forked copy of this process and waits up to `seconds` for
// it to end: true when fn returned and the child exited cleanly, false
// when it failed or was still running (it is then killed). Used to show
// that a call returns at all (a FIFO opened for reading waits for ever)
// or to run it under limits of its own (a file size limit, another user)
// without touching this process. What fn changes in memory stays in the
// child, and so do its test assertions: check the outcome here. Its log
// lines and files are shared.
bool runInChild(double seconds, const std::function<void()>& fn);

// Starts fn in a forked copy of this process and returns at once with the
// child's pid (-1 when no child could be made). The child exits with
// status 0 when fn returns; the caller signals and waits for it.
pid_t startInChild(const std::function<void()>& fn);
