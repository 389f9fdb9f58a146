#include "foundation/ReplaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void ReplaceFile::fail(const std::string& path)
{
    reason_ = std::strerror(errno);
    error_ = path + ": " + reason_;
}

static std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
static const size_t RANDOM_LETTERS = 6;

// A name no other writer has: "<folder>/.<name>.XXXXXX.tmp" beside path,
// hidden, and read by nothing the program reads.
static std::string temporaryName(const std::string& path)
{
    unsigned char bytes[RANDOM_LETTERS];
    if (getrandom(bytes, sizeof(bytes), GRND_NONBLOCK) != static_cast<ssize_t>(sizeof(bytes))) {
        // No random bytes: the clock and the process, tried again on a clash.
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        uint64_t mix = static_cast<uint64_t>(now.tv_nsec) ^
                       (static_cast<uint64_t>(now.tv_sec) << 30) ^
                       (static_cast<uint64_t>(getpid()) * 0x9E3779B97F4A7C15u);
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(mix);
            mix >>= 8;
        }
    }
    const size_t slash = path.rfind('/');  // npos + 1 is 0: no folder
    std::string name = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".";
    for (unsigned char b : bytes) {
        name += LETTERS[b % (sizeof(LETTERS) - 1)];
    }
    return name + ".tmp";
}

// Whether entry is a name that temporaryName gives the file called name.
static bool isTemporaryOf(const std::string& name, const std::string& entry)
{
    const std::string head = "." + name + ".";
    const std::string tail = ".tmp";
    if (entry.size() != head.size() + RANDOM_LETTERS + tail.size() ||
        entry.compare(0, head.size(), head) != 0 ||
        entry.compare(head.size() + RANDOM_LETTERS, tail.size(), tail) != 0) {
        return false;
    }
    return entry.find_first_not_of(LETTERS, head.size()) == head.size() + RANDOM_LETTERS;
}

// A writer killed between naming its temporary file and renaming it leaves
// the file behind. Those of path's file older than an hour go; a younger
// one may be another copy's write in progress. Only regular files, by the
// entry itself: a link of that name is not followed, a folder stays.
static void removeStaleTemporaries(const std::string& folder, const std::string& path)
{
    static const time_t STALE_SECONDS = 3600;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const std::string name = path.substr(path.rfind('/') + 1);  // npos + 1 is 0
    const time_t before = time(nullptr) - STALE_SECONDS;
    while (const struct dirent* entry = readdir(dir)) {
        struct stat st;
        if (isTemporaryOf(name, entry->d_name) &&
            fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_mtime < before) {
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
    }
    closedir(dir);
}

static std::string procPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// A file in folder with no name, which nobody else can open or remove and
// which goes with its descriptor when the writer dies; -1 where the file
// system makes none (or it could not be given a name later).
static int openUnnamed(const std::string& folder)
{
    int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 && access(procPath(fd).c_str(), F_OK) != 0) {
        close(fd);
        fd = -1;
    }
    return fd;
}

// The name a chain of links from path ends in, where something other
// than a link is, or nothing: each link's text is taken from the folder of
// the link that holds it. False with errno set on a loop.
static bool endOfLinks(const std::string& path, std::string& end)
{
    std::string name = path;
    for (int links = 0; links < 40; links++) {
        struct stat st;
        if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            end = name;
            return true;
        }
        char text[PATH_MAX];
        const ssize_t n = readlink(name.c_str(), text, sizeof(text));
        if (n < 0) {
            return false;
        }
        if (static_cast<size_t>(n) == sizeof(text)) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string to(text, static_cast<size_t>(n));
        name = to[0] == '/' ? to : folderOf(name) + "/" + to;
    }
    errno = ELOOP;
    return false;
}

ReplaceFile::ReplaceFile(const std::string& path, bool allowInPlace)
    : target_(path), fd_(-1), ready_(false)
{
    struct stat st;
    bool exists = lstat(path.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) != nullptr) {
            target_ = resolved;
            exists = stat(resolved, &st) == 0;
        } else if (endOfLinks(path, target_)) {
            // A link to nothing: its target is made as a missing file is.
            exists = stat(target_.c_str(), &st) == 0;
        } else {
            fail(path);
            return;
        }
    }
    if (exists) {
        // Opened without blocking: a FIFO nobody reads would hang. A
        // regular file this process may not write is not replaced either.
        int fd = open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            fail(target_);
            return;
        }
        close(fd);
        if (!S_ISREG(st.st_mode)) {
            ready_ = true;
            return;
        }
    }

    const std::string folder = folderOf(target_);
    removeStaleTemporaries(folder, target_);
    fd_ = openUnnamed(folder);
    for (int tries = 0; fd_ < 0 && tries < 100; tries++) {
        tempName_ = temporaryName(target_);
        fd_ = open(tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        fail(target_);
        char resolved[PATH_MAX];
        refusingFolder_ = realpath(folder.c_str(), resolved) != nullptr ? resolved : folder;
        tempName_.clear();
        ready_ = allowInPlace;
        return;
    }
    if (exists) {
        if (fchown(fd_, st.st_uid, st.st_gid) != 0) {
            // Another owner cannot be given; the permissions still are.
        }
        fchmod(fd_, st.st_mode & 07777);
    }
    ready_ = true;
}

ReplaceFile::~ReplaceFile()
{
    if (fd_ >= 0) {
        close(fd_);
    }
    if (!tempName_.empty()) {
        unlink(tempName_.c_str());
    }
}

// Flushes a folder to the disk.
static void syncFolder(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// All of data, at offset or (offset -1: a FIFO or a device) at the
// current position; false with errno set.
static bool writeAll(int fd, const char* data, size_t size, off_t offset)
{
    while (size > 0) {
        ssize_t n = offset < 0 ? ::write(fd, data, size) : pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
        if (offset >= 0) {
            offset += n;
        }
    }
    return true;
}

bool ReplaceFile::write(const std::string& data)
{
    if (!ready_) {
        return false;
    }
    ready_ = false;
    if (fd_ < 0) {
        return writeInPlace(data);
    }
    // The new contents are on the disk before the name points at them, so
    // that a power loss leaves the old file or the new one, never an empty
    // one.
    if (!writeAll(fd_, data.data(), data.size(), 0) || fsync(fd_) != 0) {
        fail(target_);
        return false;
    }
    return putInPlace();
}

bool ReplaceFile::putInPlace()
{
    // An unnamed file is named only now, with everything written.
    for (int tries = 0; tempName_.empty() && tries < 100; tries++) {
        const std::string name = temporaryName(target_);
        if (linkat(AT_FDCWD, procPath(fd_).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
            tempName_ = name;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (tempName_.empty()) {
        fail(target_);
        return false;
    }
    if (std::rename(tempName_.c_str(), target_.c_str()) != 0) {
        fail(target_);
        return false;
    }
    tempName_.clear();
    // The rename itself lives in the folder. Not every file system syncs
    // a folder; the new file is in place either way.
    syncFolder(folderOf(target_));
    return true;
}

// Data at the current position of a FIFO or device opened without
// blocking, which now blocks as a writer waits for a slow reader; false
// with errno set.
static bool writeStream(int fd, const std::string& data)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 &&
           writeAll(fd, data.data(), data.size(), -1);
}

// Data over a regular file's contents. What lies beyond the old end goes
// first: until it is all there, the old contents stand untouched, and
// when it cannot be, the old length comes back. False with errno set.
static bool writeOver(int fd, const std::string& data)
{
    struct stat st;
    if (fstat(fd, &st) != 0) {
        return false;
    }
    const size_t oldSize = static_cast<size_t>(st.st_size);
    if (data.size() > oldSize &&
        !writeAll(fd, data.data() + oldSize, data.size() - oldSize, static_cast<off_t>(oldSize))) {
        const int why = errno;
        if (ftruncate(fd, static_cast<off_t>(oldSize)) != 0) {
            // The old contents are whole; only their length may be off.
        }
        errno = why;
        return false;
    }
    return writeAll(fd, data.data(), std::min(oldSize, data.size()), 0) &&
           (data.size() >= oldSize || ftruncate(fd, static_cast<off_t>(data.size())) == 0);
}

bool ReplaceFile::writeInPlace(const std::string& data)
{
    // Not a regular file (checked at construction): opened without waiting
    // for a reader.
    struct stat st;
    const bool stream = stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    const int fd = stream ? open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)
                          : open(target_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    bool written = fd >= 0 && (stream ? writeStream(fd, data) : writeOver(fd, data));
    int why = errno;
    if (fd >= 0 && close(fd) != 0 && written) {
        why = errno;
        written = false;
    }
    if (!written) {
        errno = why;
        fail(target_);
    }
    return written;
}
