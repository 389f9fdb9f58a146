#include "foundation/RegularFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include <SDL.h>

#include "support/Deadline.h"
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
    Deadline deadline("RegularFile of a FIFO, a device, a folder and links");
    for (const Case& c : cases) {
        RegularFile f(c.name);
        EXPECT_EQ(f.exists(), c.exists) << c.name;
        EXPECT_EQ(f.isRegular(), c.regular) << c.name;
        EXPECT_EQ(f.readable(), c.readable) << c.name;
        EXPECT_EQ(f.error(), c.error) << c.name;
        EXPECT_EQ(f.hidden(), std::string(c.name) == "loop") << c.name;
    }
}

// What is read is the file that was checked, whatever takes its name
// later, through one descriptor that blocks as a file's should and does
// not outlive an exec, nor does SDL's copy of it; a moved file takes it
// along.
TEST(RegularFile, ReadsTheFileItCheckedThroughItsDescriptor)
{
    TempDir dir(true);
    dir.write("file.txt", "checked");
    RegularFile file("file.txt");
    ASSERT_TRUE(file.readable());
    dir.write("other.txt", "swapped in");
    ASSERT_EQ(rename("other.txt", "file.txt"), 0);

    EXPECT_EQ(file.size(), 7);
    const int flags = fcntl(file.descriptor(), F_GETFL);
    EXPECT_EQ(flags & O_NONBLOCK, 0);
    EXPECT_EQ(flags & O_ACCMODE, O_RDONLY);
    EXPECT_NE(fcntl(file.descriptor(), F_GETFD) & FD_CLOEXEC, 0);

    RegularFile moved(std::move(file));
    EXPECT_FALSE(file.readable());
    EXPECT_FALSE(file.stream().good());
    std::string text;
    std::getline(moved.stream(), text);
    EXPECT_EQ(text, "checked");

    // From the start again, for SDL, and closed with it.
    SDL_RWops* rw = moved.rwops();
    ASSERT_NE(rw, nullptr);
    const int copy = fileno(rw->hidden.stdio.fp);
    EXPECT_NE(copy, moved.descriptor());
    EXPECT_NE(fcntl(copy, F_GETFD) & FD_CLOEXEC, 0);
    char bytes[16] = {};
    EXPECT_EQ(SDL_RWread(rw, bytes, 1, sizeof(bytes)), 7);
    EXPECT_EQ(std::string(bytes), "checked");
    SDL_RWclose(rw);
    EXPECT_EQ(RegularFile("pipe-less").rwops(), nullptr);
}
