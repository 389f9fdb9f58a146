/*
 * Tests enemy bullets in the EnemyWorld fixture: aimed BallOfFire and PlasmaBullet shots in the
 * shootable group, and swarms made of a SwarmLeader and its SwarmElement followers in the enemies'
 * bullet group. Each test spawns particles through a group's newParticle from a filled
 * ParticleInfo template, scripts the random draws with RandomScript, then steps single particles
 * or whole groups and checks positions, velocities and GameState::enemyBulletCount. An element
 * finds its leader through its related pointer and the serial copied into its extra.z, so a leader
 * record that is freed or reused stops matching. The fixture puts the ship at (0, -45) and empties
 * both bullet groups when each test ends.
 */
#include "action/SwarmLeader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "enemies/Boss1Enemy.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "shell/GameState.h"
#include "support/EnemyWorld.h"

namespace {

// Fixture that adds spawn helpers for bullets and swarms on top of the shared enemy world.
class EnemyBullet : public EnemyWorld
{
protected:
    // Aiming cases and the leader's curve are measured against this ship position, which is shared
    // through the Hero singleton.
    EnemyBullet() { aimAt(0, -45); }
    ~EnemyBullet() override
    {
        // Emptying both groups also brings enemyBulletCount back to zero, as
        // ResetLeavesNoCountedBullet checks, so the next test starts uncounted.
        group(SHOOTABLE_ENEMY_BULLETS_GROUP)->reset();
        group(ENEMIES_BULLETS_GROUP)->reset();
    }

    // Aimed shots read the Hero position when they are spawned, so it must be set before spawn is
    // called.
    static void aimAt(float x, float y)
    {
        Singleton<Hero>::instance()->x = x;
        Singleton<Hero>::instance()->y = y;
    }

    // Spawns at depth -100. extra.z carries a swarm serial and related carries a leader, and the
    // particle type reads both when newParticle creates it. Returns whatever newParticle returns.
    static ParticleInfo* spawn(const char* group, const char* type, float x, float y, float vx = 0,
                               float vy = 0, ParticleInfo* related = nullptr, float serial = 0)
    {
        ParticleInfo t;
        t.position = vec3(x, y, -100);
        t.velocity = vec3(vx, vy, 0);
        t.extra = vec3(0, 0, serial);
        t.related = related;
        return EnemyWorld::group(group)->newParticle(type, t);
    }

    // A leader as the boss launches one, with its serial.
    static ParticleInfo* leader(float x, float y, float vx, float vy)
    {
        // Each launch takes a new serial, so its elements can later tell whether the record still
        // belongs to their swarm.
        return spawn(ENEMIES_BULLETS_GROUP, "SwarmLeader", x, y, vx, vy, nullptr,
                     SwarmLeader::newSerial());
    }
    static ParticleInfo* element(ParticleInfo* lead, float x, float y, float vx = 0, float vy = 0)
    {
        // The element copies its leader's current serial. Each element spawned raises the leader's
        // element count in extra.y, which reaches 3 in LeaderLivesWhileItsElementsDo.
        return spawn(ENEMIES_BULLETS_GROUP, "SwarmElement", x, y, vx, vy, lead, lead->extra.z);
    }

    // An ASSERT inside a void helper returns only from the helper, so a failing update ends that
    // call and not the whole test.
    static void update(ParticleInfo* p) { ASSERT_TRUE(p->particle->update(p)); }
};

}  // namespace

// Velocity is the unit vector from the spawn point to the ship, and extra.y is atan2(-vx, vy) in
// degrees. For example, from (3,4) to (0,0) the step is (-3,-4)/5 = (-0.6,-0.8), which gives
// 143.13. A spawn exactly at the ship has no direction and falls back to (0,-1), 180.
TEST_F(EnemyBullet, BallOfFireAimsAtTheShip)
{
    const struct
    {
        float x, y;    // spawn
        float hx, hy;  // ship
        float vx, vy, angle;
    } cases[] = {
        {0, 0, 0, -45, 0, -1, 180},    {10, -45, 0, -45, -1, 0, 90},
        {-10, -45, 0, -45, 1, 0, -90}, {3, 4, 0, 0, -0.6f, -0.8f, 143.1301f},
        {0, -45, 0, -45, 0, -1, 180},  // at the ship: straight down
        {0, 0, 0, 10, 0, 1, 0},
    };
    for (const auto& c : cases) {
        aimAt(c.hx, c.hy);
        // Each ball raises the counted enemy bullets by one as soon as it spawns.
        const int before = GameState::enemyBulletCount;
        ParticleInfo* ball = spawn(SHOOTABLE_ENEMY_BULLETS_GROUP, "BallOfFire", c.x, c.y);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(GameState::enemyBulletCount, before + 1);
        EXPECT_FLOAT_EQ(ball->velocity.x, c.vx) << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(ball->velocity.y, c.vy) << c.x << " " << c.y;
        EXPECT_NEAR(ball->extra.y, c.angle, 1e-3) << c.x << " " << c.y;
        EXPECT_EQ(ball->damage, 40);
    }
}

// PlasmaBullet counts as an aimed bullet too. A bullet stays counted until a hit removes it or it
// leaves through y.
TEST_F(EnemyBullet, AimedBulletsCountedUntilHitOrGone)
{
    ParticleGroup* balls = group(SHOOTABLE_ENEMY_BULLETS_GROUP);
    ParticleInfo* hit = spawn(SHOOTABLE_ENEMY_BULLETS_GROUP, "BallOfFire", 0, 0);
    spawn(SHOOTABLE_ENEMY_BULLETS_GROUP, "PlasmaBullet", 0, 20);
    ParticleInfo* leaving = spawn(SHOOTABLE_ENEMY_BULLETS_GROUP, "BallOfFire", 0, -44.5f);
    ParticleInfo* level = spawn(SHOOTABLE_ENEMY_BULLETS_GROUP, "BallOfFire", 10, -45);
    EXPECT_EQ(GameState::enemyBulletCount, 4);

    // One fire spark a step, of the kind the draw picks.
    const char* const sparks[] = {"FireSpark1", "FireSpark2", "FireSpark3"};
    // Each update of the ball takes one draw and spawns exactly one spark, and the draw picks
    // which of the three spark types it is.
    for (uint32_t r = 0; r < 3; r++) {
        group(EFFECTS_GROUP2)->reset();
        RandomScript::script({r});
        hit->particle->update(hit);
        EXPECT_EQ(alive(EFFECTS_GROUP2), 1);
        EXPECT_EQ(group(EFFECTS_GROUP2)->usedHead.next->particle->name, sparks[r]);
    }
    // The ball aimed straight down moves one unit a step, so three updates from y 0 reach -3.
    EXPECT_FLOAT_EQ(hit->position.y, -3);

    // The hit only marks the ball. Removal and the drop in the count happen on the group's next
    // update.
    hit->particle->hit(hit, 100, 0);
    balls->updateParticles();  // the hit one is removed
    EXPECT_EQ(GameState::enemyBulletCount, 3);
    EXPECT_EQ(alive(SHOOTABLE_ENEMY_BULLETS_GROUP), 3);

    // Straight down past the ship: the sixth step takes it beyond y -50,
    // the seventh removes it.
    for (int i = 0; i < 5; i++) {
        balls->updateParticles();
    }
    // Six group updates, the one after the hit and these five, carry it from -44.5 to -50.5. It
    // stays counted until the following update removes it.
    EXPECT_FLOAT_EQ(leaving->position.y, -50.5f);
    EXPECT_EQ(GameState::enemyBulletCount, 3);
    balls->updateParticles();
    EXPECT_EQ(GameState::enemyBulletCount, 2);

    // The level one never leaves through y; the plasma bullet does.
    for (int i = 0; i < 200; i++) {
        // The level shot moves only in x and is still alive about two hundred units past the ship,
        // so leaving sideways does not remove it.
        balls->updateParticles();
    }
    EXPECT_EQ(GameState::enemyBulletCount, 1);
    EXPECT_EQ(balls->usedHead.next, level);
    EXPECT_FLOAT_EQ(level->position.y, -45);
    // Reset uncounts the last live ball.
    balls->reset();
    EXPECT_EQ(GameState::enemyBulletCount, 0);
}

// The leader's curve starts at its spawn point, and the next control point is spawn + 30 ×
// velocity = (10,20) + 30·(1,-1) = (40,-10). The curve ends at the ship. Leaders carry no damage.
TEST_F(EnemyBullet, LeaderFliesItsCurveThenStraight)
{
    ParticleInfo* lead = leader(10, 20, 1, -1);
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(GameState::enemyBulletCount, 1);
    const float expected[4][2] = {{10, 20}, {40, -10}, {30, -15}, {0, -45}};
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(lead->controlPoints[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(lead->controlPoints[i].y, expected[i][1]);
    }
    EXPECT_EQ(lead->damage, 0);

    // The first update evaluates the curve at its start. extra.x then advances until it passes 1,
    // which takes 101 updates in all.
    update(lead);
    EXPECT_FLOAT_EQ(lead->position.x, 10);
    EXPECT_FLOAT_EQ(lead->position.y, 20);
    int steps = 1;
    while (lead->extra.x <= 1.0f) {
        update(lead);
        steps++;
    }
    EXPECT_EQ(steps, 101);
    // Then straight on by the curve's last step: towards (0, -45) and past.
    float x = lead->position.x, y = lead->position.y;
    // After the curve the leader repeats its last displacement, so two updates cover twice the
    // distance of one.
    update(lead);
    const float dx = lead->position.x - x, dy = lead->position.y - y;
    EXPECT_LT(dy, 0.0f);
    update(lead);
    EXPECT_NEAR(lead->position.x - x, 2 * dx, 1e-3);
    EXPECT_NEAR(lead->position.y - y, 2 * dy, 1e-3);

    // A hit leaves the leader alive; update must still succeed.
    lead->particle->hit(lead, 1000, 0);  // hits do not stop it
    update(lead);
}

// A leader keeps its record while any element lives, and extra.y holds their number. Removing two
// elements takes it from 3 to 1, and the last one leaving the field takes the leader with it.
TEST_F(EnemyBullet, LeaderLivesWhileItsElementsDo)
{
    ParticleGroup* swarm = group(ENEMIES_BULLETS_GROUP);
    ParticleInfo* lead = leader(0, 0, 1, -1);
    ParticleInfo* e[3] = {element(lead, 0, 0), element(lead, 1, 0), element(lead, 2, 0)};
    EXPECT_EQ(lead->extra.y, 3.0f);
    EXPECT_EQ(GameState::enemyBulletCount, 1);  // elements are not counted
    lead->position.x = 500;
    lead->extra.x = 2;  // straight on, far outside
    // Far outside, the leader is still kept because all three elements refer to it.
    swarm->updateParticles();
    EXPECT_EQ(alive(ENEMIES_BULLETS_GROUP), 4);
    e[0]->particle->hit(e[0], 1, 0);
    e[1]->particle->hit(e[1], 1, 0);
    swarm->updateParticles();
    EXPECT_EQ(lead->extra.y, 1.0f);
    EXPECT_EQ(alive(ENEMIES_BULLETS_GROUP), 2);
    e[2]->position.y = 60;  // leaves the field
    swarm->updateParticles();
    EXPECT_EQ(alive(ENEMIES_BULLETS_GROUP), 0);
    EXPECT_EQ(GameState::enemyBulletCount, 0);
    // Once the leader is removed, its record no longer leads even for the serial the element
    // carried.
    EXPECT_FALSE(SwarmLeader::leads(lead, e[2]->extra.z));
}

// Reset uncounts all five counted bullets, two aimed shots and three leaders; elements were never
// counted.
TEST_F(EnemyBullet, ResetLeavesNoCountedBullet)
{
    spawn(SHOOTABLE_ENEMY_BULLETS_GROUP, "BallOfFire", 0, 0);
    spawn(SHOOTABLE_ENEMY_BULLETS_GROUP, "PlasmaBullet", 0, 0);
    ParticleInfo* followed = leader(0, 0, 1, -1);
    element(followed, 1, 1);
    element(followed, 2, 2);
    float serial = leader(-5, 5, -1, -1)->extra.z;
    leader(100, 0, 1, -1);  // outside, but not updated yet
    EXPECT_EQ(GameState::enemyBulletCount, 5);
    group(ENEMIES_BULLETS_GROUP)->reset();
    group(SHOOTABLE_ENEMY_BULLETS_GROUP)->reset();
    EXPECT_EQ(GameState::enemyBulletCount, 0);
    // After reset the record leads nothing, even by the serial it still holds.
    EXPECT_FALSE(SwarmLeader::leads(followed, followed->extra.z));
    EXPECT_NE(serial, 0.0f);
}

// Each update of a following element takes two draws. With these draws, the element at (10,0) gets
// velocity (-0.2,0) toward the leader and moves by it in the same step, 10 - 0.2 = 9.8.
TEST_F(EnemyBullet, ElementSteersToItsLeaderAtMostAtSpeedTwo)
{
    ParticleInfo* lead = leader(0, 0, 1, -1);
    ParticleInfo* e = element(lead, 10, 0);
    RandomScript::script({0x40000000u, 0x40000000u});  // no offsets
    update(e);
    EXPECT_EQ(RandomScript::taken(), 2);
    EXPECT_FLOAT_EQ(e->velocity.x, -0.2f);
    EXPECT_FLOAT_EQ(e->velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(e->position.x, 9.8f);

    // Starting at speed 1.9 and steered by different draws, the speed never exceeds 2 on any step.
    ParticleInfo* fast = element(lead, -20, 0, 1.9f, 0);
    RandomScript::script({0, 0xffffffffu, 0x12345678u, 0x7fffffffu});
    for (int i = 0; i < 4; i++) {
        update(fast);
        EXPECT_LE(std::hypot(fast->velocity.x, fast->velocity.y), 2.0f + 1e-5f);
    }
}

// When the leader's serial no longer matches, the element stops steering: it takes no draws and
// keeps its velocity.
TEST_F(EnemyBullet, ElementWithoutItsLeaderFliesStraightOn)
{
    ParticleInfo* lead = leader(0, 0, 1, -1);
    ParticleInfo* e = element(lead, 10, 0, 0.5f, -0.5f);
    EXPECT_EQ(lead->extra.y, 1.0f);
    // The leader's record now holds another leader.
    lead->extra.z = SwarmLeader::newSerial();
    // A different count lets the test see whether the element's removal touches the new leader's
    // record.
    lead->extra.y = 7;
    RandomScript::zeros();
    update(e);
    // No draws taken shows the steering branch was skipped entirely.
    EXPECT_EQ(RandomScript::taken(), 0);
    EXPECT_FLOAT_EQ(e->velocity.x, 0.5f);
    EXPECT_FLOAT_EQ(e->position.x, 10.5f);
    EXPECT_FLOAT_EQ(e->position.y, -0.5f);
    e->particle->hit(e, 1, 0);
    // A hit element's next update returns false, and the new leader's element count stays 7.
    EXPECT_FALSE(e->particle->update(e));
    EXPECT_EQ(lead->extra.y, 7.0f);  // not told
}

// Each row is one boss update. It lists the scripted draws, which leg launched a leader (index 0
// fires from Leg2 moving right, index 1 from Leg1 moving left), the elements added and the draws
// consumed. A new leader appears 5 units outward and 5 below its leg's offset. A failed element
// draw still uses up its draw.
TEST_F(EnemyBullet, BossLaunchesSwarmsFromItsLegs)
{
    Boss1Enemy* boss =
        dynamic_cast<Boss1Enemy*>(make("spawnTime='0' type='1'", standardChildren("", "Boss1")));
    ASSERT_NE(boss, nullptr);
    ParticleInfo* p = boss->particle;
    ParticleGroup* swarm = group(ENEMIES_BULLETS_GROUP);

    const struct
    {
        std::initializer_list<uint32_t> draws;
        int leg;       // leader launched: 0 from Leg2, 1 from Leg1, -1 none
        int elements;  // elements added
        int taken;
    } steps[] = {
        {{10, 0, 10}, -1, 0, 2},                            // no launch, no leader to add to
        {{9, 8, 0, 0x40000000u}, 0, 1, 4},                  // Leg2's leader and one element
        {{0x100, 0, 31, 0}, 1, 0, 3},                       // Leg1's leader; element draw fails
        {{255, 0x20, 0x40000000u, 0x40000000u}, -1, 2, 4},  // one element on each leg
    };
    for (const auto& s : steps) {
        const int before = alive(ENEMIES_BULLETS_GROUP);
        // Copies of the stored leaders let the test check that legs which did not launch keep
        // their pointer.
        ParticleInfo* leaders[2] = {boss->swarmLeader[0], boss->swarmLeader[1]};
        RandomScript::script(s.draws);
        ASSERT_TRUE(boss->update(p));
        EXPECT_EQ(RandomScript::taken(), s.taken);
        EXPECT_EQ(alive(ENEMIES_BULLETS_GROUP), before + (s.leg >= 0 ? 1 : 0) + s.elements);
        for (int leg = 0; leg < 2; leg++) {
            if (leg == s.leg) {
                ParticleInfo* lead = boss->swarmLeader[leg];
                ASSERT_NE(lead, nullptr);
                EXPECT_EQ(lead->particle->name, "SwarmLeader");
                const vec3& o = boss->partOffset[leg == 0 ? Boss1Enemy::Leg2 : Boss1Enemy::Leg1];
                const float side = leg == 0 ? 1.0f : -1.0f;
                EXPECT_FLOAT_EQ(lead->position.x, p->position.x + o.x + 5 * side);
                EXPECT_FLOAT_EQ(lead->position.y, p->position.y + o.y - 5);
                EXPECT_FLOAT_EQ(lead->velocity.x, side);
            } else {
                EXPECT_EQ(boss->swarmLeader[leg], leaders[leg]);
            }
        }
    }
    // The newest particle sits at the head of usedHead. The last row's Leg1 element starts 5 left
    // of its leg with x velocity -0.7.
    ParticleInfo* newest = swarm->usedHead.next;
    EXPECT_EQ(newest->particle->name, "SwarmElement");
    EXPECT_EQ(newest->related, boss->swarmLeader[1]);
    EXPECT_FLOAT_EQ(newest->velocity.x, -0.7f);
    EXPECT_FLOAT_EQ(newest->position.x, p->position.x + boss->partOffset[Boss1Enemy::Leg1].x - 5);
    // Leg index 0's leader was fed in rows two and four, and Leg index 1's leader only in row
    // four.
    EXPECT_EQ(boss->swarmLeader[0]->extra.y, 2.0f);
    EXPECT_EQ(boss->swarmLeader[1]->extra.y, 1.0f);
}

// The boss keeps a pointer to each leg's last leader. Once that leader is gone, or its record
// belongs to another launch, the element's offset draws still happen but no element is added to
// it.
TEST_F(EnemyBullet, BossNeverFeedsARecycledLeader)
{
    Boss1Enemy* boss =
        dynamic_cast<Boss1Enemy*>(make("spawnTime='0' type='1'", standardChildren("", "Boss1")));
    ASSERT_NE(boss, nullptr);
    ParticleInfo* p = boss->particle;
    ParticleGroup* swarm = group(ENEMIES_BULLETS_GROUP);
    // These draws launch a leader from leg index 0 and add no element, so it can die with no
    // elements.
    RandomScript::script({0, 8, 31});
    boss->update(p);
    ParticleInfo* lead = boss->swarmLeader[0];
    ASSERT_NE(lead, nullptr);

    // The leader leaves the field without elements: its record is free,
    // then another leader takes it. Either way the element's offset is
    // drawn, as for a live leader, and no element is added.
    lead->position.x = 300;
    // Far outside with no elements, the leader is removed at once.
    swarm->updateParticles();
    EXPECT_EQ(alive(ENEMIES_BULLETS_GROUP), 0);
    for (int reused = 0; reused < 2; reused++) {
        if (reused) {
            // In the second pass a new leader takes the freed record, so the boss's stored pointer
            // reaches a live leader of another swarm.
            EXPECT_EQ(leader(0, 0, 1, -1), lead);
        }
        RandomScript::script({255, 0, 0x40000000u, 0});
        boss->update(p);
        EXPECT_EQ(RandomScript::taken(), 3) << reused;
        EXPECT_EQ(alive(ENEMIES_BULLETS_GROUP), reused) << reused;
        // That leader stays at zero elements, so the boss did not feed it.
        EXPECT_EQ(lead->extra.y, 0.0f) << reused;
    }

    // The next launch from that leg is fed again.
    RandomScript::script({0, 8, 0, 0x40000000u});
    boss->update(p);
    ASSERT_NE(boss->swarmLeader[0], lead);
    EXPECT_EQ(RandomScript::taken(), 4);
    EXPECT_EQ(boss->swarmLeader[0]->extra.y, 1.0f);
}
