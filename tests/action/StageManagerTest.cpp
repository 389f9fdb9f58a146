/*
 * Exercises the stage manager's level flow: which resource names count as level packs, loading a
 * pack, picking a level from the wave counters, starting it, and the docking that follows a
 * cleared battle. The fixture gives each test its own data directory and fake clock, resets the
 * particle world and stopwatch, puts the game into the battle, and resets the whole process in its
 * destructor. Tests call data() before stages.init() so init sees only the files the test wrote.
 * oneWave() sets the counters from which selectLevel() picks the level's position in the pack.
 */
#include "enemies/StageManager.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <string>

#include "action/ParticleGroup.h"
#include "enemies/Skill.h"
#include "foundation/Config.h"
#include "foundation/Constants.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "galaxy/Planet.h"
#include "menus/MessageBoxManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "shell/platform/Audio.h"
#include "shell/platform/Input.h"
#include "support/FakeTime.h"
#include "support/LogCapture.h"
#include "support/ParticleWorld.h"
#include "support/RandomState.h"
#include "support/StationWorld.h"
#include "support/TempDir.h"

namespace {

// A stage manager over a data directory of the test's own, beside the game
// object in the battle, on the fake clock; the process is reset afterwards.
class StageManagerTest : public ::testing::Test
{
protected:
    // All members, stages included, are built before this body runs, so the reset and the context
    // switch come after the manager exists. Times the tests check are counted from the stopwatch
    // reset: advancing 3 s later gives a levelStartTime of 3.
    StageManagerTest() : dir(true), clock(100.0f), game(*Singleton<Game>::instance())
    {
        ParticleWorld::reset();
        GameState::stopwatch.reset();
        game.switchContext(ContextInGame);
    }
    ~StageManagerTest() override { ProcessState::reset(); }

    // Writes data files, then registers the data directory alone.
    void data(std::initializer_list<std::pair<const char*, const char*>> files)
    {
        // Destroying the singleton drops directories registered by earlier tests; the next
        // instance() builds a fresh manager that knows only "data".
        Singleton<ResourceManager>::destroy();
        for (const auto& f : files) {
            dir.write(std::string("data/") + f.first, f.second);
        }
        Singleton<ResourceManager>::instance()->addResourceDirectory("data");
    }

    // The waves of a battle of just one Empire or Rebel wave.
    void oneWave(bool rebel)
    {
        // Every total and done count is zeroed first, so no counts from a previous case can change
        // which level gets picked.
        stages.waves.alienTotal = stages.waves.alienDone = 0;
        stages.waves.rebelTotal = rebel ? 1 : 0;
        stages.waves.empireTotal = rebel ? 0 : 1;
        stages.waves.rebelDone = stages.waves.empireDone = 0;
    }

    TempDir dir;
    FakeTime clock;
    RandomState random;
    Game& game;
    StageManager stages;
};

}  // namespace

// Only the first "Pack.xml" in the name is looked at: "a/Pack.xml/bPack.xml" ends in Pack.xml yet
// fails. Matching is case-sensitive, and "ack.xml" or an empty name is too short to match.
TEST(StageManagerNames, FirstPackXmlMustEndTheName)
{
    const struct
    {
        const char* name;
        bool pack;
    } cases[] = {
        {"levelpacks/BasicPack.xml", true},
        {"MyPack.xml", true},
        {"Pack.xml", true},
        {"Pack.xml.bak", false},
        {"a/Pack.xml/bPack.xml", false},
        {"levelpacks/Pack.xmlx", false},
        {"ack.xml", false},
        {"k.xml", false},
        {"", false},
        {"Pack.xm", false},
        {"MyPack.XML", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StageManager::isLevelPackName(c.name), c.pack) << c.name;
    }
}

// The empty MyPack.xml still counts, so init does not parse the packs; it only lists the matching
// names, and currentPack starts at the first of them.
TEST_F(StageManagerTest, FindsThePacksAmongTheResources)
{
    data({{"levelpacks/BasicPack.xml", "<LevelPack/>"},
          {"Pack.xml.bak", ""},
          {"ack.xml", ""},
          {"MyPack.xml", ""}});
    LogCapture log;
    EXPECT_TRUE(stages.init());
    ASSERT_EQ(stages.levelPacks.size(), 2u);
    EXPECT_TRUE(log.contains("INFO: Adding LevelPack [levelpacks/BasicPack.xml]"));
    EXPECT_TRUE(log.contains("INFO: Adding LevelPack [MyPack.xml]"));
    EXPECT_EQ(stages.currentPack, stages.levelPacks.begin());
    EXPECT_FALSE(log.contains("No levelpacks"));
}

// The fallback name is not among the test's files, so loading it fails and no level is set.
TEST_F(StageManagerTest, WithoutPacksTheDefaultNameIsTried)
{
    data({{"system/other.xml", "<x/>"}});
    LogCapture log;
    stages.init();
    EXPECT_TRUE(log.contains("WARNING: No levelpacks found in resource file!"));
    ASSERT_EQ(stages.levelPacks.size(), 1u);
    EXPECT_EQ(stages.levelPacks.front(), "levelpacks/QuibbetPack.xml");
    EXPECT_FALSE(stages.loadNextLevelPack());
    EXPECT_EQ(stages.currentLevel, nullptr);
}

// Positions count every child node: child 0 is the first Level and child 1 is the comment, which
// an Empire wave selects.
TEST_F(StageManagerTest, LevelsCountByPositionCommentsIncluded)
{
    data({{"levelpacks/TestPack.xml",
           "<LevelPack><Level/><!-- takes a place --><Level/></LevelPack>"}});
    stages.init();
    ASSERT_TRUE(stages.loadNextLevelPack());
    // Loading the pack moves currentPack past it, here to end() because there is only one pack.
    EXPECT_EQ(stages.currentPack, stages.levelPacks.end()) << "moved on";

    oneWave(false);  // the Empire fleet: level 1
    FakeTime::advance(3.0f);
    GameState::numObjects = 5;
    LogCapture log;
    ASSERT_TRUE(stages.selectLevel());
    ASSERT_NE(stages.currentLevel, nullptr);
    // selectLevel hands back the comment node itself, and activateLevel still succeeds with it.
    EXPECT_EQ(stages.currentLevel->Type(), TiXmlNode::TINYXML_COMMENT);
    EXPECT_TRUE(stages.activateLevel());
    EXPECT_TRUE(log.contains("INFO: Level 'Empire fleet wave 1 of 1\n"));
    // The title's ticker.
    ParticleInfo* ticker = ParticleWorld::group(EFFECTS_GROUP2)->usedHead.next;
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->text, "Empire fleet wave 1 of 1");
    EXPECT_EQ(ticker->position.z, -50.0f);
    EXPECT_EQ(ticker->extra.y, 0.1f);
    EXPECT_EQ(ticker->extra.z, 0.1f);
    EXPECT_EQ(ticker->color.x + ticker->color.y + ticker->color.z, 3.0f);
    // Activating a level sets numObjects back to 0 (it was set to 5 just before).
    EXPECT_EQ(GameState::numObjects, 0);
    EXPECT_FLOAT_EQ(stages.levelStartTime, 3.0f);

    // A Rebel wave points at position 10, which this two-child pack lacks. Once that wave has been
    // taken, the next selectLevel finds nothing left and returns false.
    oneWave(true);  // level 10: no such child, a wave without enemies
    ASSERT_TRUE(stages.selectLevel());
    EXPECT_EQ(stages.currentLevel, nullptr);
    EXPECT_FALSE(stages.activateLevel());
    EXPECT_FALSE(stages.selectLevel()) << "no wave left";
}

// One file's root is not LevelPack and the other is not well-formed XML; both give no level, but
// selectLevel still reports the wave as started.
TEST_F(StageManagerTest, BrokenPacksGiveNoLevel)
{
    data({{"levelpacks/NoPack.xml", "<Levels><Level/></Levels>"},
          {"levelpacks/BadPack.xml", "<LevelPack><Level>"}});
    stages.init();
    LogCapture log;
    for (auto pack = stages.levelPacks.begin(); pack != stages.levelPacks.end(); ++pack) {
        stages.currentPack = pack;
        EXPECT_FALSE(stages.loadNextLevelPack()) << *pack;
        EXPECT_EQ(stages.currentLevel, nullptr);
        oneWave(false);
        EXPECT_TRUE(stages.selectLevel()) << "the wave counts as started";
        EXPECT_EQ(stages.currentLevel, nullptr);
        EXPECT_FALSE(stages.activateLevel());
    }
    // Only the well-formed pack without a LevelPack root logs this error; the malformed one logs
    // something else.
    EXPECT_EQ(occurrences(log.text(), "*ERROR*: No level pack found!"), 1)
        << "only for the one without";
}

// The clock is stamped on the first update after the last wave: stageClearedTime = 2. At 2 + 7 = 9
// nothing happens, because the wait must be longer than 7 s; at 9.05 the ship docks and the stamp
// is cleared.
TEST_F(StageManagerTest, DocksMoreThanSevenSecondsAfterTheLastWave)
{
    data({});
    stages.init();
    oneWave(false);
    stages.waves.empireDone = 1;  // nothing left
    FakeTime::advance(2.0f);
    stages.update();
    EXPECT_FLOAT_EQ(game.stageClearedTime, 2.0f);

    FakeTime::advance(7.0f);  // exactly 7 s: not yet
    stages.update();
    EXPECT_FALSE(game.docked);
    EXPECT_EQ(game.getContext(), ContextInGame);

    FakeTime::advance(0.05f);  // no campaign: docks without a galaxy
    stages.update();
    EXPECT_TRUE(game.docked);
    EXPECT_EQ(game.stageClearedTime, 0.0f);
    EXPECT_EQ(game.getContext(), ContextPlanet);
    EXPECT_EQ(game.lastContext, ContextPlanet);

    // A jump under way holds the countdown back; enemies alive hold all.
    game.docked = false;
    game.startJump(1.0f);
    stages.update();
    EXPECT_EQ(game.stageClearedTime, 0.0f);
    game.cancelJump();
    GameState::numObjects = 1;
    stages.update();
    EXPECT_EQ(game.stageClearedTime, 0.0f);
}

TEST_F(StageManagerTest, EveryTwelfthOrdinaryArrivalRaisesTheDifficulty)
{
    data({});
    Planet* station = new Planet();
    station->name = "TORRES";
    game.map.addPlanet(station);
    game.currentPlanet = station;
    Singleton<Skill>::instance()->updateSkill(Skill::ROOKIE);
    // The counter is static and keeps its value across tests, so it is zeroed here.
    StageManager::counter = 0;

    for (int arrival = 1; arrival <= 36; arrival++) {
        stages.dock();
        // Arrivals 12, 24 and 36 each raise the skill one step, from ROOKIE up to INSANE.
        int want = arrival < 12   ? Skill::ROOKIE
                   : arrival < 24 ? Skill::NORMAL
                   : arrival < 36 ? Skill::EXPERT
                                  : Skill::INSANE;
        ASSERT_EQ(GameState::skill, want) << "arrival " << arrival;
    }
    // A special planet's arrival neither counts nor raises it.
    game.questTargets.push_back("TORRES");
    game.switchContext(ContextInGame);
    for (int arrival = 0; arrival < 12; arrival++) {
        stages.dock();
    }
    EXPECT_EQ(StageManager::counter, 0);
    // Its message box comes first; its OK opens the station.
    EXPECT_EQ(game.getContext(), ContextMessageBox);
    EXPECT_EQ(StationWorld::boxButtons(), std::vector<std::string>{"OK/PlanetMenu"});
    EXPECT_TRUE(game.docked);
}

TEST_F(StageManagerTest, ANewBattleClearsAStaleDockingTime)
{
    data({{"levelpacks/TestPack.xml", "<LevelPack><Level><Enemy/></Level></LevelPack>"}});
    stages.init();
    // This sets a docking time left over from before the battle that stages.reset() must clear.
    game.startDocking(55.0f);
    LogCapture log;
    stages.reset();
    EXPECT_EQ(game.stageClearedTime, 0.0f);
    EXPECT_EQ(stages.waves.alienTotal, 0) << "no campaign: no waves";
    // A quick battle plays the pack's first level, without a title.
    EXPECT_EQ(occurrences(log.text(), "INFO: Level '\n"), 1);
    EXPECT_TRUE(log.contains("Enemy [Enemy] line 1")) << "its element read";
    // Each count starts at 1, so a sum of 0 shows getCounts wrote all three.
    int alien = 1, empire = 1, rebel = 1;
    stages.getCounts(alien, empire, rebel);
    EXPECT_EQ(alien + empire + rebel, 0);
}
