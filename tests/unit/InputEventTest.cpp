/*
 * Drives the Input singleton through SDL's event queue. Each test pushes key, button, motion or
 * quit events, calls update once per pass, and checks what reached the recording actions or
 * interceptor. SetUp binds F and mouse button 1 to Fire and motion to Move, so every test shares
 * these bindings and one action log. Mouse settings go into the Config singleton and are read back
 * by updateMouseSettings or by the half-second poll in update.
 */
#include "shell/platform/Input.h"

#include <cstdlib>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/Value.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "shell/platform/Callback.h"
#include "shell/platform/InterceptorI.h"
#include "support/FakeTime.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"

namespace {

// One delivery as an action or interceptor saw it: a copy of the trigger and whether it counted as
// a press.
struct Received
{
    Trigger t;
    bool isDown;
};

class RecordingAction : public Callback
{
public:
    RecordingAction(const std::string& name, std::vector<Received>* log) : Callback(name), log_(log)
    {
    }
    // Copies the trigger into the log, so a later pass cannot alter an earlier entry.
    void performAction(Trigger& t, bool isDown) override { log_->push_back({t, isDown}); }

private:
    std::vector<Received>* log_;
};

class RecordingInterceptor : public InterceptorI
{
public:
    // While this is set on Input, it receives the triggers and the bound actions receive none.
    void input(const Trigger& t, const bool& isDown) override { got.push_back({t, isDown}); }
    std::vector<Received> got;
};

// Input events through SDL's queue, with the dummy video driver (no window).
class InputEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Members are built before SetUp runs, so videoDriver has already set SDL_VIDEODRIVER to
        // dummy and no window is needed.
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
        input = Singleton<Input>::instance();
        // The actions are not kept here; the bind lines below reach them by name.
        new RecordingAction("Fire", &actionLog);
        new RecordingAction("Move", &actionLog);
        input->handleLine("bind Fire F");
        input->handleLine("bind Fire MOUSEBUTTON1");
        input->handleLine("bind Move MOTION");
    }
    void TearDown() override
    {
        ProcessState::reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // ASSERT_EQ in a helper leaves only the helper, so a queue that refuses an event fails here
    // and not later as a missing delivery.
    static void pushKey(bool down, SDLKey sym, SDLMod mod = KMOD_NONE, Uint16 unicode = 0)
    {
        SDL_Event e = {};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.keysym.unicode = unicode;
        ASSERT_EQ(0, SDL_PushEvent(&e));
    }
    static void pushButton(bool down, Uint8 button)
    {
        SDL_Event e = {};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        ASSERT_EQ(0, SDL_PushEvent(&e));
    }
    static void pushMotion(Sint16 xrel, Sint16 yrel)
    {
        SDL_Event e = {};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = xrel;
        e.motion.yrel = yrel;
        ASSERT_EQ(0, SDL_PushEvent(&e));
    }
    static void pushQuit()
    {
        SDL_Event e = {};
        e.type = SDL_QUIT;
        ASSERT_EQ(0, SDL_PushEvent(&e));
    }

    // Calls updateMouseSettings at once so the values apply without waiting for the poll;
    // out-of-range values are replaced there.
    void setMouse(float smooth, float sensitivity)
    {
        Config* config = Singleton<Config>::instance();
        config->updateKeyword("mouseSmooth", new Value(smooth));
        config->updateKeyword("mouseSensitivity", new Value(sensitivity));
        input->updateMouseSettings();
    }

    Input* input = nullptr;
    std::vector<Received> actionLog;
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", "dummy"};
};

TEST_F(InputEventTest, KeysAndButtonsReachTheirBoundAction)
{
    pushKey(true, SDLK_f, KMOD_LSHIFT, 'F');  // Shift+F is still the F binding
    pushKey(false, SDLK_f);
    pushKey(true, SDLK_g);  // not bound
    pushButton(true, 1);
    pushButton(false, 1);
    input->update();

    // F down and up, then button 1 down and up; the unbound G delivers nothing.
    ASSERT_EQ(4u, actionLog.size());
    EXPECT_EQ(TriggerKey, actionLog[0].t.type);
    EXPECT_EQ(SDLK_f, actionLog[0].t.data1);
    // Modifier and character ride along in data2 and data3.
    EXPECT_EQ(KMOD_LSHIFT, actionLog[0].t.data2);
    EXPECT_EQ('F', actionLog[0].t.data3);
    EXPECT_TRUE(actionLog[0].isDown);
    EXPECT_FALSE(actionLog[1].isDown);
    EXPECT_EQ(TriggerMouseButton, actionLog[2].t.type);
    EXPECT_EQ(1, actionLog[2].t.data1);
    EXPECT_TRUE(actionLog[2].isDown);
    EXPECT_FALSE(actionLog[3].isDown);
    EXPECT_TRUE(GameState::isAlive);
}

TEST_F(InputEventTest, InterceptorTakesEveryTriggerWhileSet)
{
    RecordingInterceptor screen;
    input->interceptor = &screen;
    setMouse(0.0f, 0.5f);
    pushKey(true, SDLK_f);
    pushKey(true, SDLK_g);
    pushMotion(4, 2);
    input->update();

    EXPECT_TRUE(actionLog.empty());
    ASSERT_EQ(3u, screen.got.size());
    EXPECT_EQ(SDLK_f, screen.got[0].t.data1);
    EXPECT_EQ(SDLK_g, screen.got[1].t.data1);
    // The motion comes last, once, and as a press for interceptors.
    EXPECT_EQ(TriggerMotion, screen.got[2].t.type);
    EXPECT_TRUE(screen.got[2].isDown);

    // With the interceptor cleared, the next F reaches Fire, and the interceptor's count stays at
    // 3.
    input->interceptor = nullptr;
    pushKey(true, SDLK_f);
    input->update();
    EXPECT_EQ(3u, screen.got.size());
    ASSERT_EQ(1u, actionLog.size());
}

TEST_F(InputEventTest, QuickExitKeyAndWindowCloseEndTheGameWithoutTrigger)
{
    RecordingInterceptor screen;
    input->interceptor = &screen;
    {
        LogCapture log;
        // The backquote key ends the game even while an interceptor is set.
        pushKey(true, SDLK_BACKQUOTE);
        input->update();
        EXPECT_FALSE(GameState::isAlive);
        EXPECT_TRUE(log.contains("WARNING: Quick Exit invoked...\n"));
    }
    // Restores the flag so the window-close check starts from a live game.
    GameState::isAlive = true;
    pushQuit();
    input->update();
    EXPECT_FALSE(GameState::isAlive);
    EXPECT_TRUE(screen.got.empty());
}

TEST_F(InputEventTest, MotionIsScaledSmoothedAndDeliveredOncePerPass)
{
    setMouse(0.0f, 0.5f);
    pushMotion(10, 10);
    pushMotion(4, 2);  // only the last event of a pass counts
    input->update();
    ASSERT_EQ(1u, actionLog.size());
    EXPECT_EQ(TriggerMotion, actionLog[0].t.type);
    // Sensitivity 0.5, no smoothing: 4 * 0.5 = 2 across and 2 * 0.5 = 1 down, reported as -1.
    EXPECT_FLOAT_EQ(2.0f, actionLog[0].t.fx);
    EXPECT_FLOAT_EQ(-1.0f, actionLog[0].t.fy);  // up is positive
    // Actions see motion as a release, unlike interceptors.
    EXPECT_FALSE(actionLog[0].isDown);

    // Smoothing 0.5: the mean of the new value and the previous result;
    // a pass without motion still moves while the value lasts.
    setMouse(0.5f, 0.5f);
    actionLog.clear();
    pushMotion(8, 0);
    input->update();
    input->update();
    ASSERT_EQ(2u, actionLog.size());
    // New x is 8 * 0.5 = 4; mean with the previous 2 is 3, and y averages 0 with -1 to -0.5. The
    // next pass averages 0 with these: 1.5 and -0.25.
    EXPECT_FLOAT_EQ(3.0f, actionLog[0].t.fx);
    EXPECT_FLOAT_EQ(-0.5f, actionLog[0].t.fy);
    EXPECT_FLOAT_EQ(1.5f, actionLog[1].t.fx);
    EXPECT_FLOAT_EQ(-0.25f, actionLog[1].t.fy);

    // Without any motion it dies away and then stops.
    for (int i = 0; i < 200; i++) {
        input->update();
    }
    actionLog.clear();
    input->update();
    EXPECT_TRUE(actionLog.empty());
}

TEST_F(InputEventTest, MouseSettingsOutOfRangeAndTheirHalfSecondPoll)
{
    struct Case
    {
        float smooth, sensitivity;
        float wantSmooth, wantSensitivity;
    };
    // Rejected values are not clamped: smoothing falls back to 0 and sensitivity to 0.1, so 1.5
    // gives 0.1, not 1.0. Smoothing 0.9 and sensitivity 1.0 are kept.
    const Case cases[] = {
        {0.95f, 0.01f, 0.0f, 0.1f},  // 0.01 is below 0.01 in single precision
        {0.9f, 1.0f, 0.9f, 1.0f},          {-0.1f, 1.5f, 0.0f, 0.1f},  {NAN, NAN, 0.0f, 0.1f},
        {INFINITY, -INFINITY, 0.0f, 0.1f}, {0.3f, 0.02f, 0.3f, 0.02f},
    };
    for (const Case& c : cases) {
        setMouse(c.smooth, c.sensitivity);
        EXPECT_FLOAT_EQ(c.wantSmooth, input->mouseSmooth) << c.smooth;
        EXPECT_FLOAT_EQ(c.wantSensitivity, input->mouseSensitivity) << c.sensitivity;
    }

    // The last case left sensitivity at 0.02, the value the first checks below expect.
    FakeTime time(50.0f);
    Config* config = Singleton<Config>::instance();
    input->update();  // first pass: the poll is due at 50.5
    config->updateKeyword("mouseSensitivity", new Value(0.5f));
    time.set(50.5f);
    // At exactly 50.5 the poll is not yet due; only a later time rereads Config.
    input->update();
    EXPECT_FLOAT_EQ(0.02f, input->mouseSensitivity);
    time.set(50.51f);
    input->update();
    EXPECT_FLOAT_EQ(0.5f, input->mouseSensitivity);
    config->updateKeyword("mouseSensitivity", new Value(0.7f));
    // The reread at 50.51 puts the next poll at 51.01, so 50.9 keeps 0.5 and 51.02 takes 0.7.
    time.set(50.9f);
    input->update();
    EXPECT_FLOAT_EQ(0.5f, input->mouseSensitivity);
    time.set(51.02f);
    input->update();
    EXPECT_FLOAT_EQ(0.7f, input->mouseSensitivity);
}

}  // namespace
