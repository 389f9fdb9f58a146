#include "support/FilePermissionsApply.h"

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

static const int NOBODY = 65534;

FilePermissionsApply::FilePermissionsApply() : dropped_(geteuid() == 0)
{
    if (dropped_) {
        setfsuid(NOBODY);
        // setfsuid reports only the previous value: ask again.
        EXPECT_EQ(setfsuid(static_cast<uid_t>(-1)), NOBODY) << "cannot drop root's file access";
    }
}

FilePermissionsApply::~FilePermissionsApply()
{
    if (dropped_) {
        setfsuid(0);
    }
}

std::string folderOpenToThePlayer()
{
    const char* tmp = getenv("TMPDIR");
    for (const char* folder : {tmp && *tmp ? tmp : "/tmp", "/tmp", "/var/tmp"}) {
        // Found as the player when every folder to it is searchable, and
        // searchable itself when its "." is found.
        struct stat st;
        FilePermissionsApply player;
        if (stat((std::string(folder) + "/.").c_str(), &st) == 0) {
            return folder;
        }
    }
    return "";
}
