#include "foundation/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/TempDir.h"

// Only a regular file reached by its name is readable; what is there but
// is no regular file, or cannot be followed, exists but is not; a name
// that leads nowhere does not exist.
TEST(RegularFile, TellsWhatANameIs)
{
    TempDir dir(true);
    dir.write("file.txt", "x");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    ASSERT_EQ(mkdir("folder", 0755), 0);
    ASSERT_EQ(symlink("file.txt", "to-file"), 0);
    ASSERT_EQ(symlink("pipe", "to-pipe"), 0);
    ASSERT_EQ(symlink("nowhere", "dangling"), 0);
    ASSERT_EQ(symlink("loop", "loop"), 0);
    struct Case
    {
        const char* name;
        bool exists;
        bool regular;
        bool readable;
        const char* error;
    } cases[] = {
        {"file.txt", true, true, true, ""},
        {"to-file", true, true, true, ""},
        {"pipe", true, false, false, "not a regular file"},
        {"to-pipe", true, false, false, "not a regular file"},
        {"folder", true, false, false, "not a regular file"},
        {"/dev/null", true, false, false, "not a regular file"},
        {"loop", true, false, false, "Too many levels of symbolic links"},  // hidden
        {"missing", false, false, false, "No such file or directory"},
        {"dangling", false, false, false, "No such file or directory"},
        {"file.txt/below", false, false, false, "Not a directory"},
    };
    for (const Case& c : cases) {
        RegularFile f(c.name);
        EXPECT_EQ(f.exists(), c.exists) << c.name;
        EXPECT_EQ(f.isRegular(), c.regular) << c.name;
        EXPECT_EQ(f.readable(), c.readable) << c.name;
        EXPECT_EQ(f.error(), c.error) << c.name;
        EXPECT_EQ(f.hidden(), std::string(c.name) == "loop") << c.name;
    }
}
