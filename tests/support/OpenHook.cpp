/*
 * Interposes the process's open family so that the one armed OpenHook sees each path before the
 * real call is made. open, open64, openat and openat64 read the optional mode and pass through
 * openAt, which tells the hook, records names opened with O_CREAT, may plant a clashing file,
 * counts O_TMPFILE opens and can refuse them, and then issues the openat system call itself. fopen
 * and fopen64 only tell the hook and forward to the next definition found through dlsym. The
 * global armed pointer is the state shared between hook objects and these functions: construction
 * sets it, and only the same hook's destructor clears it.
 */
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

// The hook constructed last that is still alive; a newer hook takes over, and the older one's
// destructor leaves the newer in place.
static OpenHook* armed = nullptr;
bool OpenHook::refuseUnnamedFiles = false;
int OpenHook::unnamedFileOpens = 0;

OpenHook::OpenHook(const std::string& name, int nth, std::function<void()> action)
    : name_(name), nth_(nth), action_(std::move(action)), opens_(0), fired_(false), clashes_(0)
{
    armed = this;
}

OpenHook::OpenHook() : OpenHook("", 0, nullptr) {}

OpenHook::~OpenHook()
{
    if (armed == this) {
        armed = nullptr;
    }
}

// Strips any number of leading "./", so "././a/b" and "a/b" match; other spellings such as "a//b"
// stay different.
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
    // With nth 3, the third matching open runs the action before the real open goes on; nth 0
    // never fires, since opens_ is at least 1 here.
    if (opens_ == nth_ && !fired_) {
        fired_ = true;
        if (action_) {
            action_();
        }
    }
}

void OpenHook::creating(int dir, const char* path, int flags)
{
    created_.push_back(plain(path));
    // Only O_EXCL creations use up a clash; the rival file is made with the raw system call, so
    // this hook is not entered again, and the caller's own open then finds it and fails with
    // EEXIST.
    if ((flags & O_EXCL) != 0 && clashes_ > 0) {
        clashes_--;
        const int fd = static_cast<int>(
            syscall(SYS_openat, dir, path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (fd >= 0) {
            static const char text[] = "another writer's";
            if (::write(fd, text, sizeof(text) - 1) < 0) {
                // The clash is the name; its bytes only tell it apart.
            }
            close(fd);
        }
    }
}

std::function<void()> OpenHook::fifoInPlaceOf(const std::string& name)
{
    // The FIFO is made beside name now, and the action renames it over name when fired, which
    // works whether or not name exists; a FIFO left from an earlier run is removed first so that
    // mkfifo can succeed.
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
    // O_TMPFILE includes the bit of O_DIRECTORY, so the whole mask is compared, not any single
    // bit.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

static int openAt(int dir, const char* path, int flags, mode_t mode)
{
    beforeOpen(path);
    if (armed != nullptr && path != nullptr && (flags & O_CREAT) != 0) {
        armed->creating(dir, path, flags);
    }
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        OpenHook::unnamedFileOpens++;
        if (OpenHook::refuseUnnamedFiles) {
            errno = EOPNOTSUPP;
            return -1;
        }
    }
    // The system call is made directly rather than through the C library's open, which is replaced
    // here and would lead back into these functions.
    return static_cast<int>(syscall(SYS_openat, dir, path, flags, mode));
}

extern "C" int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    // The mode is read only when the flags say one was passed, since otherwise the caller supplied
    // no such argument.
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
    // The next definition of fopen is looked up once, on the first call, and kept for every later
    // one.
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
