#pragma once

#include <dirent.h>

#include <string>

// One entry of a directory listing.
struct DirEntry
{
    std::string name;  // within its directory
    int type = 2;      // 0 directory, 1 regular file, 2 anything else
    int size = 0;      // bytes, from the file status
};

// The operating system's listing of one directory, in its own order.
class WalkDirectory
{
public:
    explicit WalkDirectory(const std::string& path);
    ~WalkDirectory();

    WalkDirectory(const WalkDirectory&) = delete;
    WalkDirectory& operator=(const WalkDirectory&) = delete;

    // The next entry ("." and ".." included); false when there is none or
    // the directory could not be opened. An entry whose status cannot be
    // read is delivered as type 2, so callers that add only directories and
    // regular files skip it.
    bool getNext(DirEntry& out);

    std::string path;
    DIR* dir;
};
