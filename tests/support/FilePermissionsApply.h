#pragma once

#include <string>

// While it lives, file permissions bind the calling thread even in tests
// run as root: root's file system user becomes "nobody" (setfsuid), which
// drops its right to read, write and search any file. For other users it
// does nothing. Meanwhile root's own 0700 folders are closed to the thread
// too, and the files it makes belong to "nobody"; the kernel marks the
// process not dumpable from then on.
class FilePermissionsApply
{
public:
    FilePermissionsApply();
    ~FilePermissionsApply();
    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

private:
    bool dropped_;
};

// A folder that the file system user of FilePermissionsApply can search,
// and every folder from the root down to it: $TMPDIR (or /tmp) when it is
// one, else /tmp or /var/tmp; "" when none is. A test that gives up root's
// rights makes its TempDir there to name its files by their full paths.
std::string folderOpenToThePlayer();
