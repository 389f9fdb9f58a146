#include "foundation/ReplaceFile.h"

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

// A name no other writer has: "<folder>/.<name>.XXXXXX.tmp" beside path,
// hidden, and read by nothing the program reads.
static std::string temporaryName(const std::string& path)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6];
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
        name += letters[b % (sizeof(letters) - 1)];
    }
    return name + ".tmp";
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
        } else {
            // A dangling link: opening it creates its target.
            ready_ = true;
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

    fd_ = openUnnamed(folderOf(target_));
    for (int tries = 0; fd_ < 0 && tries < 100; tries++) {
        tempName_ = temporaryName(target_);
        fd_ = open(tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        fail(target_);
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

bool ReplaceFile::writeInPlace(const std::string& data)
{
    struct stat st;
    if (stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // Checked at construction: opens without waiting for a reader.
        int fd = open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            fail(target_);
            return false;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        const bool written = writeAll(fd, data.data(), data.size(), -1);
        if (!written) {
            fail(target_);
        }
        close(fd);
        return written;
    }

    int fd = open(target_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 || fstat(fd, &st) != 0) {
        fail(target_);
        if (fd >= 0) {
            close(fd);
        }
        return false;
    }
    const size_t oldSize = static_cast<size_t>(st.st_size);
    bool written = true;
    // What lies beyond the old end first: until it is all there, the old
    // contents stand untouched.
    if (data.size() > oldSize &&
        !writeAll(fd, data.data() + oldSize, data.size() - oldSize, static_cast<off_t>(oldSize))) {
        fail(target_);
        if (ftruncate(fd, static_cast<off_t>(oldSize)) != 0) {
            // The old contents are whole; only their length may be off.
        }
        written = false;
    }
    if (written && !writeAll(fd, data.data(), std::min(oldSize, data.size()), 0)) {
        fail(target_);
        written = false;
    }
    if (written && data.size() < oldSize && ftruncate(fd, static_cast<off_t>(data.size())) != 0) {
        fail(target_);
        written = false;
    }
    if (close(fd) != 0 && written) {
        fail(target_);
        written = false;
    }
    return written;
}
