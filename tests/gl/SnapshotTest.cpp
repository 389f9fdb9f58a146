/*
 * Checks that Video::takeSnapshot writes the window to a PNG that is upright, has no alpha channel
 * and has unpadded rows, and that it numbers its files. openPattern sets the size through Config,
 * opens the window and paints a known pattern. lastSnapshot takes the file name from the captured
 * log, and readPng decodes that file into a Picture so single pixels can be compared.
 */
#include <string>
#include <vector>

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "shell/ProcessState.h"
#include "shell/Video.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// A window of the given size with red in its top half and blue below.
static Video* openPattern(int w, int h)
{
    // The size goes through the configuration before setVideoMode reads it, and
    // allowAnyAspectRatio keeps 488 as the height instead of a value derived from the width.
    Singleton<Config>::instance()->updateKeyword("width", std::to_string(w));
    Singleton<Config>::instance()->updateKeyword("height", std::to_string(h));
    Singleton<Config>::instance()->updateKeyword("allowAnyAspectRatio", "1");
    Video* v = Singleton<Video>::instance();
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    EXPECT_TRUE(v->setVideoMode());
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom, so this clears the lower h/2 rows to blue; for h = 488
    // that is rows 0 to 243.
    glScissor(0, 0, w, h / 2);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The top gets h - h/2 rows, so an odd height still has every row cleared.
    glScissor(0, h / 2, w, h - h / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // A green mark in the top left corner pins the orientation down.
    glEnable(GL_SCISSOR_TEST);
    // Window row h - 1 is the top row, so this marks the top-left pixel, which an upright file
    // holds at p.at(0, 0).
    glScissor(0, h - 1, 1, 1);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    return v;
}

// The snapshot named in the newest "Writing snapshot: " line of the log.
static std::string lastSnapshot(const LogCapture& log)
{
    std::string text = log.text();
    const std::string tag = "Writing snapshot: ";
    // rfind picks the newest line when the log holds several snapshots.
    size_t at = text.rfind(tag);
    if (at == std::string::npos) {
        return "";
    }
    // With no newline after the name, end is npos and substr stops at the end of the text.
    size_t end = text.find('\n', at);
    return text.substr(at + tag.size(), end - at - tag.size());
}

struct Picture
{
    int width = 0;
    int height = 0;
    bool alpha = true;
    // Three bytes per pixel with no row padding, because png_image_finish_read is given a row
    // stride of 0.
    std::vector<unsigned char> rgb;  // top row first
    const unsigned char* at(int x, int y) const
    {
        // For example, width 650 with x = 649 and y = 1 gives (650 + 649) * 3 = 3897.
        return &rgb[(static_cast<size_t>(y) * width + x) * 3];
    }
};

static bool readPng(const std::string& file, Picture& out)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // Taken from the file's own format before the next line replaces it, so the test can check
    // that the snapshot was saved without alpha.
    out.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // libpng converts any stored format to 8-bit RGB, and PNG_IMAGE_SIZE then sizes the buffer for
    // RGB.
    image.format = PNG_FORMAT_RGB;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    bool ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

class SnapshotTest : public ::testing::Test
{
protected:
    SnapshotTest() : dir(true) {}
    ~SnapshotTest() override { ProcessState::reset(); }
    TempDir dir;
};

TEST_F(SnapshotTest, FileShowsTheWindowUprightInRgb)
{
    // 650 pixels of three bytes are not a multiple of 4 bytes per row.
    for (int w : {650, 640}) {
        int h = 488;
        openPattern(w, h);
        LogCapture log;
        Singleton<Video>::instance()->takeSnapshot();
        std::string name = lastSnapshot(log);
        ASSERT_FALSE(name.empty());
        Picture p;
        ASSERT_TRUE(readPng(dir.file(name), p)) << name;
        EXPECT_EQ(p.width, w);
        EXPECT_EQ(p.height, h);
        EXPECT_FALSE(p.alpha);
        // Green at the file's first pixel shows that the rows were not written bottom-up.
        const unsigned char* mark = p.at(0, 0);
        EXPECT_EQ(mark[0], 0);
        EXPECT_EQ(mark[1], 255);
        const unsigned char* top = p.at(w - 1, 1);
        EXPECT_EQ(top[0], 255);
        EXPECT_EQ(top[2], 0);
        const unsigned char* bottom = p.at(w / 2, h - 1);
        EXPECT_EQ(bottom[0], 0);
        EXPECT_EQ(bottom[2], 255);
        // The window is closed before the loop reopens it at the next width.
        ProcessState::reset();
    }
}

TEST_F(SnapshotTest, NumbersCountUpWithinTheRunAndFailuresUseThemUp)
{
    openPattern(320, 240);
    LogCapture log;
    Singleton<Video>::instance()->takeSnapshot();
    std::string first = lastSnapshot(log);
    ASSERT_EQ(first.size(), std::string("snap00.png").size());
    // The name is expected to match the shape "snap00.png", with the number in the two characters
    // after "snap".
    int n = std::stoi(first.substr(4, 2));

    // An unwritable name: a directory stands in the way.
    char blocked[32];
    snprintf(blocked, sizeof(blocked), "snap%02d.png", n + 1);
    // A file under snapNN.png turns that name into a directory, so the next snapshot cannot be
    // written there.
    dir.write(std::string(blocked) + "/x", "");
    Singleton<Video>::instance()->takeSnapshot();
    EXPECT_TRUE(log.contains("*ERROR*: Failed to save snapshot."));

    Singleton<Video>::instance()->takeSnapshot();
    char third[32];
    snprintf(third, sizeof(third), "snap%02d.png", n + 2);
    // The failed attempt still used up n + 1, so the next snapshot takes n + 2.
    EXPECT_EQ(lastSnapshot(log), third);
    EXPECT_TRUE(dir.exists(third));
}
