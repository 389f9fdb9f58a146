#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "shell/ProcessState.h"
#include "shell/Video.h"
#include "support/Deadline.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

// An icon that cannot be set ends the display's start with one line, and
// with a second that says why only when something is there that is no
// regular, readable file; no window is needed to get that far.
TEST(VideoIcon, AnIconThatCannotBeSetFailsTheStartWithItsLines)
{
    TempDir dir(true);
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    const std::vector<std::string> start = {
        "INFO: Initializing Video...",
        "INFO: Video: OK",
        "INFO: Setting program icon",
        "*ERROR*: Unable to load Icon",
    };
    struct Case
    {
        const char* what;
        std::function<int()> make;
        const char* why;  // the second line, when there is one
    } cases[] = {
        {"missing", [] { return 0; }, nullptr},
        {"a link to nothing", [] { return symlink("nowhere", "icon.bmp"); }, nullptr},
        {"not an image",
         [&dir] {
             dir.write("icon.bmp", "BM but nothing of a bitmap");
             return 0;
         },
         nullptr},
        {"a FIFO", [] { return mkfifo("icon.bmp", 0600); }, "icon.bmp: not a regular file"},
        {"a folder", [] { return mkdir("icon.bmp", 0755); }, "icon.bmp: not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deadline deadline(std::string("the display's start with an icon that is ") + c.what);
        std::filesystem::remove_all("icon.bmp");
        ASSERT_EQ(c.make(), 0);
        LogCapture log;
        EXPECT_FALSE(Singleton<Video>::instance()->init());
        std::vector<std::string> lines = start;
        if (c.why) {
            lines.push_back(std::string("*ERROR*: ") + c.why);
        }
        EXPECT_EQ(log.lines(), lines);
        ProcessState::reset();
    }
}
