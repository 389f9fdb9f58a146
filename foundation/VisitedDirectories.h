#pragma once

#include <set>
#include <string>
#include <utility>

// The directories a walk has entered, by device and inode, so that links
// back to a directory above (or two links to one directory) are walked once.
class VisitedDirectories
{
public:
    // True the first time the directory at path is seen; false when it was
    // seen before or its status cannot be read.
    bool firstVisit(const std::string& path);

private:
    std::set<std::pair<unsigned long long, unsigned long long>> seen_;
};
