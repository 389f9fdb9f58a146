#include "support/OpenHook.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

static OpenHook* armed = nullptr;
bool OpenHook::refuseUnnamedFiles = false;
int OpenHook::unnamedFileOpens = 0;

OpenHook::OpenHook(const std::string& name, int nth, std::function<void()> action)
    : name_(name), nth_(nth), action_(std::move(action)), opens_(0), fired_(false)
{
    armed = this;
}

OpenHook::~OpenHook()
{
    if (armed == this) {
        armed = nullptr;
    }
}

static std::string plain(std::string path)
{
    while (path.compare(0, 2, "./") == 0) {
        path.erase(0, 2);
    }
    return path;
}

void OpenHook::seen(const char* path)
{
    if (path == nullptr || plain(path) != plain(name_)) {
        return;
    }
    opens_++;
    if (opens_ == nth_ && !fired_) {
        fired_ = true;
        action_();
    }
}

std::function<void()> OpenHook::fifoInPlaceOf(const std::string& name)
{
    const std::string fifo = name + ".hook-fifo";
    std::remove(fifo.c_str());
    mkfifo(fifo.c_str(), 0600);
    return [name, fifo] { std::rename(fifo.c_str(), name.c_str()); };
}

static void beforeOpen(const char* path)
{
    if (armed != nullptr) {
        armed->seen(path);
    }
}

// The mode argument is there only when the flags create a file.
static bool takesMode(int flags)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

static int openAt(int dir, const char* path, int flags, mode_t mode)
{
    beforeOpen(path);
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        OpenHook::unnamedFileOpens++;
        if (OpenHook::refuseUnnamedFiles) {
            errno = EOPNOTSUPP;
            return -1;
        }
    }
    return static_cast<int>(syscall(SYS_openat, dir, path, flags, mode));
}

extern "C" int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = takesMode(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openAt(AT_FDCWD, path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = takesMode(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openAt(AT_FDCWD, path, flags, mode);
}

extern "C" int openat(int dir, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = takesMode(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openAt(dir, path, flags, mode);
}

extern "C" int openat64(int dir, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = takesMode(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openAt(dir, path, flags, mode);
}

using FopenFn = FILE* (*)(const char*, const char*);

extern "C" FILE* fopen(const char* path, const char* mode)
{
    static const FopenFn real = reinterpret_cast<FopenFn>(dlsym(RTLD_NEXT, "fopen"));
    beforeOpen(path);
    return real(path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode)
{
    static const FopenFn real = reinterpret_cast<FopenFn>(dlsym(RTLD_NEXT, "fopen64"));
    beforeOpen(path);
    return real(path, mode);
}
