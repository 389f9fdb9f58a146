#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "shell/ProcessState.h"
#include "shell/Video.h"
#include "support/Deadline.h"
#include "support/DescriptorsOn.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/SourceDir.h"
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
        // The failed start leaves no video subsystem, and no descriptor on
        // an icon that was read.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        EXPECT_EQ(descriptorsOn("icon.bmp"), 0);
        ProcessState::reset();
    }
}

// SDL reads the icon through a descriptor of its own, closed once the icon
// is set: at the start and again at the fallback mode's new video
// subsystem (the dummy driver has no OpenGL, so both modes fail).
TEST(VideoIcon, TheIconsFileIsClosedOnceItIsSet)
{
    TempDir dir(true);
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    std::filesystem::copy_file(sourceDir() + "/game/icon.bmp", dir.file("icon.bmp"));
    LogCapture log;
    EXPECT_FALSE(Singleton<Video>::instance()->init());
    EXPECT_FALSE(log.contains("Unable to load Icon")) << log.text();
    EXPECT_TRUE(log.contains("WARNING: Video Mode: going back to 640x480")) << log.text();
    EXPECT_EQ(descriptorsOn("icon.bmp"), 0);
    ProcessState::reset();
    EXPECT_EQ(descriptorsOn("icon.bmp"), 0);
}
