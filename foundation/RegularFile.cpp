#include "foundation/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

RegularFile::RegularFile(const std::string& path)
    : exists_(false), known_(false), regular_(false), readable_(false)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        exists_ = errno != ENOENT && errno != ENOTDIR;
        error_ = std::strerror(errno);
        return;
    }
    exists_ = true;
    known_ = true;
    if (!S_ISREG(st.st_mode)) {
        error_ = "not a regular file";
        return;
    }
    regular_ = true;
    // Without blocking, in case the name has just become a FIFO.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        regular_ = false;
        error_ = "not a regular file";
    } else {
        readable_ = true;
    }
    close(fd);
}
