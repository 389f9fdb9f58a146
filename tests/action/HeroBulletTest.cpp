/*
 * Tests the ship's shots and the space grenade by spawning them into the hero-bullet or bonus
 * group of a ParticleWorld that is emptied before and after each test. Each test steps a group
 * with updateParticles, or calls the type's hit directly with the ParticleInfo, then checks
 * position, tod, damage, radius and the recorded sounds. The grenade tests depend on the bonus
 * group's update spawning poison shots into the bullet group. The last test fills that group so
 * the burst overflows it, and checks that the overflow is only logged.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/ParticleType.h"
#include "foundation/Constants.h"
#include "foundation/Trace.h"
#include "support/LogCapture.h"
#include "support/ParticleWorld.h"
#include "support/SoundRecorder.h"

namespace {

// The ship's shots and the space grenade, spawned alone into their groups.
class HeroBulletTest : public ::testing::Test
{
protected:
    // Resetting on both sides keeps particles from other tests out of aliveCount, which every test
    // here counts on.
    void SetUp() override { ParticleWorld::reset(); }
    void TearDown() override { ParticleWorld::reset(); }

    static ParticleGroup* bullets() { return ParticleWorld::group(HERO_BULLETS_GROUP); }
    static ParticleGroup* bonus() { return ParticleWorld::group(BONUS_GROUP); }

    // Starting state handed to newParticle: on the ship's plane at z -100 with damage 50, moving
    // by the given velocity.
    static ParticleInfo shotAt(float x, float y, float vx, float vy)
    {
        ParticleInfo t;
        t.position = vec3(x, y, -100.0f);
        t.velocity = vec3(vx, vy, 0.0f);
        t.damage = 50;
        return t;
    }

    // Collects the names of the samples played, in order, so tests can compare the whole list.
    SoundRecorder sounds;
};

// Each shot flies until it leaves the field; hits that pass through (the
// rocket's, the waves') never shorten that.
TEST_F(HeroBulletTest, ShotsFlyUntilTheyLeaveTheField)
{
    // A case with hitEveryStep takes a 1000-damage hit before every update, and tod must stay -1
    // after each one.
    struct Case
    {
        const char* type;
        ParticleInfo from;
        bool hitEveryStep;
        int updates;  // the update that removes it
        float x, y;   // after the update before that
    };
    // Worked numbers: HeroStinger goes from y -45 to 54 in 22 updates, 4.5 a step; BallOfIce keeps
    // its velocity, so after 39 updates it is at 1.732 * 39, -45 + 39; WingPhaser1 ends at x 3
    // despite vx 5, rising 92 in 23 updates, 4 a step.
    const Case cases[] = {
        {"HeroStinger", shotAt(0, -45, 0, 0), true, 23, 0, 54},
        {"FlankBurstLeft", shotAt(0, -45, 0, 0), true, 35, -68, -45},
        {"FlankBurstRight", shotAt(0, -45, 0, 0), true, 35, 68, -45},
        {"BallOfIce", shotAt(0, -45, 1.732f, 1), false, 40, 1.732f * 39, -6},
        {"BallOfPoison", shotAt(0, -45, -1, 1.732f), false, 55, -54, -45 + 1.732f * 54},
        {"WingPhaser1", shotAt(3, -45, 5, 5), false, 24, 3, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Each case needs an empty group, so that aliveCount drops to 0 exactly when this shot is
        // removed.
        ParticleWorld::reset();
        ParticleInfo* p = bullets()->newParticle(c.type, c.from);
        ASSERT_NE(p, nullptr);
        int updates = 0;
        float x = 0, y = 0;
        // The cap of 200 updates ends the loop for a shot that never leaves, and the update count
        // check then fails.
        while (bullets()->aliveCount > 0 && updates < 200) {
            // Read before the update, so after the loop x and y hold the last position the shot
            // had while still alive.
            x = p->position.x;
            y = p->position.y;
            if (c.hitEveryStep) {
                p->particle->hit(p, 1000, 0);
                EXPECT_EQ(p->tod, -1.0f);
            }
            // The shot is removed by this update, so updates counts the removing update itself.
            bullets()->updateParticles();
            updates++;
        }
        EXPECT_EQ(updates, c.updates);
        EXPECT_NEAR(x, c.x, 1e-4f);
        EXPECT_NEAR(y, c.y, 1e-4f);
    }
}

// A wave's extra.y starts at 0.02 and grows by 0.008 each update, and its radius grows with it.
TEST_F(HeroBulletTest, TheWavesGrowWithTheirRadius)
{
    ParticleInfo* left = bullets()->newParticle("FlankBurstLeft", 0, -45, -100);
    // Derived from the spawn radius, assuming extra.y is 0.02 at spawn, so the radius check below
    // holds for any model width.
    const float halfWidth = left->radius / (0.02f * 2.0f);
    for (int i = 0; i < 34; i++) {
        bullets()->updateParticles();
    }
    // After 34 updates: 0.02 + 0.272 = 0.292.
    EXPECT_NEAR(left->extra.y, 0.02f + 34 * 0.008f, 1e-5f);
    EXPECT_FLOAT_EQ(left->radius, left->extra.y * halfWidth * 2.0f);
    EXPECT_FLOAT_EQ(left->velocity.x, -2.0f);
    EXPECT_EQ(left->damage, 500);
}

// A 40-damage hit: the stinger passes through silently, the waves pass through with a whoop, and
// the other shots get tod 0 with a whoop. No shot's damage changes.
TEST_F(HeroBulletTest, WhatAHitDoesToEachShot)
{
    struct Case
    {
        const char* type;
        float todAfter;
        bool whoop;
    };
    const Case cases[] = {
        {"HeroStinger", -1, false}, {"FlankBurstLeft", -1, true}, {"BallOfIce", 0, true},
        {"BallOfPoison", 0, true},  {"WingPhaser1", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Cleared per case, so each case compares only its own sounds.
        sounds.clear();
        ParticleInfo* p = bullets()->newParticle(c.type, shotAt(0, 0, 0, 1));
        int damage = p->damage;
        p->particle->hit(p, 40, 0);
        EXPECT_EQ(p->tod, c.todAfter);
        EXPECT_EQ(p->damage, damage);
        EXPECT_EQ(sounds.played, c.whoop ? std::vector<std::string>{"sounds/whoop.wav"}
                                         : std::vector<std::string>{});
        // Empties the group between cases, so every case starts its shot alone.
        bullets()->reset();
    }
}

// The grenade rises from the ship and bursts above y 10 into 108 poison
// shots: every 10 degrees, speeds 0.5, 1 and 1.5.
TEST_F(HeroBulletTest, TheGrenadeBurstsAboveTen)
{
    // Spawned at the ship's bottom line, where the grenade starts rising at 1.3 a step.
    ParticleInfo* grenade = bonus()->newParticle("WeaponUpgrade", 5, -45, -100);
    EXPECT_FLOAT_EQ(grenade->velocity.y, 1.3f);
    grenade->particle->hit(grenade, 30, 0);  // the ship touching it does nothing
    EXPECT_EQ(grenade->tod, -1.0f);
    int updates = 0;
    // The grenade bursts during a bonus-group update, so the first poison shot in the bullet group
    // marks the burst step.
    while (bullets()->aliveCount == 0) {
        ASSERT_LT(++updates, 100);
        bonus()->updateParticles();
    }
    // -45 + 43 * 1.3 is the first height above 10.
    EXPECT_EQ(updates, 44);
    // 36 directions, 10 degrees apart, times 3 speeds.
    EXPECT_EQ(bullets()->aliveCount, 108);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"sounds/chrblub.wav"});

    std::vector<ParticleInfo*> shots;
    // The used list runs newest first, so inserting each shot at the front puts them back in spawn
    // order: direction first, then speed.
    for (ParticleInfo* p = bullets()->usedHead.next; p; p = p->next) {
        shots.insert(shots.begin(), p);
    }
    // Zero degrees points along +y, and the three speeds of one direction come out in a row.
    const float first[3][2] = {{0, 0.5f}, {0, 1}, {0, 1.5f}};
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(shots[i]->velocity.x, first[i][0], 1e-6f);
        EXPECT_FLOAT_EQ(shots[i]->velocity.y, first[i][1]);
    }
    // Index is direction / 10 * 3 + speed index, so 90 degrees, speed 1.5 is 9 * 3 + 2; that
    // direction is +x.
    ParticleInfo* right = shots[9 * 3 + 2];  // 90 degrees, speed 1.5
    EXPECT_FLOAT_EQ(right->velocity.x, 1.5f);
    EXPECT_NEAR(right->velocity.y, 0.0f, 1e-6f);
    for (ParticleInfo* s : shots) {
        EXPECT_EQ(s->particle->name, "BallOfPoison");
        EXPECT_EQ(s->damage, 1000);
        EXPECT_FLOAT_EQ(s->position.x, 5.0f);
        // Every shot starts where the grenade was at the burst: x 5, y -45 + 43 * 1.3 = 10.9.
        EXPECT_NEAR(s->position.y, -45 + 43 * 1.3f, 1e-4f);
    }
    // Burst: removed by the next update.
    bonus()->updateParticles();
    EXPECT_EQ(bonus()->aliveCount, 0);
}

// 250 ice balls plus the 108 poison shots is 358, and only 300 end up alive, so 58 spawns fail.
TEST_F(HeroBulletTest, AGrenadeAboveTenBurstsAtOnceAndAFullGroupOnlyLogs)
{
    for (int i = 0; i < 250; i++) {
        bullets()->newParticle("BallOfIce", shotAt(0, 0, 0, 0));
    }
    // Spawned at y 20, already above 10, so the first update bursts it.
    bonus()->newParticle("WeaponUpgrade", 0, 20, -100);
    LogCapture log;
    bonus()->updateParticles();
    EXPECT_EQ(bullets()->aliveCount, 300);
    // One failure each, most of them summed up rather than written.
    Trace::flushRepeats();
    // Each of the 58 failed spawns logs one error line.
    EXPECT_EQ(linesLogged(log.text(), "*ERROR*: HeroBullets is out of particles!"), 58);
    // The literal line appears at most 8 times in the captured text; the remaining repeats are
    // only summed up by flushRepeats.
    EXPECT_LE(occurrences(log.text(), "*ERROR*: HeroBullets is out of particles!\n"), 8);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"sounds/chrblub.wav"});
    // The burst grenade is removed by the update after the burst, as in the previous test.
    bonus()->updateParticles();
    EXPECT_EQ(bonus()->aliveCount, 0);
}

}  // namespace
