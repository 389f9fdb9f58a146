#include "foundation/ReplaceFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/Deadline.h"
#include "support/FilePermissionsApply.h"
#include "support/NullDevice.h"
#include "support/OpenHook.h"
#include "support/TempDir.h"

namespace {

// name's contents written through a ReplaceFile, in place where allowed.
bool replace(const std::string& name, const std::string& data, bool allowInPlace = true)
{
    ReplaceFile file(name, allowInPlace);
    return file.ready() && file.write(data);
}

// Sets what name itself (a link too) says of when it was last written.
void age(const std::string& name, time_t seconds)
{
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
}

bool unnamedFilesIn(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        close(fd);
    }
    return fd >= 0;
}

}  // namespace

// A writer killed between naming its temporary file and renaming it leaves
// the file for good. The next write of that file removes those of its own
// older than an hour, and nothing else: a younger one may be another
// copy's write in progress, another file's are not its own (one of the same
// length too), and what only looks like one (a link, a folder, another
// pattern) is no leftover.
TEST(ReplaceFile, NextWriteRemovesItsOwnTemporariesOnceAnHourOld)
{
    TempDir dir(true);
    dir.write("precious", "not a temporary");
    age("precious", 7200);
    const auto file = [&dir](const char* n) { dir.write(n, "x"); };
    struct Case
    {
        const char* name;
        std::function<void(const char*)> make;
        time_t age;
        const char* removedBy;  // the write that removes it; null: none
    } cases[] = {
        {".config.txt.Ab3xYz.tmp", file, 7200, "config.txt"},
        {".config.txt.000000.tmp", [&dir](const char* n) { dir.write(n, ""); }, 3700, "config.txt"},
        {".config.txt.Fresh1.tmp", file, 600, nullptr},
        {".config.txt.Ab3xYz.tmp.keep", file, 7200, nullptr},
        {".config.txt.Ab3xY.tmp", file, 7200, nullptr},
        {".config.txt.Ab-xYz.tmp", file, 7200, nullptr},
        {".config.txt.Ab3xYz.abc", file, 7200, nullptr},
        {".config.ini.Ab3xYz.tmp", file, 7200, nullptr},
        {"config.txt.Ab3xYz.tmp", file, 7200, nullptr},
        {"xconfig.txt.Ab3xYz.tmp", file, 7200, nullptr},
        {".config.txt.Link00.tmp", [](const char* n) { ASSERT_EQ(symlink("precious", n), 0); },
         7200, nullptr},
        {".config.txt.Fold00.tmp", [](const char* n) { ASSERT_EQ(mkdir(n, 0755), 0); }, 7200,
         nullptr},
        {".savegame1.Ab3xYz.tmp", file, 7200, "savegame1"},
        {".savegame2.Ab3xYz.tmp", file, 7200, nullptr},
        {".savegame10.Ab3xYz.tmp", file, 7200, nullptr},
    };
    for (const Case& c : cases) {
        c.make(c.name);
        age(c.name, c.age);
    }
    std::vector<std::string> written;
    for (const char* target : {"config.txt", "savegame1"}) {
        SCOPED_TRACE(std::string("after writing ") + target);
        ASSERT_TRUE(replace(target, "new"));
        EXPECT_EQ(dir.read(target), "new");
        written.push_back(target);
        for (const Case& c : cases) {
            const bool removed = c.removedBy != nullptr && std::find(written.begin(), written.end(),
                                                                     c.removedBy) != written.end();
            struct stat st;
            EXPECT_EQ(lstat(c.name, &st) != 0, removed) << c.name;
        }
    }
    EXPECT_EQ(dir.read("precious"), "not a temporary");

    // Beside a file reached through a link: the followed file's, in its folder.
    dir.write("real/target.txt", "old");
    ASSERT_EQ(symlink("real/target.txt", "link.txt"), 0);
    dir.write("real/.target.txt.Ab3xYz.tmp", "killed");
    age("real/.target.txt.Ab3xYz.tmp", 7200);
    ASSERT_TRUE(replace("link.txt", "new"));
    EXPECT_EQ(dir.list("real"), std::vector<std::string>{"target.txt"});
}

// The temporary file is an unnamed one where the folder makes them: no
// name is made for it until it is whole. Else a hidden name of its own,
// tried again when another writer has it, whose file stays theirs.
TEST(ReplaceFile, TemporaryIsUnnamedWhereItCanBeElseHiddenAndUnique)
{
    TempDir dir(true);
    const std::regex hidden(R"(\.slot\.[A-Za-z0-9]{6}\.tmp)");
    struct Refusal
    {
        ~Refusal() { OpenHook::refuseUnnamedFiles = false; }
    } refusal;
    struct Case
    {
        const char* what;
        bool unnamed;
        int clashes;
        size_t named;  // temporary names opened to be made
    } cases[] = {
        {"unnamed", true, 0, 0},
        {"named", false, 0, 1},
        {"named, after another writer's", false, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.unnamed && !unnamedFilesIn(".")) {
            continue;  // this file system makes none: the named rows show the rest
        }
        for (const std::string& name : dir.list()) {
            std::filesystem::remove_all(name);
        }
        dir.write("slot", "old");
        OpenHook::refuseUnnamedFiles = !c.unnamed;
        OpenHook::unnamedFileOpens = 0;
        OpenHook watch;
        watch.clash(c.clashes);
        const bool written = replace("slot", c.what, false);
        const std::vector<std::string> created = watch.created();
        EXPECT_TRUE(written);
        EXPECT_EQ(dir.read("slot"), c.what);
        EXPECT_GT(OpenHook::unnamedFileOpens, 0);
        ASSERT_EQ(created.size(), c.named);
        for (const std::string& name : created) {
            EXPECT_TRUE(std::regex_match(name, hidden)) << name;
        }
        std::vector<std::string> left = {"slot"};
        if (c.clashes > 0) {
            EXPECT_NE(created[0], created[1]);
            EXPECT_EQ(dir.read(created[0]), "another writer's");
            left.insert(left.begin(), created[0]);
        }
        EXPECT_EQ(dir.list(), left);
    }
}

// A link to nothing is written as a missing file is: through a temporary
// file beside the link's target, renamed onto it once whole, so the link
// stays a link. Each link of a chain is read from its own folder. A link
// loop is refused before anything is written.
TEST(ReplaceFile, LinkToNothingGetsItsTargetThroughATemporaryFile)
{
    TempDir dir(true);
    struct Refusal
    {
        ~Refusal() { OpenHook::refuseUnnamedFiles = false; }
    } refusal;
    ASSERT_EQ(mkdir("real", 0755), 0);
    ASSERT_EQ(mkdir("hops", 0755), 0);
    ASSERT_EQ(symlink("real/game", "slot"), 0);
    ASSERT_EQ(symlink("hops/hop", "chain"), 0);
    ASSERT_EQ(symlink("../real/far", "hops/hop"), 0);
    struct Case
    {
        const char* link;
        const char* target;
        bool unnamed;
    } cases[] = {
        {"slot", "real/game", true},
        {"slot", "real/game", false},
        {"chain", "real/far", true},
        {"chain", "real/far", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + (c.unnamed ? ", unnamed" : ", named"));
        if (c.unnamed && !unnamedFilesIn("real")) {
            continue;  // this file system makes none: the named rows show the rest
        }
        for (const std::string& name : dir.list("real")) {
            std::filesystem::remove("real/" + name);
        }
        OpenHook::refuseUnnamedFiles = !c.unnamed;
        OpenHook::unnamedFileOpens = 0;
        OpenHook watch;
        const std::string data = std::string("whole, ") + c.target;
        EXPECT_TRUE(replace(c.link, data, false));
        const std::vector<std::string> created = watch.created();
        EXPECT_EQ(dir.read(c.target), data);
        struct stat st;
        ASSERT_EQ(lstat(c.link, &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_GT(OpenHook::unnamedFileOpens, 0);
        // Nothing opened to be made but this writer's hidden temporary file.
        ASSERT_EQ(created.size(), c.unnamed ? 0u : 1u);
        for (const std::string& name : created) {
            const std::string file = std::filesystem::path(c.target).filename().string();
            EXPECT_TRUE(std::regex_match(
                name, std::regex(R"((.*/)?real/\.)" + file + R"(\.[A-Za-z0-9]{6}\.tmp)")))
                << name;
        }
        EXPECT_EQ(dir.list("real"),
                  std::vector<std::string>{std::filesystem::path(c.target).filename().string()});
    }

    ASSERT_EQ(symlink("loop", "loop"), 0);
    ReplaceFile loop("loop");
    EXPECT_FALSE(loop.ready());
    EXPECT_EQ(loop.error(), "loop: Too many levels of symbolic links");
}

// A folder that takes no new file (closed to the player, who may write the
// file itself): the new contents go over the old ones, and exactly them,
// whatever the two lengths; or, when the caller forbids it, nothing is
// written and the folder is named.
TEST(ReplaceFile, FileInAFolderThatTakesNoNewFileIsWrittenInPlaceOrKept)
{
    TempDir dir(true, folderOpenToThePlayer());
    if (dir.path().empty()) {
        GTEST_SKIP() << "no temporary folder here that the player can reach";
    }
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    dir.write("shut/file", "");
    ASSERT_EQ(chmod("shut/file", 0666), 0);
    ASSERT_EQ(chmod("shut", 0555), 0);
    const std::string folder = std::filesystem::canonical("shut").string();
    struct Case
    {
        const char* what;
        std::string old;
        std::string data;
    } cases[] = {
        {"longer", "0123456789", "abcdefghijklmnopqrst"},
        {"as long", "0123456789", "abcdefghij"},
        {"one byte shorter", "0123456789", "abcdefghi"},
        {"much shorter", "0123456789", "ab"},
        {"empty", "0123456789", ""},
        {"into an empty file", "", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("shut/file", c.old);
        FilePermissionsApply player;
        EXPECT_TRUE(replace("shut/file", c.data));
        EXPECT_EQ(dir.read("shut/file"), c.data);
    }
    dir.write("shut/file", "old");
    {
        FilePermissionsApply player;
        ReplaceFile file("shut/file", false);
        EXPECT_FALSE(file.ready());
        EXPECT_FALSE(file.write("new"));
        EXPECT_EQ(file.refusingFolder(), folder);
        EXPECT_EQ(file.reason(), "Permission denied");
    }
    EXPECT_EQ(dir.read("shut/file"), "old");
    EXPECT_EQ(dir.list("shut"), std::vector<std::string>{"file"});
    ASSERT_EQ(chmod("shut", 0755), 0);
}

// A FIFO is written in place, not replaced: with nobody reading it nothing
// is written and nothing waits; with a reader that takes its bytes slowly,
// more than the pipe holds, the writer waits for it and every byte arrives
// in order. A device takes its bytes where it is.
TEST(ReplaceFile, FifoIsWrittenInPlaceAtTheReadersPace)
{
    TempDir dir(true);
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    {
        Deadline deadline("ReplaceFile of a FIFO nobody reads");
        ReplaceFile file("pipe");
        EXPECT_FALSE(file.ready());
        EXPECT_EQ(file.error(), "pipe: No such device or address");
    }

    std::string data(300 * 1024, '\0');
    for (size_t i = 0; i < data.size(); i++) {
        data[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
    }
    // Opened for writing too, so that it never sees an end between the
    // writer's check and its write.
    const int reader = open("pipe", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::string received;
    std::thread drain([reader, &received, &data] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        char chunk[4096];
        while (received.size() < data.size() && std::chrono::steady_clock::now() < end) {
            struct pollfd p = {reader, POLLIN, 0};
            if (poll(&p, 1, 50) == 1) {
                const ssize_t n = read(reader, chunk, sizeof(chunk));
                if (n > 0) {
                    received.append(chunk, static_cast<size_t>(n));
                }
                // Slower than the writer, so the pipe stays full.
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        }
    });
    bool written = false;
    {
        Deadline deadline("ReplaceFile of a FIFO read slowly");
        ReplaceFile file("pipe");
        written = file.ready() && file.write(data);
    }
    drain.join();
    char extra;
    EXPECT_EQ(read(reader, &extra, 1), -1) << "more bytes than were written";
    close(reader);
    EXPECT_TRUE(written);
    EXPECT_EQ(received.size(), data.size());
    EXPECT_TRUE(received == data) << "the bytes arrived changed";
    struct stat st;
    ASSERT_EQ(lstat("pipe", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(dir.list(), std::vector<std::string>{"pipe"});

    const std::string null = nullDevice(dir.file("null"));
    {
        Deadline deadline("ReplaceFile of a device like /dev/null");
        EXPECT_TRUE(replace(null, data));
    }
    ASSERT_EQ(lstat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}
