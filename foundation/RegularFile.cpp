/*
 * Classifies a path with stat, then opens it read-only without blocking and checks the opened
 * descriptor again with fstat before keeping it. On success, fd_ is owned by a stdio_filebuf in
 * buf_, which in_ reads through. Every failure leaves fd_ at -1 and records its reason in error_.
 * Moves hand buf_ over and detach the source's stream, and rwops duplicates the descriptor so that
 * SDL can close its own copy.
 */
#include "foundation/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ext/stdio_filebuf.h>

#include <SDL.h>

static const char* const NOT_REGULAR = "not a regular file";

RegularFile::RegularFile()
    : exists_(false), known_(false), regular_(false), fd_(-1), size_(-1), in_(nullptr)
{
}

RegularFile::RegularFile(const std::string& path) : RegularFile()
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        // ENOENT and ENOTDIR mean nothing is there. Any other error means something exists that
        // cannot be followed; known_ stays false, so hidden() is true.
        exists_ = errno != ENOENT && errno != ENOTDIR;
        error_ = std::strerror(errno);
        return;
    }
    exists_ = true;
    known_ = true;
    if (!S_ISREG(st.st_mode)) {
        error_ = NOT_REGULAR;
        return;
    }
    regular_ = true;
    // Without blocking: the name may have become a FIFO since the stat.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        exists_ = errno != ENOENT && errno != ENOTDIR;
        error_ = std::strerror(errno);
        return;
    }
    int flags = 0;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        regular_ = false;
        error_ = NOT_REGULAR;
    } else if ((flags = fcntl(fd, F_GETFL)) < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        error_ = std::strerror(errno);
    } else {
        fd_ = fd;
        size_ = static_cast<long long>(st.st_size);
        buf_.reset(new __gnu_cxx::stdio_filebuf<char>(fd, std::ios::in | std::ios::binary));
        in_.rdbuf(buf_.get());
        return;
    }
    // Reached only after the fstat or fcntl checks fail; the descriptor was not kept, so it is
    // closed here.
    close(fd);
}

RegularFile::~RegularFile()
{
    // The stream is detached before its buffer is destroyed, so in_ never points at a freed
    // buffer.
    in_.rdbuf(nullptr);
    buf_.reset();  // closes the descriptor
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : exists_(other.exists_),
      known_(other.known_),
      regular_(other.regular_),
      fd_(other.fd_),
      size_(other.size_),
      error_(std::move(other.error_)),
      buf_(std::move(other.buf_)),
      in_(buf_.get())
{
    // The source's buf_ was moved out, so marking fd_ -1 makes its readable() false.
    other.fd_ = -1;
    other.in_.rdbuf(nullptr);
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        in_.rdbuf(nullptr);
        buf_.reset();
        exists_ = other.exists_;
        known_ = other.known_;
        regular_ = other.regular_;
        fd_ = other.fd_;
        size_ = other.size_;
        error_ = std::move(other.error_);
        buf_ = std::move(other.buf_);
        in_.rdbuf(buf_.get());
        other.fd_ = -1;
        other.in_.rdbuf(nullptr);
    }
    return *this;
}

SDL_RWops* RegularFile::rwops() const
{
    if (fd_ < 0) {
        return nullptr;
    }
    int copy = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        return nullptr;
    }
    // The copy shares the file offset with fd_, so this rewind also moves the position that
    // stream() reads from.
    FILE* file = lseek(copy, 0, SEEK_SET) == 0 ? fdopen(copy, "rb") : nullptr;
    if (file == nullptr) {
        close(copy);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(file, 1);
    if (rw == nullptr) {
        // On success the RWops closes the file itself; on failure it is closed here.
        fclose(file);
    }
    return rw;
}
