/*
 * Tests how enemies shoot, take hits, score and die in the EnemyWorld fixture, with SimpleEnemy
 * and the Boss1Enemy the factory builds for type='1'. Each case sets skill, state, GameState
 * counters and scripted draws, then calls hit or steps the enemies group. It then reads the
 * ScoreKeeper, game().kills, the effect and bonus groups and captured log text. Table rows share
 * one fixture, so each row resets the groups and singletons it reads.
 */
#include "enemies/SimpleEnemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/ParticleType.h"
#include "enemies/Boss1Enemy.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/Skill.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "support/EnemyWorld.h"
#include "support/LogCapture.h"

namespace {

// Hits and kills add to this ScoreKeeper singleton.
int score()
{
    return Singleton<ScoreKeeper>::instance()->getCurrentScore();
}

// The type name of the newest particle of a group, "" when it is empty.
std::string newest(const char* group)
{
    ParticleInfo* p = EnemyWorld::group(group)->usedHead.next;
    return p ? p->particle->name : std::string();
}

using EnemyHit = EnemyWorld;

}  // namespace

// While the timer runs, a SimpleEnemy's extra.x climbs 0.1 per logic step. On the sixth step it
// returns to 0 and takes one draw, and a passing draw fires a BallOfFire from the enemy's
// position. Whether the timer runs at all depends on skill, state and the live bullet count
// together, as the checks column shows.
TEST_F(EnemyHit, SimpleEnemyFiresEverySixthStepWhileAllowed)
{
    const int Idle = BaseEnemy::StateIdle, Entry = BaseEnemy::StateEntry,
              Attack = BaseEnemy::StateAttack, Retreat = BaseEnemy::StateRetreat,
              Home = BaseEnemy::StateGoingHome;
    const struct
    {
        Skill::SkillEnum skill;
        int state;
        int bullets;    // live enemy bullets before
        uint32_t draw;  // the chance's draw
        bool checks;    // the timer runs and the sixth step draws
        bool fires;
    } cases[] = {
        {Skill::NORMAL, Idle, 0, 9, true, true},      {Skill::NORMAL, Idle, 0, 10, true, false},
        {Skill::NORMAL, Entry, 6, 0x100, true, true}, {Skill::NORMAL, Home, 0, 0, true, true},
        {Skill::NORMAL, Retreat, 7, 0, false, false}, {Skill::ROOKIE, Attack, 2, 6, true, true},
        {Skill::ROOKIE, Idle, 3, 0, false, false},    {Skill::ROOKIE, Entry, 0, 0, false, false},
        {Skill::ROOKIE, Retreat, 0, 0, false, false}, {Skill::ROOKIE, Home, 0, 0, false, false},
        {Skill::INSANE, Retreat, 29, 24, true, true}, {Skill::EXPERT, Entry, 12, 0, false, false},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(row++);
        // make adds to these groups, so each row starts from empty ones.
        group(ENEMIES_GROUP)->reset();
        group(SHOOTABLE_ENEMY_BULLETS_GROUP)->reset();
        Singleton<Skill>::instance()->updateSkill(c.skill);
        BaseEnemy* e = make("spawnTime='0'");
        ParticleInfo* p = e->particle;
        e->state = c.state;
        // Set directly so the enemy sees the row's bullet count with an empty group. It is zeroed
        // again at the row's end.
        GameState::enemyBulletCount = c.bullets;
        RandomScript::script({c.draw});
        for (int step = 0; step < 5; step++) {
            stepEnemies(step * LOGIC_STEP);
        }
        EXPECT_EQ(RandomScript::taken(), 0);
        // Five steps at 0.1 each leave 0.5 when the timer runs.
        EXPECT_FLOAT_EQ(p->extra.x, c.checks ? 0.5f : 0.0f);
        stepEnemies(5 * LOGIC_STEP);
        EXPECT_EQ(RandomScript::taken(), c.checks ? 1 : 0);
        EXPECT_EQ(alive(SHOOTABLE_ENEMY_BULLETS_GROUP), c.fires ? 1 : 0);
        // The sixth step resets the timer whether or not it fired.
        EXPECT_EQ(p->extra.x, 0.0f);
        if (c.fires) {
            ParticleInfo* ball = group(SHOOTABLE_ENEMY_BULLETS_GROUP)->usedHead.next;
            EXPECT_EQ(ball->particle->name, "BallOfFire");
            EXPECT_FLOAT_EQ(ball->position.x, p->position.x);
            EXPECT_FLOAT_EQ(ball->position.y, p->position.y);
        }
        GameState::enemyBulletCount = 0;
    }
}

// Traced from the rows: a hit that leaves the enemy alive scores 20 and puffs one MiniSmoke. A
// kill scores 100 in Attack and 50 in Idle and Retreat. It adds no smoke, counts a kill and drops
// a bonus. Hits after death change nothing. A damage of -5 is logged and costs 30 hp, so four such
// hits kill: 3×20 + 100 = 160.
TEST_F(EnemyHit, SimpleEnemyHitsScoreSmokeAndKill)
{
    const int Idle = BaseEnemy::StateIdle, Attack = BaseEnemy::StateAttack,
              Retreat = BaseEnemy::StateRetreat, Entry = BaseEnemy::StateEntry;
    const struct
    {
        int state;
        std::vector<int> damage;
        uint32_t dropDraw;
        int hpAfter;
        int points;
        int smokes;
        const char* drop;  // "" for none
        int warnings;
    } cases[] = {
        {Idle, {0}, 0, 100, 20, 1, "", 0},
        {Entry, {99}, 0, 1, 20, 1, "", 0},
        {Idle, {-5}, 0, 70, 20, 1, "", 1},
        {Idle, {100}, 11, 0, 50, 0, "Bonus1", 0},
        {Attack, {60, 60}, 10, -20, 120, 1, "SuperBonus", 0},
        {Retreat, {500, 40}, 255, -400, 50, 0, "Bonus1", 0},
        {Attack, {-5, -5, -5, -5, -5}, 0, -20, 160, 3, "SuperBonus", 4},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(row++);
        group(ENEMIES_GROUP)->reset();
        group(EFFECTS_GROUP2)->reset();
        group(BONUS_GROUP)->reset();
        Singleton<ScoreKeeper>::instance()->resetCurrentScore();
        game().kills = 3;
        GameState::horsePower = 1.0f;  // no pieces: they draw too
        BaseEnemy* e = make("spawnTime='0'");
        ParticleInfo* p = e->particle;
        e->state = c.state;
        RandomScript::script({c.dropDraw});
        LogCapture log;
        for (int d : c.damage) {
            e->hit(p, d, 0);
        }
        EXPECT_EQ(e->hp, c.hpAfter);
        EXPECT_EQ(score(), c.points);
        const bool killed = c.drop[0] != '\0';
        // tod 0 marks the kill; -1 means still alive.
        EXPECT_EQ(p->tod, killed ? 0.0f : -1.0f);
        EXPECT_EQ(game().kills, killed ? 4 : 3);
        // The drop's draw, then the pickup's angle and spin.
        EXPECT_EQ(RandomScript::taken(), killed ? 3 : 0);
        EXPECT_EQ(newest(BONUS_GROUP), c.drop);
        EXPECT_EQ(alive(EFFECTS_GROUP2), c.smokes);
        if (c.smokes > 0 && !killed) {
            ParticleInfo* smoke = group(EFFECTS_GROUP2)->usedHead.next;
            EXPECT_EQ(smoke->particle->name, "MiniSmoke");
            // The smoke drifts along the enemy's heading at 0.6 of it.
            EXPECT_FLOAT_EQ(smoke->velocity.y, e->dir.y * 0.6f);
        }
        EXPECT_EQ(occurrences(log.text(), "WARNING: NEGATIVE DAMAGE: -5\n"), c.warnings);
    }
}

// A kill at the top of kills and score keeps both there.
TEST_F(EnemyHit, KillsAndScoreStopAtTheTop)
{
    game().kills = std::numeric_limits<int32_t>::max();
    // 30 below the top, so the kill's points would overflow without the clamp.
    Singleton<ScoreKeeper>::instance()->setScore(std::numeric_limits<int32_t>::max() - 30);
    GameState::horsePower = 1.0f;
    BaseEnemy* e = make("spawnTime='0'");
    e->state = BaseEnemy::StateAttack;
    RandomScript::script({100});
    e->hit(e->particle, 100, 0);
    ASSERT_EQ(e->particle->tod, 0.0f);
    EXPECT_EQ(game().kills, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(score(), std::numeric_limits<int32_t>::max());
}

// For these rows the piece count is horsePower halved and rounded down (100 gives 50, 3.9 gives 1,
// 1 gives 0). Negative, NaN and minus infinity give none.
TEST_F(EnemyHit, ExplosionPiecesFollowHorsePower)
{
    const struct
    {
        float horsePower;
        int pieces;
    } cases[] = {
        {100.0f, 50},
        {1.0f, 0},
        {3.9f, 1},
        {-40.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& c : cases) {
        group(ENEMIES_GROUP)->reset();
        group(EFFECTS_GROUP2)->reset();
        GameState::horsePower = c.horsePower;
        BaseEnemy* e = make("spawnTime='0'");
        // 1000 damage kills in one hit, so each row sees only the kill's burst.
        e->hit(e->particle, 1000, 0);
        EXPECT_EQ(alive(EFFECTS_GROUP2), c.pieces) << c.horsePower;
        EXPECT_EQ(newest(EFFECTS_GROUP2), c.pieces ? "ExplosionPiece" : "");
    }
}

// Only type='1' builds the boss, while another number, none or text all give a SimpleEnemy. The
// two differ in hp and contact damage.
TEST_F(EnemyHit, FactoryTypeOneIsTheBoss)
{
    const struct
    {
        const char* attributes;
        bool boss;
    } cases[] = {{"spawnTime='0' type='1'", true},
                 {"spawnTime='0' type='2'", false},
                 {"spawnTime='0'", false},
                 {"spawnTime='0' type='x'", false}};
    for (const auto& c : cases) {
        BaseEnemy* e = make(c.attributes, standardChildren("", "Boss1"));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(dynamic_cast<Boss1Enemy*>(e) != nullptr, c.boss) << c.attributes;
        EXPECT_EQ(e->name, c.boss ? "Boss1Enemy" : "SimpleEnemy");
        EXPECT_EQ(e->hp, c.boss ? 10000 : 100);
        EXPECT_EQ(e->particle->damage, c.boss ? 1000 : 10);
    }
    // All four rows were counted, the boss included.
    EXPECT_EQ(GameState::numObjects, 4);
}

// Traced from the rows: damage up to 400 is taken in full and scores 50, while larger damage costs
// only 10 hp and scores 10. Each hit puffs a MiniSmoke at the bullet's position drifting along dir
// × 0.6. The kill scores 5000 and drops one SuperBonus but leaves game().kills alone.
TEST_F(EnemyHit, BossDamageRuleAndItsKill)
{
    Boss1Enemy* boss =
        dynamic_cast<Boss1Enemy*>(make("spawnTime='0' type='1'", standardChildren("", "Boss1")));
    ASSERT_NE(boss, nullptr);
    ParticleInfo* p = boss->particle;
    EXPECT_EQ(p->radius, 0.0f);
    game().kills = 2;
    ParticleInfo bullet;
    bullet.position = vec3(3, 4, -100);

    const struct
    {
        int damage;
        int hpAfter;
        int points;
    } hits[] = {{400, 9600, 50}, {401, 9590, 10}, {0, 9590, 50}, {100000, 9580, 10}};
    int total = 0;
    for (const auto& h : hits) {
        bullet.damage = h.damage;
        boss->hit(p, &bullet, 3);
        total += h.points;
        EXPECT_EQ(boss->hp, h.hpAfter) << h.damage;
        EXPECT_EQ(score(), total) << h.damage;
        ParticleInfo* smoke = group(EFFECTS_GROUP2)->usedHead.next;
        EXPECT_EQ(smoke->particle->name, "MiniSmoke");
        EXPECT_FLOAT_EQ(smoke->position.x, 3);
        EXPECT_FLOAT_EQ(smoke->velocity.x, boss->dir.x * 0.6f);
        EXPECT_EQ(smoke->velocity.z, 0.0f);
    }
    // One smoke per hit, four hits.
    EXPECT_EQ(alive(EFFECTS_GROUP2), 4);

    boss->hp = 30;
    bullet.damage = 30;
    boss->hit(p, &bullet, 0);
    EXPECT_EQ(p->tod, 0.0f);
    EXPECT_EQ(score(), total + 5000);
    // The kill adds one and six times fifty effects to the four smokes, and one of them is the
    // single ScoreHighlight counted below.
    EXPECT_EQ(alive(EFFECTS_GROUP2), 4 + 1 + 6 * 50);
    EXPECT_EQ(newest(BONUS_GROUP), "SuperBonus");
    EXPECT_EQ(alive(BONUS_GROUP), 1);
    EXPECT_EQ(game().kills, 2);
    int highlights = 0;
    for (ParticleInfo* q = group(EFFECTS_GROUP2)->usedHead.next; q; q = q->next) {
        if (q->particle->name == "ScoreHighlight") {
            highlights++;
            EXPECT_EQ(q->text, "5000");
        }
    }
    EXPECT_EQ(highlights, 1);

    // Later hits of the same pass score and smoke, but burst no more.
    bullet.damage = 400;
    // A hit after the kill in the same pass still scores 50 and smokes once, but it adds no second
    // burst or bonus.
    boss->hit(p, &bullet, 0);
    EXPECT_EQ(score(), total + 5050);
    EXPECT_EQ(alive(EFFECTS_GROUP2), 4 + 1 + 300 + 1);
    EXPECT_EQ(alive(BONUS_GROUP), 1);
}

// The six parts follow the order Leg1, Leg2, Eye1, Eye2, Face, Teeth. Each radius is the part
// model's bbox width divided by 1.8, and each offset is the model's own.
TEST_F(EnemyHit, BossPartsInOrder)
{
    Boss1Enemy* boss =
        dynamic_cast<Boss1Enemy*>(make("spawnTime='0' type='1'", standardChildren("", "Boss1")));
    ASSERT_NE(boss, nullptr);
    const char* const suffix[] = {"_Leg1", "_Leg2", "_Eye1", "_Eye2", "_Face", "_Teeth"};
    ASSERT_EQ(boss->getRadiiCount(), 6);
    for (int i = 0; i < 6; i++) {
        Model* m =
            Singleton<ModelManager>::instance()->getModel(std::string("models/Boss1") + suffix[i]);
        EXPECT_EQ(boss->parts[i], m);
        EXPECT_GT(boss->getRadius(i), 0.0f) << suffix[i];
        EXPECT_FLOAT_EQ(boss->getRadius(i), (m->bboxMax.x - m->bboxMin.x) / 1.8f) << suffix[i];
        vec3 o = boss->getOffset(i);
        EXPECT_EQ(o.x, m->offset.x) << suffix[i];
        EXPECT_EQ(o.y, m->offset.y) << suffix[i];
    }
}
