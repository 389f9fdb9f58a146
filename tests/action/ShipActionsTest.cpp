#include "app/ActionCallbacks.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/WeaponDepot.h"
#include "foundation/Config.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "galaxy/Cargo.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "shell/platform/Input.h"
#include "shell/platform/Trigger.h"
#include "support/FakeTime.h"
#include "support/ParticleWorld.h"
#include "support/ScopedEnv.h"
#include "support/SoundRecorder.h"

namespace {

// The named actions that drive the ship, through the input object's
// registry, with the ship in its group and its weapons mounted.
class ShipActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
        useGameActions();
        Singleton<Input>::instance()->preinit();
        ParticleWorld::reset();
        game = Singleton<Game>::instance();
        game->cargo.clear();
        game->cargo.create(nullptr);
        game->cargo.findItem("Stinger rocket").quantity = 5;
        game->cargo.findItem("Space grenade").quantity = 5;
        hero = Singleton<Hero>::instance();
        hero->init();
        hero->reset(false);
        hero->shield = 0;
        ship = ParticleWorld::group(HERO_GROUP)->newParticle("Hero", 0.0f, 0.0f, -100.0f);
        hero->assignWeapons();
        hero->weaponFire(false, 0);
        GameState::stopwatch.reset();
        time.advance(1.0f);
    }
    void TearDown() override
    {
        ProcessState::reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static void act(const char* action, bool isDown = true, float fx = 0.0f, float fy = 0.0f)
    {
        Trigger t;
        t.fx = fx;
        t.fy = fy;
        Singleton<Input>::instance()->callbackManager.getCallback(action)->performAction(t, isDown);
    }
    static int alive(const char* group) { return ParticleWorld::group(group)->aliveCount; }
    // A key event through SDL's queue; Input::update hands it on.
    static void key(bool down, SDLKey sym)
    {
        SDL_Event e = {};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        ASSERT_EQ(0, SDL_PushEvent(&e));
    }
    static void keys(std::initializer_list<std::pair<bool, SDLKey>> events)
    {
        for (const auto& e : events) {
            key(e.first, e.second);
        }
        Singleton<Input>::instance()->update();
    }

    FakeTime time{20.0f};
    SoundRecorder sounds;
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", "dummy"};
    Game* game = nullptr;
    Hero* hero = nullptr;
    ParticleInfo* ship = nullptr;
};

TEST_F(ShipActionsTest, OutsideTheBattleTheShipIsLeftAlone)
{
    game->switchContext(ContextMenu);
    act("PrimaryFire");
    act("MotionLeft");
    act("Motion", false, 10.0f, 0.0f);
    act("Rocket");
    act("MegaBomb");
    EXPECT_FALSE(hero->fireHeld[0]);
    EXPECT_FLOAT_EQ(hero->moveLeft, 0.0f);
    EXPECT_FLOAT_EQ(ship->position.x, 0.0f);
    EXPECT_EQ(alive(HERO_BULLETS_GROUP), 0);
    EXPECT_EQ(alive(BONUS_GROUP), 0);
}

TEST_F(ShipActionsTest, InTheBattleTheActionsReachTheShip)
{
    game->switchContext(ContextInGame);
    act("MotionLeft");
    EXPECT_FLOAT_EQ(hero->moveLeft, -3.0f);
    act("MotionLeft", false);
    EXPECT_FLOAT_EQ(hero->moveLeft, 0.0f);
    act("MotionRight");
    act("MotionUp");
    act("MotionDown");
    EXPECT_FLOAT_EQ(hero->moveRight, 3.0f);
    EXPECT_FLOAT_EQ(hero->moveUp, 3.0f);
    EXPECT_FLOAT_EQ(hero->moveDown, -3.0f);
    act("Motion", false, 10.0f, 0.0f);  // the mouse motion comes as a release
    EXPECT_FLOAT_EQ(ship->position.x, 10.0f);

    const char* fire[] = {"PrimaryFire", "SecondaryFire", "TertiaryFire"};
    const char* sound[] = {"sounds/phaser1.wav", "sounds/bark.wav", "sounds/chrblub.wav"};
    for (int slot = 0; slot < Hero::SLOTS; slot++) {
        sounds.clear();
        act(fire[slot]);
        EXPECT_TRUE(hero->fireHeld[slot]) << slot;
        EXPECT_EQ(sounds.played, std::vector<std::string>{sound[slot]}) << slot;
        act(fire[slot], false);
        EXPECT_FALSE(hero->fireHeld[slot]) << slot;
    }

    ParticleWorld::reset();
    ship = ParticleWorld::group(HERO_GROUP)->newParticle("Hero", 0.0f, 0.0f, -100.0f);
    act("Rocket", false);
    act("MegaBomb", false);
    EXPECT_EQ(alive(HERO_BULLETS_GROUP) + alive(BONUS_GROUP), 0);
    act("Rocket");
    act("MegaBomb");
    EXPECT_EQ(alive(HERO_BULLETS_GROUP), 3);
    EXPECT_EQ(alive(BONUS_GROUP), 1);
}

// Keys held in the battle and let go while it has not the input (the
// pause, where the actions ignore them; the station, a message box or the
// menu, which take them): when the battle comes back the ship neither
// fires nor moves on, and a key pressed again acts again, also
// without autofire, where a shot waits for a release.
TEST_F(ShipActionsTest, KeysLetGoOutsideTheBattleAreNotHeldWhenItComesBack)
{
    Input* input = Singleton<Input>::instance();
    input->handleLine("bind PrimaryFire SPACE");
    input->handleLine("bind MotionLeft LEFT");
    input->handleLine("bind PauseGame P");
    const ContextEnum seams[] = {ContextPaused, ContextPlanet, ContextMessageBox, ContextMenu};
    for (const char* autofire : {"1", "0"}) {
        Singleton<Config>::instance()->updateKeyword("autofireOn", autofire);
        for (ContextEnum seam : seams) {
            SCOPED_TRACE(testing::Message() << "autofire " << autofire << ", context " << seam);
            game->switchContext(ContextInGame);
            ship->position.x = 0.0f;
            keys({{true, SDLK_SPACE}, {true, SDLK_LEFT}});
            ASSERT_TRUE(hero->fireHeld[0]);
            ASSERT_LT(hero->moveLeft, 0.0f);

            // Out and back: P twice for the pause, the game's own switches
            // for the screens (the station's launch, a box's OK, CONTINUE).
            if (seam == ContextPaused) {
                keys({{true, SDLK_p}, {false, SDLK_p}});
            } else {
                game->switchContext(seam);
            }
            ASSERT_EQ(game->getContext(), seam);
            keys({{false, SDLK_SPACE}, {false, SDLK_LEFT}});
            if (seam == ContextPaused) {
                keys({{true, SDLK_p}, {false, SDLK_p}});
            } else {
                game->switchContext(ContextInGame);
            }

            ParticleWorld::group(HERO_BULLETS_GROUP)->reset();
            for (int i = 0; i < 30; i++) {
                time.advance(LOGIC_STEP);
                hero->update(ship);
            }
            EXPECT_EQ(alive(HERO_BULLETS_GROUP), 0);
            EXPECT_FLOAT_EQ(ship->position.x, 0.0f);

            keys({{true, SDLK_SPACE}, {true, SDLK_LEFT}});
            EXPECT_TRUE(hero->fireHeld[0]);
            EXPECT_GT(alive(HERO_BULLETS_GROUP), 0);
            EXPECT_LT(hero->moveLeft, 0.0f);
            keys({{false, SDLK_SPACE}, {false, SDLK_LEFT}});
        }
    }
    Singleton<Config>::instance()->remove("autofireOn");
}

// A dead ship: rockets and grenades are not fired (the stock stays), the
// fire buttons still reach the ship, which ignores them, and the escape
// key leaves for the main menu instead of the station.
TEST_F(ShipActionsTest, ADeadShipFiresNothingAndEscapeGoesToTheMenu)
{
    game->switchContext(ContextInGame);
    act("EscapeAction");
    EXPECT_EQ(game->getContext(), ContextPlanet);

    game->switchContext(ContextInGame);
    hero->alive = false;
    act("Rocket");
    act("MegaBomb");
    act("PrimaryFire");
    EXPECT_EQ(game->cargo.findItem("Stinger rocket").quantity, 5);
    EXPECT_EQ(game->cargo.findItem("Space grenade").quantity, 5);
    EXPECT_EQ(alive(HERO_BULLETS_GROUP) + alive(BONUS_GROUP), 0);
    EXPECT_FALSE(hero->fireHeld[0]);
    act("EscapeAction");
    EXPECT_EQ(game->getContext(), ContextMenu);
}

// Each battle start gives a new ship in its group with its weapons
// mounted; one arriving by hyperspace keeps hull and shield; the keyword
// "allowVerticalMovement" (missing: allowed) sets the top of its bounds.
TEST_F(ShipActionsTest, ABattleStartBringsANewShip)
{
    struct Case
    {
        float jumpStart;
        const char* vertical;  // null: keyword missing
        int energy, shield;
        float maxY;
    };
    const Case cases[] = {
        {0.0f, nullptr, 100, 100, 45.0f},
        {0.0f, "0", 100, 100, -45.0f},
        {3.0f, "1", 40, 7, 45.0f},
    };
    Config* config = Singleton<Config>::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jumpStart);
        config->remove("allowVerticalMovement");
        if (c.vertical != nullptr) {
            config->updateKeyword("allowVerticalMovement", c.vertical);
        }
        hero->energy = 40;
        hero->shield = 7;
        hero->alive = false;
        game->startJump(c.jumpStart);
        game->startNewGame();
        EXPECT_TRUE(hero->alive);
        EXPECT_EQ(hero->energy, c.energy);
        EXPECT_EQ(hero->shield, c.shield);
        EXPECT_FLOAT_EQ(hero->maxY, c.maxY);
        EXPECT_EQ(alive(HERO_GROUP), 1);
        EXPECT_EQ(hero->pInfo, ParticleWorld::group(HERO_GROUP)->usedHead.next);
        EXPECT_FLOAT_EQ(hero->pInfo->position.y, -45.0f);
        EXPECT_NE(hero->weapon[0], nullptr);  // the difficulty mounted them
        EXPECT_FLOAT_EQ(game->hyperspaceStartTime, 0.0f);
    }
    config->remove("allowVerticalMovement");
}

}  // namespace
