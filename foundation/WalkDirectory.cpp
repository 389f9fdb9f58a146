/*
 * Each getNext call takes one readdir entry and classifies it with stat on the directory path
 * joined to its name; the destructor closes the listing the constructor opened.
 */
#include "foundation/WalkDirectory.h"

#include <sys/stat.h>

#include <climits>

#include "foundation/Trace.h"

// A directory that cannot be opened leaves dir null, and getNext then returns false at once.
WalkDirectory::WalkDirectory(const std::string& p) : path(p), dir(opendir(p.c_str())) {}

WalkDirectory::~WalkDirectory()
{
    if (dir) {
        closedir(dir);
    }
}

bool WalkDirectory::getNext(DirEntry& out)
{
    if (dir == nullptr) {
        return false;
    }
    struct dirent* entry = readdir(dir);
    if (entry == nullptr) {
        return false;
    }
    out.name = entry->d_name;
    // Type 2 and size 0 stand until stat says otherwise, so a failed stat delivers the entry as
    // type 2.
    out.type = 2;
    out.size = 0;
    std::string full = path + "/" + out.name;
    struct stat st;
    if (stat(full.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            out.type = 0;
        } else if (S_ISREG(st.st_mode)) {
            out.type = 1;
        }
        // An oversized file is logged and delivered as type 2 with size 0.
        if (st.st_size > INT_MAX) {
            // Sizes are 32-bit in the resource directory: such a file
            // cannot be a resource.
            Trace::Log(LOG_ERROR) << "File too large: " << full << std::endl;
            out.type = 2;
        } else {
            out.size = static_cast<int>(st.st_size);
        }
    } else {
        Trace::Log(LOG_ERROR) << "Failed stat on " << full << "\n" << std::flush;
    }
    return true;
}
