/*
 * Tests how a BaseEnemy moves through its paths on the game clock: entry, the generated home
 * curve, idle, attack and retreat. It also checks the GameState counters of live enemies and
 * attackers. Enemies come from the EnemyWorld make helper with attribute strings and child XML
 * naming path files, and some tests first write their own files into the fixture's dir.
 * stepEnemies(t) runs the enemies at absolute game time t. A state change shows on the step after
 * a path's length is reached, not on it.
 */
#include "enemies/BaseEnemy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "enemies/LEnemy.h"
#include "enemies/LPathManager.h"
#include "enemies/StageManager.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "shell/GameState.h"
#include "support/EnemyWorld.h"
#include "support/LogCapture.h"

namespace {

void expectAt(const vec3& p, float x, float y)
{
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}

// Curve math gets a small tolerance instead of float-ULP equality.
void expectPoint(const Point3D& p, float x, float y)
{
    EXPECT_NEAR(p.x, x, 1e-4);
    EXPECT_NEAR(p.y, y, 1e-4);
}

// Reads a loaded path by name from the shared LPathManager.
LPath* path(const char* name)
{
    return Singleton<LPathManager>::instance()->getResource(name);
}

}  // namespace

using EnemyPath = EnemyWorld;

// With spawnTime 1 the two-second entry runs from t=1 to t=3. The switch to GoingHome comes one
// logic step later, with pathStartTime recorded as 3.
TEST_F(EnemyPath, EntryHomeIdleOnTheGameClock)
{
    LogCapture log;
    BaseEnemy* e = make("spawnTime='1'");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(log.text().find("New Particle type"), std::string::npos);  // not registered
    ParticleInfo* p = e->particle;
    EXPECT_EQ(GameState::numObjects, 1);
    EXPECT_EQ(e->state, BaseEnemy::StateEntry);
    expectAt(p->position, 10, 40);
    EXPECT_EQ(p->position.z, -100.0f);
    expectPoint(e->dir, 0, -1);  // unit length

    stepEnemies(0.5f);  // before the spawn time: unmoved, not spawned
    EXPECT_FALSE(e->spawned);
    expectAt(p->position, 10, 40);

    stepEnemies(3.0f);  // t == 2 == the entry's length: no switch yet
    EXPECT_TRUE(e->spawned);
    EXPECT_EQ(e->state, BaseEnemy::StateEntry);
    expectAt(p->position, 10, 22);

    stepEnemies(3.0f + LOGIC_STEP);
    EXPECT_EQ(e->state, BaseEnemy::StateGoingHome);
    EXPECT_EQ(e->currentPath, &e->homePath);
    EXPECT_FLOAT_EQ(e->pathStartTime, 3.0f);
    expectPoint(e->offset, 10, 22);
    // Leaves along the entry's direction of travel, arrives moving down.
    expectPoint(e->homeCurve->GetControlPoint(1), 0, -3);
    // Control points are relative to the start (10,22): the last one is home minus start, (20,30)
    // - (10,22) = (10,8). The one before lies 50 above it.
    expectPoint(e->homeCurve->GetControlPoint(2), 10, 58);
    expectPoint(e->homeCurve->GetControlPoint(3), 10, 8);

    // Started at 3, the one-second home curve reaches home at 4.
    stepEnemies(4.0f);
    expectAt(p->position, 20, 30);  // home
    stepEnemies(4.0f + LOGIC_STEP);
    EXPECT_EQ(e->state, BaseEnemy::StateIdle);
    EXPECT_EQ(e->currentPath, e->lEnemy->idlePath);
    expectPoint(e->offset, 20, 30);
    // Nothing on this route draws or joins the attackers.
    EXPECT_EQ(RandomScript::taken(), 0);
    EXPECT_EQ(GameState::enemyAttackCount, 0);
}

// getNextPath chooses by state, and the rows show the rules. An idle enemy stays idle with no
// draws when attackers are at the limit or it has no attack paths. An attacker goes home once its
// origin is below -60 and a retreater once above 60. An enemy arriving home switches to the idle
// path. Each attack or retreat change moves enemyAttackCount.
TEST_F(EnemyPath, NextPathByStateWithItsDraws)
{
    const int Idle = BaseEnemy::StateIdle, Attack = BaseEnemy::StateAttack,
              Retreat = BaseEnemy::StateRetreat, Home = BaseEnemy::StateGoingHome;
    const struct
    {
        int state;
        int attackers;  // GameState::enemyAttackCount before (NORMAL allows 3)
        bool noAttackPaths;
        bool noRetreatPaths;
        float y;  // origin after the finished path
        std::initializer_list<uint32_t> draws;
        int nextState;
        int taken;
        int attackersAfter;
        int pathIndex;
    } cases[] = {
        {Idle, 3, false, false, 0, {200, 1}, Idle, 0, 3, -1},
        {Idle, 0, true, false, 0, {200, 1}, Idle, 0, 0, -1},
        {Idle, 0, false, false, 0, {128}, Idle, 1, 0, -1},
        {Idle, 2, false, false, 0, {129, 0x80000003u}, Attack, 2, 3, 1},
        {Attack, 1, false, false, 0, {254, 2}, Retreat, 2, 1, 0},
        {Attack, 1, false, false, 0, {255}, Attack, 1, 1, -1},
        {Attack, 1, false, true, 0, {0}, Attack, 0, 1, -1},
        {Attack, 1, false, false, -60, {255}, Attack, 1, 1, -1},
        {Attack, 1, false, false, -61, {255, 0}, Home, 2, 0, 0},
        {Attack, 1, false, false, -61, {0, 0, 0}, Home, 3, 0, 0},
        {Retreat, 1, false, false, 0, {1}, Attack, 1, 1, 1},
        {Retreat, 1, true, false, 0, {1}, Retreat, 0, 1, -1},
        {Retreat, 1, false, false, 61, {0, 0}, Home, 2, 0, 0},
        {Home, 1, false, false, 0, {0}, Idle, 0, 1, -1},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(row++);
        BaseEnemy* e =
            make("spawnTime='0'",
                 standardChildren("<AttackPath Name='t/down'/><AttackPath Name='t/idle'/>"
                                  "<RetreatPath Name='t/up'/>"));
        ASSERT_NE(e, nullptr);
        LEnemy* d = e->lEnemy;
        if (c.noAttackPaths) {
            d->numAttackPaths = 0;
        }
        if (c.noRetreatPaths) {
            d->numRetreatPaths = 0;
        }
        e->state = c.state;
        // Every row starts on t/still with no path index, so a row that keeps its path shows
        // currentPath unchanged.
        e->pathIndex = -1;
        e->currentPath = path("t/still");
        e->offset = Point3D{20, c.y, 0};
        LPath* before = e->currentPath;
        GameState::enemyAttackCount = c.attackers;
        RandomScript::script(c.draws);

        e->getNextPath();
        EXPECT_EQ(e->state, c.nextState);
        EXPECT_EQ(RandomScript::taken(), c.taken);
        EXPECT_EQ(GameState::enemyAttackCount, c.attackersAfter);
        EXPECT_EQ(e->pathIndex, c.pathIndex);
        if (c.nextState == Home) {
            EXPECT_EQ(e->currentPath, &e->homePath);
        } else if (c.nextState == Attack && c.pathIndex >= 0) {
            EXPECT_EQ(e->currentPath, d->attackPaths[c.pathIndex]);
        } else if (c.nextState == Retreat && c.pathIndex >= 0) {
            EXPECT_EQ(e->currentPath, d->retreatPaths[c.pathIndex]);
        } else if (c.nextState == Idle && c.state == Home) {
            EXPECT_EQ(e->currentPath, d->idlePath);
        } else {
            EXPECT_EQ(e->currentPath, before);  // flown again from the new origin
        }
        // Restores the counts the XML declares, after a row may have zeroed them.
        d->numAttackPaths = 2;
        d->numRetreatPaths = 1;
    }
}

// sendHome takes one draw for a sideways shift and drops one attacker. It jumps the enemy to y 60
// and builds a one-segment curve relative to the new start. The curve ends at home (20,30): x 20 -
// (30 + shift), y 30 - 60 = -30.
TEST_F(EnemyPath, SendHomeJumpsAboveTheTopWithoutStreak)
{
    const struct
    {
        uint32_t draw;
        float x;
    } cases[] = {{0, -15}, {0x40000000u, 0}, {0xC0000000u, 0}};
    for (const auto& c : cases) {
        BaseEnemy* e = make("spawnTime='0'");
        ParticleInfo* p = e->particle;
        e->state = BaseEnemy::StateAttack;
        e->offset = Point3D{30, -70, 0};
        GameState::enemyAttackCount = 2;
        RandomScript::script({c.draw});
        e->sendHome();
        EXPECT_EQ(RandomScript::taken(), 1);
        EXPECT_EQ(GameState::enemyAttackCount, 1);
        EXPECT_EQ(e->state, BaseEnemy::StateGoingHome);
        expectPoint(e->offset, 30 + c.x, 60);
        expectPoint(e->homeCurve->GetControlPoint(1), 0, -10);
        expectPoint(e->homeCurve->GetControlPoint(3), 20 - (30 + c.x), -30);
        expectPoint(e->homeCurve->GetControlPoint(2), 20 - (30 + c.x), -20);
        EXPECT_FLOAT_EQ(e->homePath.numSegments, 1.0f);

        // prevPosition matches the new position on the first step, so nothing interpolates from
        // the old place; resetPrevs is cleared once used.
        e->pathStartTime = 0.0f;
        stepEnemies(0.0f);
        expectAt(p->position, 30 + c.x, 60);
        expectAt(p->prevPosition, 30 + c.x, 60);  // no interpolated jump
        EXPECT_FALSE(e->resetPrevs);
        // One second later the single segment has reached home.
        stepEnemies(1.0f);
        expectAt(p->position, 20, 30);
    }
}

// Removing a dead enemy drops numObjects by one, and it drops the attacker count only when the
// enemy was attacking or retreating. A group reset uncounts the rest.
TEST_F(EnemyPath, RemovalUncountsTheEnemy)
{
    const struct
    {
        int state;
        int attackersAfter;
    } cases[] = {
        {BaseEnemy::StateIdle, 2},    {BaseEnemy::StateEntry, 2},     {BaseEnemy::StateAttack, 1},
        {BaseEnemy::StateRetreat, 1}, {BaseEnemy::StateGoingHome, 2},
    };
    for (const auto& c : cases) {
        BaseEnemy* e = make("spawnTime='5'");
        make("spawnTime='5'");
        ASSERT_EQ(GameState::numObjects, 2);
        e->state = c.state;
        GameState::enemyAttackCount = 2;
        e->particle->tod = 0.0f;  // killed, or the groups reset
        stepEnemies(0.0f);
        EXPECT_EQ(GameState::numObjects, 1);
        EXPECT_EQ(GameState::enemyAttackCount, c.attackersAfter);
        EXPECT_EQ(alive(ENEMIES_GROUP), 1);
        group(ENEMIES_GROUP)->reset();
        EXPECT_EQ(GameState::numObjects, 0);
    }
}

// A zero-length tangent at the path's end keeps the previous heading (0,-1) instead of turning dir
// into NaN.
TEST_F(EnemyPath, ZeroTangentKeepsTheDirection)
{
    // Straight down, then the last two control points coincide: no
    // direction at the end of the path.
    dir.write("t/stop.path", "64\n1\n0 0 0\n0 -60 0\n0 -100 0\n0 -100 0\n");
    BaseEnemy* still =
        make("spawnTime='0'",
             "<Model Name='E1'/><SpawnPoint x='0' y='0' z='0'/><Home x='0' y='0' z='0'/>"
             "<EntryPath Name='t/still'/><IdlePath Name='t/still'/>");
    BaseEnemy* stop =
        make("spawnTime='0'",
             "<Model Name='E1'/><SpawnPoint x='0' y='0' z='0'/><Home x='0' y='0' z='0'/>"
             "<EntryPath Name='t/stop'/><IdlePath Name='t/still'/>");
    ASSERT_TRUE(still && stop);
    expectPoint(still->dir, 0, -1);
    for (float t : {0.0f, 0.5f, 1.0f}) {
        stepEnemies(t);
        EXPECT_FALSE(std::isnan(stop->dir.x) || std::isnan(stop->dir.y)) << t;
        EXPECT_FALSE(std::isnan(still->dir.x) || std::isnan(still->dir.y)) << t;
    }
    expectPoint(stop->dir, 0, -1);
    expectPoint(still->dir, 0, -1);
    EXPECT_FALSE(std::isnan(stop->particle->position.y));
}

// An entry path that fails to load makes make return null without counting the enemy. A path with
// no segments is left on the first step after the spawn.
TEST_F(EnemyPath, PathWithoutSegmentsIsLeftAtOnce)
{
    BaseEnemy* e = make("spawnTime='0'",
                        "<Model Name='E1'/><SpawnPoint x='1' y='2' z='0'/><Home x='0' y='0' z='0'/>"
                        "<EntryPath Name='t/none'/><IdlePath Name='t/idle'/>");
    EXPECT_EQ(e, nullptr);  // an entry path that does not load: skipped, not counted
    EXPECT_EQ(GameState::numObjects, 0);

    dir.write("t/dot.path", "64\n0\n1 1 1\n");
    e = make("spawnTime='0'",
             "<Model Name='E1'/><SpawnPoint x='1' y='2' z='0'/><Home x='0' y='0' z='0'/>"
             "<EntryPath Name='t/dot'/><IdlePath Name='t/idle'/>");
    ASSERT_NE(e, nullptr);
    stepEnemies(0.0f);
    EXPECT_EQ(e->state, BaseEnemy::StateEntry);
    // One logic step after t=0 the enemy has already moved on to GoingHome.
    stepEnemies(LOGIC_STEP);
    EXPECT_EQ(e->state, BaseEnemy::StateGoingHome);
}

// After every slot of the enemies group is filled, the next make returns null, logs a warning and
// counts nothing.
TEST_F(EnemyPath, EnemyWithoutRoomIsNotCounted)
{
    ParticleGroup* enemies = group(ENEMIES_GROUP);
    for (int i = 0; i < enemies->numParticles; i++) {
        ASSERT_NE(make("spawnTime='0'"), nullptr);
    }
    LogCapture log;
    EXPECT_EQ(make("spawnTime='0'"), nullptr);
    EXPECT_EQ(GameState::numObjects, enemies->numParticles);
    EXPECT_NE(log.text().find("WARNING: Enemy [Enemy] line 1: no room in Enemies, skipped\n"),
              std::string::npos)
        << log.text();
    enemies->reset();
    EXPECT_EQ(GameState::numObjects, 0);
}

// spawnTime is added to the StageManager's levelStartTime, 7.5 + 1.25 = 8.75, which is also when
// the entry path starts.
TEST_F(EnemyPath, SpawnTimeCountsFromTheLevelsStart)
{
    StageManager* stages = Singleton<StageManager>::instance();
    const float before = stages->levelStartTime;
    stages->levelStartTime = 7.5f;
    BaseEnemy* e = make("spawnTime='1.25'");
    // Restored at once so other tests see the old start; the enemy already holds its absolute
    // time.
    stages->levelStartTime = before;
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->spawnTime, 8.75f);
    EXPECT_FLOAT_EQ(e->pathStartTime, 8.75f);
    stepEnemies(8.7f);
    EXPECT_FALSE(e->spawned);
    stepEnemies(8.75f);
    EXPECT_TRUE(e->spawned);
}
