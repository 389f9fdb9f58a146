#include "shell/Video.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/Value.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "support/LogCapture.h"
#include "support/ScreenSize.h"
#include "support/TempDir.h"

// The display object on its own, in an empty working directory, with a
// fresh configuration; the window and SDL are gone afterwards, the
// process reset.
class VideoModeTest : public ::testing::Test
{
protected:
    VideoModeTest() : dir(true) {}
    ~VideoModeTest() override
    {
        ProcessState::reset();
        Video::modeSetter = &SDL_SetVideoMode;
    }

    Video* openVideo()
    {
        Video* v = Singleton<Video>::instance();
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        return v;
    }

    Config* config() { return Singleton<Config>::instance(); }

    static int windowWidth() { return SDL_GetVideoSurface() ? SDL_GetVideoSurface()->w : 0; }
    static int windowHeight() { return SDL_GetVideoSurface() ? SDL_GetVideoSurface()->h : 0; }

    TempDir dir;
};

TEST_F(VideoModeTest, FourToThreeRule)
{
    struct Case
    {
        int w, h;
        bool anyAspect;
        int windowH;
        int warnings;
    };
    const Case cases[] = {
        {800, 600, false, 600, 0},   {1024, 768, false, 768, 0},  {1280, 1024, false, 960, 2},
        {1366, 768, false, 1024, 2}, {1280, 1024, true, 1024, 0},
    };
    for (const Case& c : cases) {
        Video* v = openVideo();
        config()->updateKeyword("width", std::to_string(c.w));
        config()->updateKeyword("height", std::to_string(c.h));
        if (c.anyAspect) {
            config()->updateKeyword("allowAnyAspectRatio", "true");
        }
        LogCapture log;
        ASSERT_TRUE(v->setVideoMode()) << c.w << "x" << c.h;
        EXPECT_EQ(windowWidth(), c.w);
        EXPECT_EQ(windowHeight(), c.windowH);
        EXPECT_EQ(v->height, c.windowH);
        std::string text = log.text();
        bool warned =
            text.find("WARNING: Adjusting height to be 3/4 of width (" + std::to_string(c.h) +
                      " -> " + std::to_string(c.windowH) + ").") != std::string::npos;
        bool hinted = text.find(
                          "WARNING: To allow any aspect ratio set allowAnyAspectRatio to true in "
                          "config file.") != std::string::npos;
        EXPECT_EQ(warned + hinted, c.warnings) << c.w << "x" << c.h << "\n" << text;
        EXPECT_NE(text.find("Video Mode: OK (" + std::to_string(c.w) + "x" +
                            std::to_string(c.windowH) + "x"),
                  std::string::npos);
        // The next settings poll sees no difference.
        int h = 0;
        config()->getInteger("height", h);
        EXPECT_EQ(h, c.windowH);
        ProcessState::reset();
    }
}

TEST_F(VideoModeTest, MissingSizeGivesDefaultWindowKnownForThisRunOnly)
{
    Video* v = openVideo();
    ASSERT_TRUE(v->setVideoMode());
    EXPECT_EQ(windowWidth(), 640);
    EXPECT_EQ(windowHeight(), 480);
    const char* caption = nullptr;
    const char* icon = nullptr;
    SDL_WM_GetCaption(const_cast<char**>(&caption), const_cast<char**>(&icon));
    EXPECT_STREQ(caption, "Kelvaroth");
    EXPECT_STREQ(icon, "Drav");

    int w = 0;
    EXPECT_TRUE(config()->getInteger("width", w));
    EXPECT_EQ(w, 640);
    config()->saveToFile(true);
    std::string saved = dir.read("config.txt");
    EXPECT_EQ(saved.find("width"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("height"), std::string::npos) << saved;
}

TEST_F(VideoModeTest, BadSizesFailCleanly)
{
    Video* v = openVideo();
    config()->updateKeyword("width", "100000");
    config()->updateKeyword("allowAnyAspectRatio", "1");
    LogCapture log;
    EXPECT_FALSE(v->setVideoMode());
    EXPECT_TRUE(log.contains("*ERROR*: Video Mode: failed #"));
    EXPECT_TRUE(v->update());  // no window: nothing drawn
}

TEST_F(VideoModeTest, NoIconFailsTheStart)
{
    LogCapture log;
    EXPECT_FALSE(Singleton<Video>::instance()->init());
    EXPECT_TRUE(log.contains("INFO: Setting program icon"));
    EXPECT_TRUE(log.contains("*ERROR*: Unable to load Icon"));
    EXPECT_EQ(SDL_GetVideoSurface(), nullptr);
}

// Fails every mode change after the first window, or only those of one size.
static int failWidth = -1;
static int modeCalls = 0;
static SDL_Surface* failingSetter(int w, int h, int bpp, uint32_t flags)
{
    modeCalls++;
    if (failWidth == 0 || w == failWidth) {
        SDL_SetError("refused by the test");
        return nullptr;
    }
    return SDL_SetVideoMode(w, h, bpp, flags);
}

// Sizes no window can have, as a configuration file may hold them: the
// 4:3 height is worked out without overflow, and the refused mode is a
// logged failure.
TEST_F(VideoModeTest, SizesBeyondAnyWindowAreALoggedFailure)
{
    struct Case
    {
        const char* w;
        const char* h;
        int askedH;
    };
    const Case cases[] = {
        {"2147483647", "480", 1610612735}, {"1431655764", "1073741823", 1073741823},  // 4:3 already
    };
    for (const Case& c : cases) {
        Video* v = openVideo();
        Video::modeSetter = &failingSetter;
        failWidth = 0;
        config()->updateKeyword("width", c.w);
        config()->updateKeyword("height", c.h);
        LogCapture log;
        EXPECT_FALSE(v->setVideoMode()) << c.w << "x" << c.h;
        EXPECT_EQ(v->height, c.askedH) << c.w << "x" << c.h;
        EXPECT_TRUE(log.contains(std::string("*ERROR*: Video Mode: failed #") + c.w + "x" +
                                 std::to_string(c.askedH) + " is more than twice the size"))
            << log.text();
        ProcessState::reset();
        Video::modeSetter = &SDL_SetVideoMode;
    }
}

// No screen needs a window more than twice its size (the screen's size
// asked of the X server): a larger one is a logged failure that never
// reaches SDL, while one a little larger than the screen opens. Once a
// context exists, a side above its viewport's limit is refused for that
// reason.
TEST_F(VideoModeTest, WindowsFarLargerThanTheScreenAreALoggedFailure)
{
    const ScreenSize screen = screenSize();
    ASSERT_GT(screen.width, 0) << "no X server answered";
    const int sw = screen.width;
    const int sh = screen.height;
    const std::string onScreen = " is more than twice the size of the screen (" +
                                 std::to_string(sw) + "x" + std::to_string(sh) + ")\n";
    struct Case
    {
        int w, h;
        bool opens;
    };
    const Case cases[] = {
        {sw * 5 / 4, sh * 5 / 4, true}, {2 * sw, 2 * sh, true},    {2 * sw + 1, sh, false},
        {sw, 2 * sh + 1, false},        {10 * sw, 10 * sh, false},
    };
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        SCOPED_TRACE(size);
        Video* v = openVideo();
        Video::modeSetter = &failingSetter;
        failWidth = -1;
        modeCalls = 0;
        config()->updateKeyword("width", std::to_string(c.w));
        config()->updateKeyword("height", std::to_string(c.h));
        config()->updateKeyword("allowAnyAspectRatio", "1");
        LogCapture log;
        ASSERT_EQ(v->setVideoMode(), c.opens) << log.text();
        if (c.opens) {
            EXPECT_EQ(windowWidth(), c.w);
            EXPECT_EQ(windowHeight(), c.h);
        } else {
            EXPECT_EQ(modeCalls, 0);
            EXPECT_TRUE(log.contains("*ERROR*: Video Mode: failed #" + size + onScreen))
                << log.text();
        }
        ProcessState::reset();
        Video::modeSetter = &SDL_SetVideoMode;
    }

    Video* v = openVideo();
    config()->updateKeyword("width", "800");
    config()->updateKeyword("height", "600");
    ASSERT_TRUE(v->setVideoMode());
    GLint limit[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limit);
    const std::string w = std::to_string(limit[0] + 1);
    const std::string h = std::to_string(limit[0] * 3 / 4 + 1);
    config()->updateKeyword("width", w);
    config()->updateKeyword("height", h);
    config()->updateKeyword("allowAnyAspectRatio", "1");
    Video::modeSetter = &failingSetter;
    failWidth = -1;
    modeCalls = 0;
    LogCapture log;
    v->updateSettings();
    EXPECT_TRUE(log.contains("*ERROR*: Video Mode: failed #" + w + "x" + h +
                             " is larger than the OpenGL viewport's limit of " +
                             std::to_string(limit[0]) + "x" + std::to_string(limit[1]) + "\n"))
        << log.text();
    EXPECT_EQ(modeCalls, 1);  // the way back only
    EXPECT_EQ(windowWidth(), 800);

    // The screen is the one measured before the first window, not the
    // window that is up: a window larger than the screen does not let the
    // next one grow further.
    config()->updateKeyword("width", std::to_string(sw * 5 / 4));
    config()->updateKeyword("height", std::to_string(sh * 5 / 4));
    v->updateSettings();
    EXPECT_EQ(windowWidth(), sw * 5 / 4);
    const std::string beyond = std::to_string(2 * sw + 4) + "x" + std::to_string(2 * sh + 3);
    config()->updateKeyword("width", std::to_string(2 * sw + 4));
    config()->updateKeyword("height", std::to_string(2 * sh + 3));
    v->updateSettings();
    EXPECT_TRUE(log.contains("*ERROR*: Video Mode: failed #" + beyond + onScreen)) << log.text();
    EXPECT_EQ(windowWidth(), sw * 5 / 4);
}

// Opens only the 800 by 600 window the boundary test goes back to.
static SDL_Surface* onlyTheWayBack(int w, int h, int bpp, uint32_t flags)
{
    if (w != 800 || h != 600) {
        SDL_SetError("refused by the test");
        return nullptr;
    }
    return SDL_SetVideoMode(w, h, bpp, flags);
}

// A side exactly at the OpenGL viewport's limit can be drawn whole: it is
// refused for another reason if at all (the screen, or here the test's
// setter), while a side one over it is refused for the limit.
TEST_F(VideoModeTest, ASideAtTheViewportsLimitIsRefusedOnlyWhenOver)
{
    Video* v = openVideo();
    config()->updateKeyword("width", "800");
    config()->updateKeyword("height", "600");
    config()->updateKeyword("allowAnyAspectRatio", "1");
    ASSERT_TRUE(v->setVideoMode());
    GLint limit[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limit);
    ASSERT_GT(limit[0], 800);
    ASSERT_GT(limit[1], 600);
    Video::modeSetter = &onlyTheWayBack;
    struct Case
    {
        int w, h;
        bool over;
    };
    const Case cases[] = {
        {limit[0], 600, false},
        {limit[0] + 1, 600, true},
        {800, limit[1], false},
        {800, limit[1] + 1, true},
    };
    const std::string viewport = " is larger than the OpenGL viewport's limit of " +
                                 std::to_string(limit[0]) + "x" + std::to_string(limit[1]);
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        SCOPED_TRACE(size);
        config()->updateKeyword("width", std::to_string(c.w));
        config()->updateKeyword("height", std::to_string(c.h));
        LogCapture log;
        v->updateSettings();
        EXPECT_TRUE(log.contains("*ERROR*: Video Mode: failed #")) << log.text();
        EXPECT_EQ(log.contains("*ERROR*: Video Mode: failed #" + size + viewport + "\n"), c.over)
            << log.text();
        EXPECT_EQ(log.contains("viewport"), c.over) << log.text();
        ASSERT_EQ(windowWidth(), 800);
    }
}

// A size that is no positive number counts as unset: the window keeps the
// size it has (640 by 480 at first), that size is known for this run only,
// and the next poll changes nothing. A width whose 4:3 height is 0 opens
// no window at all.
TEST_F(VideoModeTest, SizesThatAreNoPositiveNumberCountAsUnset)
{
    struct Case
    {
        const char* w;
        const char* h;
        bool opens;
        int windowW;
        int windowH;
    };
    const Case cases[] = {
        {"0", "0", true, 640, 480},
        {"-800", "-600", true, 640, 480},
        {"-2147483648", "480", true, 640, 480},
        {"wide", "tall", true, 640, 480},
        {"800", "0", true, 800, 600},  // 480 high, then 4:3
        {"0", "600", true, 640, 480},
        {"1", "5", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.w) + " by " + c.h);
        Video* v = openVideo();
        Video::modeSetter = &failingSetter;
        failWidth = -1;
        modeCalls = 0;
        config()->updateKeyword("width", c.w);
        config()->updateKeyword("height", c.h);
        LogCapture log;
        ASSERT_EQ(v->setVideoMode(), c.opens) << log.text();
        if (c.opens) {
            EXPECT_EQ(windowWidth(), c.windowW);
            EXPECT_EQ(windowHeight(), c.windowH);
            EXPECT_EQ(v->width, c.windowW);
            EXPECT_EQ(v->height, c.windowH);
            EXPECT_TRUE(log.contains("Video Mode: OK (" + std::to_string(c.windowW) + "x" +
                                     std::to_string(c.windowH) + "x"));
            v->updateSettings();
            EXPECT_EQ(modeCalls, 1);
            EXPECT_EQ(findHash(std::string("width"), config()->persistent)->text, c.w);
        } else {
            EXPECT_EQ(modeCalls, 0);
            EXPECT_TRUE(log.contains("*ERROR*: Video Mode: failed #no window of 1x0"))
                << log.text();
        }
        ProcessState::reset();
        Video::modeSetter = &SDL_SetVideoMode;
    }
}

// A failed mode change goes back to the previous window, and the keywords
// that asked for the failed mode then ask for the one that opened, each
// where it was set: a persistent request is saved as the mode that works,
// one for this run only (the command line's) stays transitory and is never
// saved. The new video subsystem repeats held keys and, with text entry
// on, gives character codes again. The failed mode is not tried at every
// poll, but a new request is.
TEST_F(VideoModeTest, FailedModeChangeGoesBackToThePreviousMode)
{
    for (bool transitory : {false, true}) {
        SCOPED_TRACE(transitory ? "transitory request" : "persistent request");
        Video* v = openVideo();
        config()->updateKeyword("width", "800");
        config()->updateKeyword("height", "600");
        ASSERT_TRUE(v->setVideoMode());
        SDL_EnableKeyRepeat(300, 200);
        v->textInput.turnOn();

        Video::modeSetter = &failingSetter;
        failWidth = 1366;
        modeCalls = 0;
        if (transitory) {
            config()->updateTransitoryKeyword("width", "1366");
            config()->updateTransitoryKeyword("height", "768");
        } else {
            config()->updateKeyword("width", "1366");
            config()->updateKeyword("height", "768");
        }
        LogCapture log;
        v->updateSettings();
        EXPECT_TRUE(log.contains("*ERROR*: Video Mode: failed #refused by the test"));
        EXPECT_EQ(modeCalls, 2);
        EXPECT_EQ(windowWidth(), 800);
        EXPECT_EQ(windowHeight(), 600);
        EXPECT_EQ(v->width, 800);
        EXPECT_TRUE(GameState::isAlive);

        int delay = 0;
        int interval = 0;
        SDL_GetKeyRepeat(&delay, &interval);
        EXPECT_EQ(delay, 300);
        EXPECT_EQ(interval, 200);
        EXPECT_EQ(SDL_EnableUNICODE(-1), 1);

        // What the configuration holds, and so what it saves: the mode that
        // opened (and the 3:4 height the attempt stored for itself is gone).
        Value* width = findHash(std::string("width"), config()->persistent);
        Value* height = findHash(std::string("height"), config()->persistent);
        ASSERT_NE(width, nullptr);
        ASSERT_NE(height, nullptr);
        EXPECT_EQ(width->text, "800");
        EXPECT_EQ(height->text, "600");
        Value* tw = findHash(std::string("width"), config()->transitory);
        Value* th = findHash(std::string("height"), config()->transitory);
        EXPECT_EQ(tw ? tw->text : "<none>", transitory ? "800" : "<none>");
        EXPECT_EQ(th ? th->text : "<none>", transitory ? "600" : "<none>");

        v->updateSettings();
        EXPECT_EQ(modeCalls, 2);
        EXPECT_TRUE(v->update());

        config()->updateTransitoryKeyword("width", "1024");
        config()->updateTransitoryKeyword("height", "768");
        v->updateSettings();
        EXPECT_EQ(modeCalls, 3);
        EXPECT_EQ(windowWidth(), 1024);

        v->textInput.turnOff();
        ProcessState::reset();
        Video::modeSetter = &SDL_SetVideoMode;
    }
}

TEST_F(VideoModeTest, ModeChangeWithNoWayBackEndsTheGame)
{
    Video* v = openVideo();
    config()->updateKeyword("width", "800");
    config()->updateKeyword("height", "600");
    ASSERT_TRUE(v->setVideoMode());

    Video::modeSetter = &failingSetter;
    failWidth = 0;
    config()->updateKeyword("width", "1024");
    config()->updateKeyword("height", "768");
    LogCapture log;
    v->updateSettings();
    EXPECT_TRUE(
        log.contains("*ERROR*: Video Mode: unable to restore the previous mode, ending the game."));
    EXPECT_FALSE(GameState::isAlive);
    // No window left: the frame and a snapshot do nothing.
    EXPECT_TRUE(v->update());
    v->takeSnapshot();
}

// Draining the queue after the pointer warp drops motion and keys but keeps
// a quit request.
TEST_F(VideoModeTest, DrainingTheQueueKeepsAQuitRequest)
{
    Video* v = openVideo();
    ASSERT_TRUE(v->setVideoMode());
    for (bool quit : {false, true}) {
        SDL_Event e;
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_a;
        SDL_PushEvent(&e);
        if (quit) {
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
        e.type = SDL_MOUSEMOTION;
        SDL_PushEvent(&e);
        v->grabAndWarpMouse();
        std::vector<int> left;
        while (SDL_PollEvent(&e)) {
            left.push_back(e.type);
        }
        EXPECT_EQ(left, quit ? std::vector<int>{SDL_QUIT} : std::vector<int>{}) << quit;
    }
}
