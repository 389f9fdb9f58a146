#include <functional>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/ActionCallbacks.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "shell/Game.h"
#include "shell/platform/Input.h"
#include "shell/platform/PointerGrab.h"
#include "shell/platform/Trigger.h"
#include "support/GLWindow.h"
#include "support/ProcessReset.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

// The pause frees the pointer and every way out of it takes it back, in a
// real window (SDL's dummy driver keeps no grab).
TEST(PauseGrabTest, PauseFreesThePointerAndEveryWayOutTakesItBack)
{
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    TempDir dir(true);  // the game object saves the configuration when it goes
    GLWindow window;
    ProcessReset reset;
    ASSERT_TRUE(window.ok()) << window.error();
    useGameActions();
    Singleton<Input>::instance()->preinit();
    auto press = [] {
        Trigger t;
        Singleton<Input>::instance()
            ->callbackManager.getCallback("PauseGame")
            ->performAction(t, true);
    };

    {
        Game* game = Singleton<Game>::instance();
        game->switchContext(ContextInGame);
        // Held, as the display leaves it at start-up.
        ASSERT_TRUE(PointerGrab::hold());

        struct Step
        {
            const char* what;
            std::function<void()> act;
            bool held;
        };
        const Step steps[] = {
            {"pause", press, false},
            {"resume", press, true},
            {"battle to station", [game] { game->switchContext(ContextPlanet); }, true},
            {"station to battle", [game] { game->switchContext(ContextInGame); }, true},
            {"pause again", press, false},
            {"pause to menu", [game] { game->switchContext(ContextMenu); }, true},
            {"menu to battle", [game] { game->switchContext(ContextInGame); }, true},
        };
        for (const Step& s : steps) {
            s.act();
            EXPECT_EQ(SDL_ShowCursor(-1), s.held ? 0 : 1) << s.what;
            EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), s.held ? SDL_GRAB_ON : SDL_GRAB_OFF)
                << s.what;
        }
        PointerGrab::release();
        EXPECT_EQ(SDL_ShowCursor(-1), 1);
        EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), SDL_GRAB_OFF);
    }
}
