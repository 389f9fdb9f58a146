/*
 * Plays levels on the game's particle groups with a scripted ship, through a StageManager. The
 * first test runs every level of the shipped pack until no objects are left, and checks the run:
 * enemies flew home and fired, no spawn or load errors were logged, every kill was counted, and
 * the docking countdown starts when the level ends. The second test writes a pack with more
 * enemies than the enemy group holds, and checks that the surplus is not made, that this is
 * logged, and that the wave still ends.
 */
#include <tinyxml.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "enemies/BaseEnemy.h"
#include "enemies/Skill.h"
#include "enemies/StageManager.h"
#include "foundation/Constants.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "support/FakeTime.h"
#include "support/LogCapture.h"
#include "support/ParticleWorld.h"
#include "support/RandomState.h"
#include "support/ScriptedPilot.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

namespace {

// Levels played on the game's particle groups with the shipped data, on the
// fake clock: each logic step runs the stage manager and the groups as the
// game's in-game step does; the process is reset afterwards.
class LevelPlayTest : public ::testing::Test
{
protected:
    // The fake clock starts at 100.
    LevelPlayTest() : dir(true), clock(100.0f)
    {
        ParticleWorld::manager();  // with the shipped data
        Singleton<Game>::instance();
        Singleton<Skill>::instance()->updateSkill(Skill::NORMAL);
        GameState::stopwatch.reset();
    }
    // Singletons made by the test are torn down here, so other tests start clean.
    ~LevelPlayTest() override { ProcessState::reset(); }

    // A battle's start: empty groups, the ship at the bottom, the counters 0.
    void newBattle()
    {
        // Groups and counters are emptied before the ship is reset and spawned, and its weapons
        // are mounted after that, as in the ship tests.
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
        // The fake clock and the game's step time move by the same LOGIC_STEP; the stage manager
        // runs before the particle groups.
        FakeTime::advance(LOGIC_STEP);
        GameState::startOfGameStep += LOGIC_STEP;
        stages.update();
        Singleton<ParticleGroupManager>::instance()->update();
    }

    TempDir dir;
    FakeTime clock;
    RandomState random;
};

// Tallies for one level: built is the object count right after activation; home sums enemies found
// idle over all steps.
struct Seen
{
    int built = 0;
    int home = 0;     // enemies seen idle at their homes
    int attacks = 0;  // steps with an enemy attacking
    int bullets = 0;  // steps with enemy bullets alive
    float seconds = 0;
};

}  // namespace

TEST_F(LevelPlayTest, EveryShippedLevelIsPlayedToItsEnd)
{
    StageManager stages;
    stages.init();
    // The shipped data lists exactly one level pack.
    ASSERT_EQ(stages.levelPacks.size(), 1u);
    ASSERT_TRUE(stages.loadNextLevelPack());
    TiXmlNode* pack = stages.levelPackDoc->FirstChild("LevelPack");
    int levels = 0;
    // FirstChild and NextSibling visit every child node, not only elements, and the level loop
    // below walks the same nodes.
    for (TiXmlNode* n = pack->FirstChild(); n; n = n->NextSibling()) {
        levels++;
    }
    ASSERT_EQ(levels, 20) << "child nodes as TinyXML counts them";

    std::ostringstream summary;
    int position = 0;
    for (TiXmlNode* level = pack->FirstChild(); level; level = level->NextSibling(), position++) {
        newBattle();
        int elements = 0, bosses = 0;
        for (TiXmlElement* e = level->FirstChildElement(); e; e = e->NextSiblingElement()) {
            elements++;
            // An element whose type attribute is "1" counts as a boss.
            bosses += e->Attribute("type") != nullptr && std::string(e->Attribute("type")) == "1";
        }
        int killsBefore = Singleton<Game>::instance()->kills;
        // Setting the level directly skips level selection, and the zero totals below leave no
        // wave to follow it.
        stages.currentLevel = level;
        stages.waveText = "Level " + std::to_string(position);
        stages.waves.alienTotal = 0;  // no wave follows this one
        stages.waves.rebelTotal = stages.waves.empireTotal = 0;
        LogCapture log;
        ASSERT_TRUE(stages.activateLevel());
        Seen seen;
        seen.built = GameState::numObjects;
        // Every element of the level must have become one object; on failure the captured log
        // shows why.
        ASSERT_EQ(seen.built, elements) << "level " << position << ": " << log.text();

        // 600 s at 30 steps per second.
        const int maxSteps = 30 * 600;
        int steps = 0;
        // The level has ended once numObjects reaches 0.
        for (; steps < maxSteps && GameState::numObjects > 0; steps++) {
            // Moves and fires the ship before each step.
            flyScriptedShip();
            step(stages);
            for (ParticleInfo* p = ParticleWorld::group(ENEMIES_GROUP)->usedHead.next; p;
                 p = p->next) {
                seen.home += static_cast<BaseEnemy*>(p->particle)->state == BaseEnemy::StateIdle;
            }
            seen.attacks += GameState::enemyAttackCount > 0;
            seen.bullets += GameState::enemyBulletCount > 0;
        }
        // Seconds at 30 steps per second.
        seen.seconds = steps / 30.0f;
        summary << "level " << position << ": " << seen.built << " enemies (" << bosses
                << " boss) down in " << seen.seconds << " s\n";
        EXPECT_EQ(GameState::numObjects, 0)
            << "level " << position << " ended within " << maxSteps / 30 << " s";
        EXPECT_GT(seen.home, 0) << "level " << position << ": enemies fly home";
        EXPECT_GT(seen.bullets, 0) << "level " << position << ": enemies fire";
        EXPECT_FALSE(log.contains("out of particles")) << "level " << position;
        EXPECT_FALSE(log.contains("Unable to load")) << "level " << position;
        EXPECT_FALSE(log.contains("skipped")) << "level " << position;
        // Every enemy was shot down; the boss does not count as a kill.
        EXPECT_EQ(Singleton<Game>::instance()->kills - killsBefore, seen.built - bosses)
            << "level " << position;
        EXPECT_EQ(GameState::enemyAttackCount, 0);

        // With the level over, the docking countdown starts.
        step(stages);
        EXPECT_NE(Singleton<Game>::instance()->stageClearedTime, 0.0f);
        // Ends the countdown, so the next level starts without it.
        Singleton<Game>::instance()->cancelDocking();
    }
    // Prints each level's enemy count, boss count and duration.
    std::cout << summary.str();
}

TEST_F(LevelPlayTest, EnemiesBeyondTheGroupsRoomAreNotMade)
{
    ParticleGroup* enemies = ParticleWorld::group(ENEMIES_GROUP);
    // The enemy group's particle count, its room for enemies.
    const int room = enemies->numParticles;
    std::string level = "<LevelPack><Level>";
    // Five enemies more than the group has room for, each with the same model, spawn point, home
    // and paths.
    for (int i = 0; i < room + 5; i++) {
        level +=
            "<Enemy spawnTime='100'><Model Name='SixLegBugYellow'/><SpawnPoint x='80' y='0' z='0'/>"
            "<Home x='0' y='20' z='0'/><EntryPath Name='paths/EntryRightLoop'/>"
            "<IdlePath Name='paths/IdleSway'/></Enemy>";
    }
    level += "</Level></LevelPack>";
    dir.write("data/levelpacks/SurplusPack.xml", level);
    // Adds the data directory to the resource search, so the pack written above can be found.
    Singleton<ResourceManager>::instance()->addResourceDirectory("data");

    newBattle();
    StageManager stages;
    // The written pack is the only one listed, so loadNextLevelPack loads it.
    stages.levelPacks.push_back("levelpacks/SurplusPack.xml");
    stages.currentPack = stages.levelPacks.begin();
    ASSERT_TRUE(stages.loadNextLevelPack());
    stages.waves.alienTotal = 1;
    stages.waves.alienDone = stages.waves.rebelTotal = stages.waves.empireTotal = 0;
    stages.waves.alienSeqIndex = 6;  // the sequence's level 0
    LogCapture log;
    ASSERT_TRUE(stages.selectLevel());
    ASSERT_TRUE(stages.activateLevel());
    // Only as many enemies as fit are made, and the surplus is logged once by count rather than as
    // failed spawns.
    EXPECT_EQ(GameState::numObjects, room);
    EXPECT_EQ(enemies->aliveCount, room);
    EXPECT_TRUE(log.contains("no room for 5 enemies")) << log.text();
    EXPECT_FALSE(log.contains("out of particles"));

    // Every enemy made can die, so the wave ends.
    for (ParticleInfo* p = enemies->usedHead.next; p; p = p->next) {
        // tod 0 makes every enemy expire in the next update.
        p->tod = 0.0f;
    }
    step(stages);
    EXPECT_EQ(GameState::numObjects, 0);
    EXPECT_EQ(enemies->aliveCount, 0);
    // A step after the last enemy is gone starts the docking countdown.
    step(stages);
    EXPECT_NE(Singleton<Game>::instance()->stageClearedTime, 0.0f)
        << "no wave left: the countdown runs";
    Singleton<Game>::instance()->cancelDocking();
}
