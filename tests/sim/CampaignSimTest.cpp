#include "sim/CampaignSim.h"

#include <gtest/gtest.h>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "shell/Game.h"
#include "sim/BattleTable.h"
#include "sim/SimPilot.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

namespace {

// The simulation on the shipped data, logging into a scratch directory.
class CampaignSimTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CampaignSim::prepare(sourceDir() + "/game/data")); }

    TempDir dir{true};
};

const int SEEDS = 10;

BattleTable firstBattles(SimPilot::Kind kind)
{
    CampaignSim::Options options;
    options.battles = 1;
    BattleTable table;
    for (int seed = 0; seed < SEEDS; seed++) {
        table.add(CampaignSim::play(seed, kind, options));
    }
    return table;
}

}  // namespace

// The shipped pack's first battle: a new player gets through it nearly
// always, and the skilled pilot at least as often.
TEST_F(CampaignSimTest, FirstBattleIsSurvivedByANewPlayer)
{
    BattleTable newPlayer = firstBattles(SimPilot::NewPlayer);
    BattleTable skilled = firstBattles(SimPilot::Skilled);
    ASSERT_EQ(newPlayer.rows().size(), 1u);
    ASSERT_EQ(skilled.rows().size(), 1u);
    const BattleTable::Row& n = newPlayer.rows()[0];
    const BattleTable::Row& s = skilled.rows()[0];
    EXPECT_EQ(n.runs, SEEDS);
    EXPECT_GE(n.survived, 9) << "new player survived " << n.survived << " of " << n.runs;
    EXPECT_GE(s.survived, n.survived) << "skilled " << s.survived << ", new player " << n.survived;
    // Fought for real: every wave was flown, enemies died, and the hits
    // took shield.
    EXPECT_EQ(n.timedOut + s.timedOut, 0);
    EXPECT_GE(n.waves, 4 * SEEDS);
    EXPECT_GT(n.kills, 0);
    EXPECT_GT(n.shieldLost, 0);
    EXPECT_LE(s.shieldLost, n.shieldLost) << "the skilled pilot steps aside";
}

TEST_F(CampaignSimTest, ASeedPlaysTheSameCampaignAgain)
{
    CampaignSim::Options options;
    options.battles = 2;
    std::vector<BattleRecord> first = CampaignSim::play(3, SimPilot::NewPlayer, options);
    CampaignSim::play(4, SimPilot::Skilled, options);
    std::vector<BattleRecord> again = CampaignSim::play(3, SimPilot::NewPlayer, options);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(first[0].planet, "XEN");
    EXPECT_EQ(first[0].kind, BattleRecord::Launch);
    EXPECT_EQ(first[1].kind, BattleRecord::Jump);
    for (size_t i = 0; i < first.size(); i++) {
        EXPECT_EQ(first[i].planet, again[i].planet) << i;
        EXPECT_EQ(first[i].shieldLost, again[i].shieldLost) << i;
        EXPECT_EQ(first[i].kills, again[i].kills) << i;
        EXPECT_FLOAT_EQ(first[i].seconds, again[i].seconds) << i;
    }
}

// One pass of each pilot with a bullet coming straight down at the ship:
// only the skilled one moves; both hold the fire until they let go.
TEST_F(CampaignSimTest, OnlyTheSkilledPilotStepsAsideFromABullet)
{
    Game* game = Singleton<Game>::instance();
    Planet* planet = game->currentPlanet;
    game->currentPlanet = nullptr;  // a battle without waves
    game->startNewGame();
    Hero* hero = Singleton<Hero>::instance();
    hero->x = 0.0f;
    hero->y = -45.0f;
    ParticleGroup* bullets = Singleton<ParticleGroupManager>::instance()->getParticleGroup(
        SHOOTABLE_ENEMY_BULLETS_GROUP);
    ASSERT_NE(bullets->newParticle("BallOfFire", 0.0f, -30.0f, -100.0f), nullptr);

    for (SimPilot::Kind kind : {SimPilot::NewPlayer, SimPilot::Skilled}) {
        SimPilot pilot(kind);
        pilot.fly();
        bool moves = hero->moveLeft != 0.0f || hero->moveRight != 0.0f;
        EXPECT_EQ(moves, kind == SimPilot::Skilled) << SimPilot::name(kind);
        EXPECT_TRUE(hero->fireHeld[0]) << SimPilot::name(kind);
        pilot.releaseKeys();
        EXPECT_FALSE(hero->fireHeld[0]);
    }
    Singleton<ParticleGroupManager>::instance()->reset();
    game->switchContext(ContextPlanet);
    game->currentPlanet = planet;
}
