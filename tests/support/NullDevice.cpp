#include "support/NullDevice.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

std::string nullDevice(const std::string& path)
{
    if (geteuid() != 0) {
        return "/dev/null";
    }
    struct stat system;
    EXPECT_EQ(stat("/dev/null", &system), 0);
    EXPECT_EQ(mknod(path.c_str(), S_IFCHR | 0666, system.st_rdev), 0) << path;
    return path;
}
