#include <tinyxml.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "enemies/BaseEnemy.h"
#include "enemies/LPathManager.h"
#include "enemies/Skill.h"
#include "enemies/StageManager.h"
#include "foundation/Constants.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "support/FakeTime.h"
#include "support/LogCapture.h"
#include "support/ParticleWorld.h"
#include "support/RandomState.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

namespace {

// Levels played on the game's particle groups with the shipped data, on the
// fake clock: each logic step runs the stage manager and the groups as the
// game's in-game step does. The game object is kept for the process (its
// shut-down would delete the groups every test shares).
class LevelPlayTest : public ::testing::Test
{
protected:
    LevelPlayTest() : dir(true), clock(100.0f)
    {
        ParticleWorld::manager();
        Singleton<ResourceManager>::destroy();
        Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");
        Game* game = Singleton<Game>::instance();
        game->currentPlanet = nullptr;
        game->stageClearedTime = game->hyperspaceStartTime = 0.0f;
        Singleton<Skill>::instance()->updateSkill(Skill::NORMAL);
        GameState::stopwatch.reset();
        GameState::startOfGameStep = 0.0f;
    }
    ~LevelPlayTest() override
    {
        ParticleWorld::reset();  // the enemies go before their paths
        Singleton<LPathManager>::destroy();
        GameState::numObjects = GameState::enemyAttackCount = GameState::enemyBulletCount = 0;
        Singleton<ResourceManager>::destroy();
    }

    // A battle's start: empty groups, the ship at the bottom, the counters 0.
    void newBattle()
    {
        ParticleWorld::reset();
        GameState::numObjects = GameState::enemyAttackCount = GameState::enemyBulletCount = 0;
        Hero* hero = Singleton<Hero>::instance();
        hero->reset(false);
        ParticleWorld::group(HERO_GROUP)->newParticle("Hero", 0.0f, 0.0f, -100.0f);
        hero->assignWeapons();
    }

    // One in-game logic step.
    void step(StageManager& stages)
    {
        FakeTime::advance(LOGIC_STEP);
        GameState::startOfGameStep += LOGIC_STEP;
        stages.update();
        Singleton<ParticleGroupManager>::instance()->update();
    }

    TempDir dir;
    FakeTime clock;
    RandomState random;
};

}  // namespace

TEST_F(LevelPlayTest, EnemiesBeyondTheGroupsRoomAreNotMade)
{
    ParticleGroup* enemies = ParticleWorld::group(ENEMIES_GROUP);
    const int room = enemies->numParticles;
    std::string level = "<LevelPack><Level>";
    for (int i = 0; i < room + 5; i++) {
        level += "<Enemy spawnTime='100'><Model Name='SixLegBugYellow'/><SpawnPoint x='80' y='0' z='0'/>"
                 "<Home x='0' y='20' z='0'/><EntryPath Name='paths/EntryRightLoop'/>"
                 "<IdlePath Name='paths/IdleSway'/></Enemy>";
    }
    level += "</Level></LevelPack>";
    dir.write("data/levelpacks/SurplusPack.xml", level);
    Singleton<ResourceManager>::instance()->addResourceDirectory("data");

    newBattle();
    StageManager stages;
    stages.levelPacks.push_back("levelpacks/SurplusPack.xml");
    stages.currentPack = stages.levelPacks.begin();
    ASSERT_TRUE(stages.loadNextLevelPack());
    stages.waves.alienTotal = 1;
    stages.waves.alienDone = stages.waves.rebelTotal = stages.waves.empireTotal = 0;
    stages.waves.alienSeqIndex = 6;  // the sequence's level 0
    LogCapture log;
    ASSERT_TRUE(stages.selectLevel());
    ASSERT_TRUE(stages.activateLevel());
    EXPECT_EQ(GameState::numObjects, room);
    EXPECT_EQ(enemies->aliveCount, room);
    EXPECT_TRUE(log.contains("no room for 5 enemies")) << log.text();
    EXPECT_FALSE(log.contains("out of particles"));

    // Every enemy made can die, so the wave ends.
    for (ParticleInfo* p = enemies->usedHead.next; p; p = p->next) {
        p->tod = 0.0f;
    }
    step(stages);
    EXPECT_EQ(GameState::numObjects, 0);
    EXPECT_EQ(enemies->aliveCount, 0);
    step(stages);
    EXPECT_NE(Singleton<Game>::instance()->stageClearedTime, 0.0f) << "no wave left: the countdown runs";
    Singleton<Game>::instance()->stageClearedTime = 0.0f;
}
