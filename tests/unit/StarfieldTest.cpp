/*
 * Tests the scrolling starfield. init draws every star's and nebula's position, speed and colour
 * from the shared random generator in a fixed order. update moves each object by its speed times a
 * factor taken from how long a hyperspace jump has been under way, and wraps whatever leaves the
 * view. The jump itself fires once, when more than twenty seconds have passed. The fixture builds
 * the starfield on a fake clock beside the Game singleton, whose jump start time update reads and
 * clears, and resets process state after each test.
 */
#include "enemies/Starfield.h"

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/StageManager.h"
#include "foundation/Random.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "galaxy/Planet.h"
#include "menus/PlanetManager.h"
#include "render/BitmapManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "support/FakeTime.h"
#include "support/LogCapture.h"
#include "support/RandomState.h"
#include "support/TempDir.h"

namespace {

// A starfield without data (so without its nebula sheet), beside the game
// object whose jump time the update reads, on the fake clock; the process
// is reset afterwards.
class StarfieldTest : public ::testing::Test
{
protected:
    // Game time counts from this stopwatch reset. clockAt relies on the same pairing, resetting
    // and then advancing the fake clock.
    StarfieldTest() : dir(true), clock(100.0f), game(*Singleton<Game>::instance())
    {
        GameState::stopwatch.reset();
    }
    // Resets the process so the next test starts from fresh global state.
    ~StarfieldTest() override { ProcessState::reset(); }

    // No sheet cached or found: the starfield is built without one.
    static bool noData()
    {
        // Destroying both singletons leaves no nebula sheet to find, so the Starfield built
        // afterwards comes up without one and logs the load error.
        Singleton<BitmapManager>::destroy();
        Singleton<ResourceManager>::destroy();
        return true;
    }

    // Sets the game clock to t seconds.
    void clockAt(float t)
    {
        GameState::stopwatch.reset();
        FakeTime::advance(t);
    }

    TempDir dir;
    FakeTime clock;
    RandomState random;
    LogCapture log;
    Game& game;
    // Members are built in declaration order, so this initialiser runs noData before sky is
    // constructed.
    bool cleared = noData();
    Starfield sky;
};

// The next uniform fraction, so the test can replay init's draws in the same order.
float u()
{
    return Random::fraction();
}

}  // namespace

// Replays init's draws from the restored random state. For each star it draws x, y, speed, r, g
// and b. For each nebula it draws sizeX, sizeY, angle, x, y, speed, two colour weights and one of
// three colour patterns. Any change to the number or order of draws in init breaks this test.
TEST_F(StarfieldTest, InitTakesItsDrawsInOrder)
{
    EXPECT_TRUE(log.contains("*ERROR*: Unable to load nebula"));
    sky.nebulaHalfWidth = 64.0f;  // what the shipped sprite gives
    sky.nebulaHalfHeight = 64.0f;

    // before holds the generator as it was ahead of init, and after holds the first value
    // following init. Restoring before lets the loops below draw the same sequence.
    RandomState before;
    sky.init(-150.0f);
    uint32_t after = Random::next();
    before.restore();

    for (int i = 0; i < Starfield::NUM_STARS; i++) {
        const Starfield::Star& s = sky.stars[i];
        // Stars spread over -100 to 100 on both axes, with speeds from 0.25 to 1.25.
        float x = u() * 200 - 100, y = u() * 200 - 100, speed = u() + 0.25f;
        float r = u(), g = u(), b = u();
        ASSERT_EQ(s.x, x) << i;
        ASSERT_EQ(s.y, y) << i;
        ASSERT_EQ(s.z, -150.0f);
        ASSERT_EQ(s.speed, speed) << i;
        ASSERT_EQ(s.r, r);
        ASSERT_EQ(s.g, g);
        ASSERT_EQ(s.b, b);
        ASSERT_EQ(sky.prevStarY[i], s.y);
    }
    for (int i = 0; i < Starfield::NUM_NEBULAS; i++) {
        const Starfield::Nebula& n = sky.nebulas[i];
        float sizeX = u() * 1.2f + 0.4f, sizeY = u() * 1.2f + 0.4f, angle = u() * 360;
        float x = (u() - 0.5f) * 200, y = (u() - 0.5f) * 200, speed = u() * 1.5f + 0.25f;
        float c1 = u() + 0.1f, c2 = u() + 0.1f;
        // k picks which channel stays dark; the other two are scaled to sum to 1.8. For example,
        // c1 = 0.6 and c2 = 1.2 give s = 1, so k = 0 yields (0.6, 1.2, 0).
        int k = Random::mod(3);
        EXPECT_EQ(n.sizeX, sizeX);
        EXPECT_EQ(n.sizeY, sizeY);
        EXPECT_EQ(n.angle, angle);
        EXPECT_EQ(n.x, x);
        EXPECT_EQ(n.y, y);
        EXPECT_EQ(n.speed, speed);
        // Nebulas sit one unit apart in depth: the i-th is at init's z plus i.
        EXPECT_EQ(n.z, -150.0f + i);
        EXPECT_EQ(sky.prevNebulaY[i], n.y);
        float s = 1.8f / (c1 + c2);
        const float want[3][3] = {{c1 * s, c2 * s, 0}, {0, c1 * s, c2 * s}, {c1 * s, 0, c2 * s}};
        EXPECT_EQ(n.r, want[k][0]);
        EXPECT_EQ(n.g, want[k][1]);
        EXPECT_EQ(n.b, want[k][2]);
        EXPECT_GT(n.maxY, 0.0f);
    }
    EXPECT_EQ(Random::next(), after) << "init takes exactly these draws";
}

// speedFactor is 1 below 10 seconds. From 10 up to 15 inclusive it is 10 + 5 * (d - 10), reaching
// 35 at 15. Above 15 it is (20 - d) * 5: 25 just past 15, 0 at 20, and negative after that.
TEST_F(StarfieldTest, SpeedFactorOfAJump)
{
    const struct
    {
        float d, factor;
    } cases[] = {{0, 1},         {9.99f, 1}, {10, 10}, {12, 20},      {15, 35},
                 {15.5f, 22.5f}, {16, 20},   {20, 0},  {20.5f, -2.5f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Starfield::speedFactor(c.d), c.factor) << c.d;
    }
}

// Each update stores the old y in prevStarY and then subtracts the speed. A star ending exactly at
// -100 stays there. One ending below -100 is put back at 100, with its previous y set to 100 as
// well.
TEST_F(StarfieldTest, StarsAndNebulasMoveByTheirSpeedAndWrap)
{
    sky.init(-150.0f);
    sky.stars[0].y = 10.0f;
    sky.stars[1].y = -100.0f + sky.stars[1].speed;  // lands on -100 exactly: stays
    sky.stars[2].y = -99.9f;                        // falls below: back at the top
    sky.nebulas[0].y = 0.0f;
    // Copies the edited y values into the previous positions before the update runs.
    sky.updatePrevs();

    sky.update();
    EXPECT_FLOAT_EQ(sky.stars[0].y, 10.0f - sky.stars[0].speed);
    EXPECT_EQ(sky.prevStarY[0], 10.0f);
    EXPECT_FLOAT_EQ(sky.stars[1].y, -100.0f);
    EXPECT_EQ(sky.stars[2].y, 100.0f);
    EXPECT_EQ(sky.prevStarY[2], 100.0f) << "no streak across the screen";
    EXPECT_FLOAT_EQ(sky.nebulas[0].y, -sky.nebulas[0].speed);
    for (const Starfield::Star& s : sky.stars) {
        EXPECT_GE(s.speed, 0.25f);
        EXPECT_LE(s.speed, 1.25f);
    }
}

TEST_F(StarfieldTest, NebulaMarginAndRepick)
{
    sky.nebulaHalfWidth = 64.0f;
    sky.nebulaHalfHeight = 40.0f;
    Starfield::Nebula n{};
    n.sizeX = 1.5f;
    n.sizeY = 0.5f;
    n.angle = 0.0f;
    sky.findMax(n);
    EXPECT_FLOAT_EQ(n.maxY, 0.5f * 40.0f);
    n.angle = 90.0f;
    sky.findMax(n);
    EXPECT_NEAR(n.maxY, 1.5f * 64.0f, 1e-3);

    sky.init(-150.0f);
    Starfield::Nebula& m = sky.nebulas[1];
    m.y = -50.0f - m.maxY;  // on the margin: stays
    m.speed = 0.0f;
    // With speed 0 only the wrap rule can move the nebula. It is replaced once its y falls below
    // -50 - maxY.
    sky.update();
    EXPECT_FLOAT_EQ(m.y, -50.0f - m.maxY);
    m.y -= 0.01f;  // below it: a new nebula above the view
    sky.update();
    // The replacement enters at 50 + maxY, using its new maxY. It keeps its depth -150 + 1 and
    // gets a fresh speed and colour, drawn as in init.
    EXPECT_FLOAT_EQ(m.y, m.maxY + 50.0f);
    EXPECT_EQ(sky.prevNebulaY[1], m.y);
    EXPECT_EQ(m.z, -149.0f);
    EXPECT_GE(m.speed, 0.25f);
    EXPECT_LE(m.speed, 1.75f);
    float channels[3] = {m.r, m.g, m.b};
    int dark = 0;
    for (float c : channels) {
        dark += c == 0.0f;
    }
    EXPECT_EQ(dark, 1);
    // One channel is dark and the other two sum to 1.8, the same rule init applies.
    EXPECT_FLOAT_EQ(m.r + m.g + m.b, 1.8f);
}

// Stars move by speed times the factor, subtracted from y. At d = 20 exactly the factor is 0 and
// the star stands still. Only once d passes 20 is the start time cleared, and the factor -2.5 then
// pushes the star up. A later start at d = 12 moves it at factor 20 without any jump.
TEST_F(StarfieldTest, JumpHappensOnceMoreThanTwentySecondsIn)
{
    sky.init(-150.0f);
    sky.stars[0].y = 50.0f;
    float speed = sky.stars[0].speed;

    clockAt(30.0f);
    game.startJump(10.0f);  // d = 20: not yet
    sky.update();
    EXPECT_EQ(game.hyperspaceStartTime, 10.0f);
    EXPECT_FLOAT_EQ(sky.stars[0].y, 50.0f);  // factor 0

    clockAt(30.5f);  // d = 20.5: the jump, moving at (20 - d) * 5
    sky.update();
    EXPECT_EQ(game.hyperspaceStartTime, 0.0f);
    EXPECT_FLOAT_EQ(sky.stars[0].y, 50.0f + 2.5f * speed);

    sky.update();  // no jump under way: normal speed, no second jump
    EXPECT_EQ(game.hyperspaceStartTime, 0.0f);
    EXPECT_FLOAT_EQ(sky.stars[0].y, 50.0f + 2.5f * speed - speed);

    // clockAt resets the stopwatch, so game time can go back to 22 seconds.
    clockAt(22.0f);
    game.startJump(10.0f);  // d = 12: factor 20
    sky.update();
    EXPECT_FLOAT_EQ(sky.stars[0].y, 50.0f + 1.5f * speed - 20.0f * speed);
    EXPECT_EQ(game.hyperspaceStartTime, 10.0f);
}

// A full jump. Once d passes 20 the ship moves from TORRES to the target set on PlanetManager. It
// spends fuel for the 50 light years between them, a 30 by 40 offset, and the game returns to the
// in-game context. With the start time cleared, later updates must not jump again.
TEST_F(StarfieldTest, TheJumpTakesTheShipToItsTargetOnce)
{
    Planet* from = new Planet(100.0f, 100.0f, "TORRES");
    Planet* to = new Planet(130.0f, 140.0f, "XEN");
    game.map.deletePlanets();
    game.map.addPlanet(from);
    game.map.addPlanet(to);
    game.currentPlanet = from;
    game.cargo.clear();
    game.cargo.create(nullptr);
    game.cargo.findItem("Fuel").quantity = 100;
    Singleton<PlanetManager>::instance()->setHyperspaceTarget(to);
    sky.init(-150.0f);

    clockAt(30.0f);
    game.startJump(10.0f);  // d = 20: not yet
    sky.update();
    EXPECT_EQ(game.currentPlanet, from);
    clockAt(30.1f);
    sky.update();  // the jump: fuel for 50 light years spent, a new battle
    EXPECT_EQ(game.currentPlanet, to);
    EXPECT_EQ(game.cargo.findItem("Fuel").quantity, 100 - 50);
    EXPECT_EQ(game.hyperspaceStartTime, 0.0f);
    EXPECT_EQ(game.getContext(), ContextInGame);
    for (int i = 0; i < 30; i++) {
        sky.update();
    }
    EXPECT_EQ(game.cargo.findItem("Fuel").quantity, 50) << "one jump only";
}
