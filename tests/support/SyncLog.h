#pragma once

// Records every fsync of the program: the path of the file or folder it
// flushed, as it was named then, followed by what syncNote says at that
// moment. While syncFailure is set, every fsync fails with that error (a
// full disk reports ENOSPC when the data is flushed). It replaces fsync
// itself, so include it in exactly one source file of a program.
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

static std::vector<std::string> syncedPaths;
static std::function<std::string()> syncNote;
static int syncFailure = 0;

extern "C" int fsync(int fd)
{
    char link[64];
    snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    ssize_t length = readlink(link, path, sizeof(path));
    std::string entry =
        length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string("?");
    syncedPaths.push_back(entry + (syncNote ? syncNote() : std::string()));
    if (syncFailure != 0) {
        errno = syncFailure;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}
