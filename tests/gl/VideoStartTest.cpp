#include "shell/Video.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include "foundation/Config.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Value.h"
#include "render/GLBitmapCollection.h"
#include "render/GLBitmapFont.h"
#include "render/GLTexture.h"
#include "shell/ProcessState.h"
#include "support/LogCapture.h"
#include "support/ScreenSize.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

// The files the display loads at its start.
static const char* const START_FILES[] = {
    "bitmaps/arial-small.font", "bitmaps/arial-small.data", "bitmaps/vipnaUpper.font",
    "bitmaps/vipnaUpper.data",  "bitmaps/gameover.font",    "bitmaps/gameover.data",
    "bitmaps/board.png",        "bitmaps/board.data",       "bitmaps/titleA.png",
    "bitmaps/titleB.png",
};

static std::string slurp(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A working directory with the icon and a data directory holding the
// game's own start files, less the one left out.
class VideoStartTest : public ::testing::Test
{
protected:
    VideoStartTest() : dir(true) {}
    ~VideoStartTest() override { ProcessState::reset(); }

    void prepare(const std::string& leftOut = "")
    {
        std::string game = sourceDir() + "/game/";
        dir.write("icon.bmp", slurp(game + "icon.bmp"));
        for (const char* f : START_FILES) {
            std::string target = std::string("data/") + f;
            if (leftOut != f) {
                dir.write(target, slurp(game + "data/" + f));
            } else {
                std::remove(dir.file(target).c_str());
            }
        }
        Singleton<ResourceManager>::instance()->addResourceDirectory("data");
    }

    TempDir dir;
};

TEST_F(VideoStartTest, StartsWithTheGameData)
{
    prepare();
    Singleton<Config>::instance()->updateKeyword("maxFPS", "-5");
    Singleton<Config>::instance()->updateKeyword("width", "640");
    Singleton<Config>::instance()->updateKeyword("height", "480");
    LogCapture log;
    Video* v = Singleton<Video>::instance();
    ASSERT_TRUE(v->init()) << log.text();
    EXPECT_NE(v->smallFont, nullptr);
    EXPECT_NE(v->scoreFont, nullptr);
    EXPECT_NE(v->gameOverFont, nullptr);
    EXPECT_NE(v->board, nullptr);
    ASSERT_NE(v->titleA, nullptr);
    ASSERT_NE(v->titleB, nullptr);
    for (const char* line :
         {"INFO: Initializing Video...", "INFO: Video: OK", "INFO: OpenGL info follows...",
          "INFO:   Vendor  : ", "INFO:   Renderer: ", "INFO:   Version : ",
          "WARNING: *** Using MESA software rendering."}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    // A negative limit is no limit, with a warning.
    EXPECT_EQ(v->maxFPS, 0);
    EXPECT_TRUE(log.contains("WARNING: Video: maxFPS -5 is negative"));
    EXPECT_FALSE(log.contains("Restricting FPS"));
    EXPECT_EQ(SDL_ShowCursor(-1), 0);
    EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), SDL_GRAB_ON);

    // A mode change rebuilds the textures under new names in the new window.
    Singleton<Config>::instance()->updateKeyword("width", "800");
    Singleton<Config>::instance()->updateKeyword("height", "600");
    v->updateSettings();
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
    EXPECT_NE(v->titleA->id, 0u);
    EXPECT_EQ(glIsTexture(v->titleA->id), GL_TRUE);
    EXPECT_TRUE(v->update());
}

TEST_F(VideoStartTest, MissingOrBrokenStartFileFailsWithItsLine)
{
    struct Case
    {
        const char* leftOut;
        const char* broken;
        const char* line;
    };
    const Case cases[] = {
        {"bitmaps/arial-small.font", nullptr, "*ERROR*: Unable to get font... (arial-small)"},
        {"bitmaps/vipnaUpper.data", nullptr, "*ERROR*: Unable to get font... (vipnaUpper)"},
        {"bitmaps/gameover.font", nullptr, "*ERROR*: Unable to get font... (gameover)"},
        {"bitmaps/board.png", nullptr, "*ERROR*: Unable to load QuibbetBoard"},
        {"bitmaps/titleB.png", nullptr, "bitmaps/titleB.png not found."},
        {"", "bitmaps/titleA.png", "*ERROR*: Failed to load image: [bitmaps/titleA.png]"},
    };
    for (const Case& c : cases) {
        prepare(c.leftOut);
        if (c.broken) {
            dir.write(std::string("data/") + c.broken, "\x89PNG\r\n\x1a\n but nothing more");
        }
        LogCapture log;
        EXPECT_FALSE(Singleton<Video>::instance()->init()) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line << "\n" << log.text();
        // Every failure leaves no video subsystem and no window to draw on.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << c.line;
        Singleton<Video>::instance()->takeSnapshot();
        EXPECT_TRUE(log.contains("*ERROR*: Failed to save snapshot.\n")) << c.line;
        ProcessState::reset();  // and the shut-down is clean
    }
}

// Refuses full-screen modes and those of one width, as a driver or screen
// that is no longer there would.
static int refusedWidth = 0;
static SDL_Surface* refusingSetter(int w, int h, int bpp, uint32_t flags)
{
    if ((flags & SDL_FULLSCREEN) || w == refusedWidth) {
        SDL_SetError("refused by the test");
        return nullptr;
    }
    return SDL_SetVideoMode(w, h, bpp, flags);
}

// A configured mode that no longer opens does not end every start from
// then on: the start falls back to the default mode once, and the
// configuration then asks for the mode that opened, so that the next start
// opens it at once. When the default mode fails too, the start fails.
TEST_F(VideoStartTest, AModeThatDoesNotOpenFallsBackToTheDefaultOnce)
{
    struct SetterBack
    {
        ~SetterBack() { Video::modeSetter = &SDL_SetVideoMode; }
    } setterBack;
    Video::modeSetter = &refusingSetter;
    for (int refused : {1400, 640}) {
        SCOPED_TRACE(refused);
        refusedWidth = refused;
        prepare();
        Config* config = Singleton<Config>::instance();
        config->updateKeyword("width", "1400");
        config->updateKeyword("height", "1050");
        config->updateKeyword("fullscreen", "1");
        LogCapture log;
        const bool fallsBack = refused != 640;
        ASSERT_EQ(Singleton<Video>::instance()->init(), fallsBack) << log.text();
        EXPECT_TRUE(log.contains("*ERROR*: Video Mode: failed #refused by the test"));
        EXPECT_TRUE(log.contains("WARNING: Video Mode: going back to 640x480"));
        if (fallsBack) {
            EXPECT_EQ(1, occurrences(log.text(), "Video Mode: failed"));
            EXPECT_EQ(SDL_GetVideoSurface()->w, 640);
            EXPECT_EQ(SDL_GetVideoSurface()->h, 480);
            EXPECT_EQ(config->persistent.size(), 3u);
            EXPECT_EQ(findHash(std::string("width"), config->persistent)->i, 640);
            EXPECT_EQ(findHash(std::string("height"), config->persistent)->i, 480);
            EXPECT_FALSE(findHash(std::string("fullscreen"), config->persistent)->b);
        } else {
            EXPECT_EQ(2, occurrences(log.text(), "Video Mode: failed"));
            EXPECT_EQ(findHash(std::string("width"), config->persistent)->text, "1400");
            // As every failed start: no video subsystem and no window.
            EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
            Singleton<Video>::instance()->takeSnapshot();
            EXPECT_TRUE(log.contains("*ERROR*: Failed to save snapshot.\n")) << log.text();
        }
        ProcessState::reset();
    }
}

// A window far larger than the screen (its size asked of the X server)
// is a failed mode at the start as well, and the start falls back to the
// default mode; one a little larger than the screen opens.
TEST_F(VideoStartTest, AWindowFarLargerThanTheScreenFallsBackToTheDefault)
{
    const ScreenSize screen = screenSize();
    ASSERT_GT(screen.width, 0) << "no X server answered";
    struct Case
    {
        int w, h;
        int openW, openH;
        bool fails;
    };
    const Case cases[] = {
        {10 * screen.width, 10 * screen.height, 640, 480, true},
        {screen.width * 5 / 4, screen.height * 5 / 4, screen.width * 5 / 4, screen.height * 5 / 4,
         false},
    };
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        SCOPED_TRACE(size);
        prepare();
        Config* config = Singleton<Config>::instance();
        config->updateTransitoryKeyword("width", std::to_string(c.w));
        config->updateTransitoryKeyword("height", std::to_string(c.h));
        config->updateTransitoryKeyword("allowAnyAspectRatio", "1");  // the screen's own
        LogCapture log;
        ASSERT_TRUE(Singleton<Video>::instance()->init()) << log.text();
        EXPECT_EQ(log.contains("*ERROR*: Video Mode: failed #" + size +
                               " is more than twice the size of the screen (" +
                               std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                               ")\n"),
                  c.fails)
            << log.text();
        EXPECT_EQ(log.contains("WARNING: Video Mode: going back to 640x480"), c.fails);
        EXPECT_EQ(SDL_GetVideoSurface()->w, c.openW);
        EXPECT_EQ(SDL_GetVideoSurface()->h, c.openH);
        ProcessState::reset();
    }
}

// The two titles, a board sprite and a line of the small font drawn in the
// overlay's view, read back from the window.
static std::vector<uint8_t> drawTextures(Video* v)
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Video::overlayView();
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    for (int i = 0; i < 2; i++) {
        (i == 0 ? v->titleA : v->titleB)->bind();
        const float x = 500.0f * static_cast<float>(i);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 1);
        glVertex2f(x, 0);
        glTexCoord2f(1, 1);
        glVertex2f(x + 500, 0);
        glTexCoord2f(1, 0);
        glVertex2f(x + 500, 375);
        glTexCoord2f(0, 0);
        glVertex2f(x, 375);
        glEnd();
    }
    v->board->texture->bind();
    v->board->Draw(0u, 100, 450, 1, 1, 0);
    glDisable(GL_TEXTURE_2D);
    v->smallFont->DrawString("DRAV 42", 600, 600, 3, 3);
    std::vector<uint8_t> pixels(static_cast<size_t>(v->width * v->height * 4));
    glReadPixels(0, 0, v->width, v->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// A mode change that fails (a window far larger than the screen) goes
// back to the mode that was open, in a new window whose context has every
// texture uploaded again: the same frame draws the same pixels.
TEST_F(VideoStartTest, AFailedModeChangeDrawsAsBefore)
{
    prepare();
    Config* config = Singleton<Config>::instance();
    config->updateKeyword("width", "640");
    config->updateKeyword("height", "480");
    Video* v = Singleton<Video>::instance();
    ASSERT_TRUE(v->init());
    const std::vector<uint8_t> before = drawTextures(v);

    config->updateKeyword("width", "16000");
    config->updateKeyword("height", "12000");
    LogCapture log;
    v->updateSettings();
    EXPECT_TRUE(log.contains("*ERROR*: Video Mode: failed #16000x12000 is more than twice"))
        << log.text();
    EXPECT_TRUE(log.contains("WARNING: Video Mode: going back to 640x480"));
    ASSERT_EQ(SDL_GetVideoSurface()->w, 640);
    const std::vector<uint8_t> after = drawTextures(v);
    EXPECT_TRUE(after == before) << "the frame after the failed change differs";
}
