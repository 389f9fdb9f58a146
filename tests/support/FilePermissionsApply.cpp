#include "support/FilePermissionsApply.h"

#include <sys/fsuid.h>
#include <unistd.h>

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
