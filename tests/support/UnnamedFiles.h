#pragma once

// Counts the program's opens of unnamed files (O_TMPFILE) and, while
// refuseUnnamedFiles is set, fails them as a file system without unnamed
// files does. It replaces open itself, so include it in exactly one source
// file of a program.
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

static bool refuseUnnamedFiles = false;
static int unnamedFileOpens = 0;

static int openOrRefuse(const char* real, const char* path, int flags, mode_t mode)
{
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        unnamedFileOpens++;
        if (refuseUnnamedFiles) {
            errno = EOPNOTSUPP;
            return -1;
        }
    }
    using Open = int (*)(const char*, int, ...);
    Open next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, real));
    return next(path, flags, mode);
}

static mode_t modeArgument(int flags, va_list args)
{
    const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return creates ? static_cast<mode_t>(va_arg(args, unsigned)) : 0;
}

extern "C" int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    return openOrRefuse("open", path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    return openOrRefuse("open64", path, flags, mode);
}
