#include "foundation/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static std::string systemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

ReplaceFile::ReplaceFile(const std::string& path, bool allowInPlace)
    : target_(path), ready_(false), committed_(false)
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
            writePath_ = target_;
            ready_ = true;
            return;
        }
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // Opened without blocking first: a FIFO nobody reads would hang.
        writePath_ = target_;
        int fd = open(target_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) {
            error_ = systemError(target_);
            return;
        }
        close(fd);
        ready_ = true;
        return;
    }

    std::string temp = target_ + ".tmp";
    unlink(temp.c_str());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
        if (exists) {
            if (fchown(fd, st.st_uid, st.st_gid) != 0) {
                // Another owner cannot be given; the permissions still are.
            }
            fchmod(fd, st.st_mode & 07777);
        }
        close(fd);
        writePath_ = temp;
        ready_ = true;
        return;
    }
    error_ = systemError(temp);
    if (allowInPlace) {
        writePath_ = target_;
        ready_ = true;
    }
}

ReplaceFile::~ReplaceFile()
{
    if (!committed_ && !inPlace() && !writePath_.empty()) {
        unlink(writePath_.c_str());
    }
}

// Flushes a file or folder to the disk; false with errno set.
static bool syncPath(const std::string& path, int flags)
{
    int fd = open(path.c_str(), flags);
    if (fd < 0) {
        return false;
    }
    bool synced = fsync(fd) == 0;
    int error = errno;
    close(fd);
    errno = error;
    return synced;
}

static std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool ReplaceFile::commit()
{
    if (!ready_) {
        return false;
    }
    if (inPlace()) {
        committed_ = true;
        return true;
    }
    // The new contents are on the disk before the name points at them, so
    // that a power loss leaves the old file or the new one, never an empty
    // one.
    if (!syncPath(writePath_, O_WRONLY)) {
        error_ = systemError(writePath_);
        return false;
    }
    if (std::rename(writePath_.c_str(), target_.c_str()) != 0) {
        error_ = systemError(target_);
        return false;
    }
    committed_ = true;
    // The rename itself lives in the folder. Not every file system syncs
    // a folder; the new file is in place either way.
    syncPath(folderOf(target_), O_RDONLY | O_DIRECTORY);
    return true;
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
    if (!inPlace()) {
        int fd = open(writePath_.c_str(), O_WRONLY | O_TRUNC);
        if (fd < 0) {
            error_ = systemError(writePath_);
            return false;
        }
        const bool written = writeAll(fd, data.data(), data.size(), -1);
        if (!written) {
            error_ = systemError(writePath_);
        }
        if (close(fd) != 0 && written) {
            error_ = systemError(writePath_);
            return false;
        }
        return written && commit();
    }

    struct stat st;
    if (stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // Checked at construction: opens without waiting for a reader.
        int fd = open(target_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) {
            error_ = systemError(target_);
            return false;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        const bool written = writeAll(fd, data.data(), data.size(), -1);
        if (!written) {
            error_ = systemError(target_);
        }
        close(fd);
        return written && commit();
    }

    int fd = open(target_.c_str(), O_WRONLY | O_CREAT, 0666);
    if (fd < 0 || fstat(fd, &st) != 0) {
        error_ = systemError(target_);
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
        error_ = systemError(target_);
        if (ftruncate(fd, static_cast<off_t>(oldSize)) != 0) {
            // The old contents are whole; only their length may be off.
        }
        written = false;
    }
    if (written && !writeAll(fd, data.data(), std::min(oldSize, data.size()), 0)) {
        error_ = systemError(target_);
        written = false;
    }
    if (written && data.size() < oldSize && ftruncate(fd, static_cast<off_t>(data.size())) != 0) {
        error_ = systemError(target_);
        written = false;
    }
    if (close(fd) != 0 && written) {
        error_ = systemError(target_);
        written = false;
    }
    return written && commit();
}
