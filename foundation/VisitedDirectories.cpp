/*
 * Each directory is keyed by its stat device and inode; set insertion reports whether that pair is
 * new.
 */
#include "foundation/VisitedDirectories.h"

#include <sys/stat.h>

bool VisitedDirectories::firstVisit(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        return false;
    }
    return seen_
        .insert({static_cast<unsigned long long>(st.st_dev),
                 static_cast<unsigned long long>(st.st_ino)})
        .second;
}
