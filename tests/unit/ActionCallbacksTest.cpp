/*
 * Tests input actions by calling their callbacks by name through the Input singleton's callback
 * manager. The checks cover the game context, the stopwatch, the board flag, the log and the
 * hyperspace start time. Fixture members are built before SetUp runs, so the temporary working
 * directory and the SDL_VIDEODRIVER setting are in place before the video subsystem starts.
 * TearDown resets process state before it quits video.
 */
#include "app/ActionCallbacks.h"

#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "galaxy/Planet.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "shell/Video.h"
#include "shell/platform/Input.h"
#include "shell/platform/Trigger.h"
#include "support/FakeTime.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

class ActionCallbacksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SDL_InitSubSystem returns 0 on success; ASSERT ends the test at once otherwise.
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
        useGameActions();
        Singleton<Input>::instance()->preinit();
    }
    void TearDown() override
    {
        ProcessState::reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // isDown false stands for a key release; the actions tested here act only on presses.
    static void press(const char* action, bool isDown = true)
    {
        Trigger t;
        // getCallback's result is used unchecked, so the action name must be registered.
        Singleton<Input>::instance()->callbackManager.getCallback(action)->performAction(t, isDown);
    }

    // The game object saves the configuration when it goes.
    TempDir dir{true};
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", "dummy"};
};

TEST_F(ActionCallbacksTest, PauseTwiceReturnsToTheBattleWithTheClockUnchanged)
{
    FakeTime time(10.0f);
    Game* game = Singleton<Game>::instance();
    game->switchContext(ContextInGame);
    GameState::stopwatch.reset();
    time.advance(2.0f);

    press("PauseGame");
    EXPECT_EQ(ContextPaused, game->getContext());
    time.advance(5.0f);
    press("PauseGame", false);  // releases do nothing
    EXPECT_EQ(ContextPaused, game->getContext());
    // Trace: reset at 10, advance 2 gives 2; the 5 seconds spent paused are not counted.
    EXPECT_FLOAT_EQ(2.0f, GameState::stopwatch.time());

    press("PauseGame");
    EXPECT_EQ(ContextInGame, game->getContext());
    time.advance(1.0f);
    // 2 before the pause plus 1 after it gives 3.
    EXPECT_FLOAT_EQ(3.0f, GameState::stopwatch.time());
}

TEST_F(ActionCallbacksTest, PressOnlyActions)
{
    LogCapture log;
    press("Confirm", false);
    EXPECT_FALSE(log.contains("Yes Sir!"));
    press("Confirm");
    EXPECT_TRUE(log.contains("INFO: Yes Sir!\n"));

    Video* video = Singleton<Video>::instance();
    bool shown = video->boardVisible;
    press("QuibbetBoard");
    press("QuibbetBoard", false);
    // Press toggles and release is ignored, so one press-and-release flips the flag exactly once.
    EXPECT_EQ(!shown, video->boardVisible);
    press("QuibbetBoard");
    EXPECT_EQ(shown, video->boardVisible);

    Game* game = Singleton<Game>::instance();
    game->switchContext(ContextInGame);
    press("EscapeAction");
    EXPECT_EQ(ContextPlanet, game->getContext());
}

}  // namespace

TEST_F(ActionCallbacksTest, HyperSpaceStartsTheCountdownOnlyWhenAJumpIsPossible)
{
    FakeTime time(10.0f);
    Game* game = Singleton<Game>::instance();
    Planet* here = new Planet();
    Planet* there = new Planet();
    there->x = 10.0f;
    game->map.addPlanet(here);
    game->map.addPlanet(there);
    game->currentPlanet = here;
    // Fuel is stocked so that a jump to the other planet is possible.
    game->cargo.create(nullptr);
    game->cargo.findItem("Fuel").quantity = 10;
    game->switchContext(ContextInGame);
    GameState::stopwatch.reset();
    time.advance(3.0f);

    // The target is the current planet, so no jump is possible and the start time stays 0.
    Singleton<PlanetManager>::instance()->setHyperspaceTarget(here);
    press("HyperSpace");  // "No hyperspace target" goes to the ship
    EXPECT_EQ(game->hyperspaceStartTime, 0.0f);

    Singleton<PlanetManager>::instance()->setHyperspaceTarget(there);
    press("HyperSpace", false);
    EXPECT_EQ(game->hyperspaceStartTime, 0.0f);
    press("HyperSpace");
    // The start time is the stopwatch reading: reset, then advanced by 3.
    EXPECT_FLOAT_EQ(game->hyperspaceStartTime, 3.0f);
    time.advance(2.0f);
    press("HyperSpace");  // again: the countdown starts anew
    // 3 plus 2 more seconds gives 5, so a second press restarts rather than ignores.
    EXPECT_FLOAT_EQ(game->hyperspaceStartTime, 5.0f);
}
