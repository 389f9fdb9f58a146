#include "shell/Game.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "menus/MenuManager.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "menus/Selectable.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "shell/Video.h"
#include "shell/platform/Audio.h"
#include "shell/platform/Input.h"
#include "shell/platform/LogicClock.h"
#include "shell/platform/TextInput.h"
#include "support/FakeTime.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

// A game object on the fake clock, in a temporary working directory, with
// its own configuration; the process is reset afterwards (the game object
// of the fixture goes after that and finds nothing left to delete).
class GameTest : public ::testing::Test
{
protected:
    GameTest() : dir(true), clock(100.0f)
    {
        GameState::stopwatch.reset();
        GameState::stopwatch.pause();
        GameState::startOfStep = FakeTime::now();
    }
    // A new campaign's galaxy reaches the process-wide game object too.
    ~GameTest() override { ProcessState::reset(); }

    Config* config() { return Singleton<Config>::instance(); }

    TempDir dir;
    FakeTime clock;
    Game game;
};

TEST_F(GameTest, ContextSwitchesPauseAndResumeTheGameClock)
{
    game.switchContext(ContextMenu);
    EXPECT_EQ(game.lastContext, ContextNone);
    game.switchContext(ContextMenu);  // same context: nothing happens
    EXPECT_EQ(game.lastContext, ContextNone);

    game.startNewGame();
    EXPECT_EQ(game.getContext(), ContextInGame);
    EXPECT_EQ(game.lastContext, ContextMenu);
    FakeTime::advance(2.0f);
    EXPECT_FLOAT_EQ(GameState::stopwatch.time(), 2.0f);

    game.switchContext(ContextPaused);
    FakeTime::advance(5.0f);
    EXPECT_FLOAT_EQ(GameState::stopwatch.time(), 2.0f);
    game.previousContext();  // back into the battle
    EXPECT_EQ(game.getContext(), ContextInGame);
    FakeTime::advance(1.0f);
    EXPECT_FLOAT_EQ(GameState::stopwatch.time(), 3.0f);

    for (ContextEnum other : {ContextPlanet, ContextMessageBox, ContextMenu}) {
        game.switchContext(ContextInGame);
        game.switchContext(other);
        EXPECT_TRUE(GameState::stopwatch.paused) << other;
    }

    // A context switch takes input back from a text entry.
    TextInput entry(15);
    entry.turnOn();
    game.switchContext(ContextPaused);
    EXPECT_EQ(Singleton<Input>::instance()->interceptor, nullptr);

    Game fresh;
    fresh.previousContext();  // no previous context: stays
    EXPECT_EQ(fresh.getContext(), ContextNone);
}

TEST_F(GameTest, EachContextHandsInputToItsScreen)
{
    Input* input = Singleton<Input>::instance();
    struct Case
    {
        ContextEnum context;
        InterceptorI* screen;
    };
    const Case cases[] = {
        {ContextMenu, Singleton<MenuManager>::instance()},
        {ContextInGame, nullptr},
        {ContextPaused, nullptr},
        {ContextPlanet, Singleton<PlanetManager>::instance()},
        {ContextMessageBox, Singleton<MessageBoxManager>::instance()},
        {ContextMenu, Singleton<MenuManager>::instance()},
    };
    for (const Case& c : cases) {
        game.switchContext(c.context);
        EXPECT_EQ(input->interceptor, c.screen) << c.context;
    }
}

// An item that counts the steps of the screen that holds it.
class StepCounter : public Selectable
{
public:
    explicit StepCounter(int& steps) : Selectable(BoundingBox{}, ""), steps(steps) {}
    void update() override { steps++; }
    int& steps;
};

// A real-time step steps the manager of the context's screen, and no other.
TEST_F(GameTest, EachContextStepsTheManagerOfItsScreen)
{
    int menu = 0, station = 0, box = 0;
    Singleton<MenuManager>::instance()->items.push_back(new StepCounter(menu));
    Singleton<PlanetManager>::instance()->buttons.add(new StepCounter(station));
    Singleton<MessageBoxManager>::instance()->buttons.add(new StepCounter(box));
    struct Case
    {
        ContextEnum context;
        int menu, station, box;
    };
    const Case cases[] = {
        {ContextNone, 0, 0, 0},   {ContextMenu, 1, 0, 0},       {ContextInGame, 0, 0, 0},
        {ContextPlanet, 0, 1, 0}, {ContextMessageBox, 0, 0, 1}, {ContextPaused, 0, 0, 0},
    };
    for (const Case& c : cases) {
        menu = station = box = 0;
        game.context = c.context;
        GameState::startOfStep = FakeTime::now() - 1.5f * LOGIC_STEP;  // one step due
        game.updateOtherLogic();
        EXPECT_EQ(menu, c.menu) << c.context;
        EXPECT_EQ(station, c.station) << c.context;
        EXPECT_EQ(box, c.box) << c.context;
    }
}

// A screen's manager that switches the context in its step.
template <class Manager>
struct SwitchingScreen : Manager
{
    Game* game = nullptr;
    ContextEnum to = ContextNone;
    void step() override
    {
        Manager::step();
        game->switchContext(to);
    }
};

// A screen that switches the context in its step lets the new context's
// screen step in the same step when that one comes later in the order
// (menu, station, message box); an earlier one steps from the next step on.
TEST_F(GameTest, AScreenThatSwitchesTheContextLetsALaterOneStepToo)
{
    struct Case
    {
        ContextEnum from, to;
        int menu, station, box;  // the steps of each screen in one step
    };
    const Case cases[] = {
        {ContextMenu, ContextPlanet, 1, 1, 0},        // later in the order: steps too
        {ContextPlanet, ContextMenu, 0, 1, 0},        // earlier: from the next step on
        {ContextPlanet, ContextMessageBox, 0, 1, 1},  // a station that opens a box
        {ContextMessageBox, ContextPlanet, 0, 0, 1},  // earlier
        {ContextMenu, ContextMessageBox, 1, 0, 1},    // later
        {ContextMessageBox, ContextMenu, 0, 0, 1},    // earlier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        auto* menu = new SwitchingScreen<MenuManager>();
        auto* station = new SwitchingScreen<PlanetManager>();
        auto* box = new SwitchingScreen<MessageBoxManager>();
        Singleton<MenuManager>::destroy();
        Singleton<PlanetManager>::destroy();
        Singleton<MessageBoxManager>::destroy();
        Singleton<MenuManager>::_instance = menu;
        Singleton<PlanetManager>::_instance = station;
        Singleton<MessageBoxManager>::_instance = box;
        int menuSteps = 0, stationSteps = 0, boxSteps = 0;
        menu->items.push_back(new StepCounter(menuSteps));
        station->buttons.add(new StepCounter(stationSteps));
        box->buttons.add(new StepCounter(boxSteps));
        game.switchContext(c.from);
        menu->game = station->game = box->game = &game;
        menu->to = station->to = box->to = c.to;

        GameState::startOfStep = FakeTime::now();
        FakeTime::advance(1.5f * LOGIC_STEP);  // one step due
        game.updateOtherLogic();
        EXPECT_EQ(game.getContext(), c.to);
        EXPECT_EQ(menuSteps, c.menu);
        EXPECT_EQ(stationSteps, c.station);
        EXPECT_EQ(boxSteps, c.box);
        game.switchContext(ContextNone);
    }
}

TEST_F(GameTest, PausedBattleRunsNoStepsAndResumesWithoutBacklog)
{
    game.startNewGame();
    Video* video = Singleton<Video>::instance();

    FakeTime::advance(1.0f);  // one second late
    game.updateInGameLogic();
    EXPECT_EQ(video->angle, 5.0f * LogicClock::MAX_STEPS);
    EXPECT_FLOAT_EQ(GameState::frameFraction, 1.0f);

    game.switchContext(ContextPaused);
    float frozen = GameState::stopwatch.time();
    FakeTime::advance(3.0f);
    EXPECT_EQ(GameState::stopwatch.time(), frozen);
    game.switchContext(ContextInGame);
    float before = video->angle;
    for (int i = 0; i < 4; i++) {
        game.updateInGameLogic();
    }
    // What is left of the one second, nothing of the pause.
    int steps = static_cast<int>((video->angle - before) / 5.0f);
    EXPECT_GE(steps, 18);
    EXPECT_LE(steps, 19);
    EXPECT_LE(GameState::stopwatch.time() - GameState::startOfGameStep, LOGIC_STEP);
}

TEST_F(GameTest, BattleFreezesTenSecondsAfterTheJump)
{
    struct Case
    {
        float start;
        float now;
        bool frozen;
        float age;
    };
    const Case cases[] = {
        {0.0f, 500.0f, false, 0.0f},  // no jump under way
        {20.0f, 25.0f, false, 5.0f}, {20.0f, 29.99f, false, 9.99f}, {20.0f, 30.0f, true, 10.0f},
        {20.0f, 45.0f, true, 25.0f}, {0.25f, 0.25f, false, 0.0f},  // began this instant
    };
    for (const Case& c : cases) {
        game.startJump(c.start);
        EXPECT_EQ(game.battleFrozen(c.now), c.frozen) << c.start << " / " << c.now;
        EXPECT_EQ(game.jumpUnderWay(), c.start != 0.0f) << c.start;
        EXPECT_NEAR(game.jumpAge(c.now), c.age, 1e-4f) << c.start << " / " << c.now;
        game.cancelJump();
        EXPECT_FALSE(game.jumpUnderWay());
        EXPECT_EQ(game.hyperspaceStartTime, 0.0f);
        EXPECT_FALSE(game.battleFrozen(c.now));
    }

    // Frozen, the display's step logic still runs.
    game.startNewGame();
    game.startJump(0.5f);
    FakeTime::advance(11.0f);
    GameState::startOfGameStep = GameState::stopwatch.time() - 3.5f * LOGIC_STEP;
    game.updateInGameLogic();
    EXPECT_EQ(Singleton<Video>::instance()->angle, 15.0f);
}

TEST_F(GameTest, MinimizeCpuSleepsForMostOfTheTimeLeft)
{
    game.updateOtherLogic();  // no step due, keyword absent: no sleep
    EXPECT_EQ(FakeTime::sleeps, 0);

    config()->updateKeyword("minimizeCPU", "1");
    GameState::startOfStep = FakeTime::now();
    game.updateOtherLogic();
    EXPECT_EQ(FakeTime::sleeps, 1);
    EXPECT_EQ(FakeTime::lastSleep, 26u);

    FakeTime::advance(1.0f);  // catching up: no sleep
    game.updateOtherLogic();
    EXPECT_EQ(FakeTime::sleeps, 1);
    EXPECT_FLOAT_EQ(GameState::frameFractionOther, 1.0f);
}

TEST_F(GameTest, ReputationByKills)
{
    struct Case
    {
        int kills;
        const char* word;
        const char* upper;
    };
    const Case cases[] = {
        {-1, "", ""},
        {0, "Harmless", "HARMLESS"},
        {499, "Harmless", "HARMLESS"},
        {500, "Poor", "POOR"},
        {2500, "Competent", "COMPETENT"},
        {8999, "Deadly", "DEADLY"},
        {9000, "Elite", "ELITE"},
        {2000000000, "Elite", "ELITE"},
    };
    for (const Case& c : cases) {
        game.kills = c.kills;
        EXPECT_EQ(game.getReputation(false), c.word) << c.kills;
        EXPECT_EQ(game.getReputation(true), c.upper) << c.kills;
    }
}

TEST_F(GameTest, NewCampaignStartsDockedAtRookie)
{
    game.kills = 77;
    game.rebelStatus = 2;
    game.switchContext(ContextMenu);
    game.startNewCampaign();
    EXPECT_EQ(game.money, 2000);
    EXPECT_TRUE(game.docked);
    EXPECT_EQ(game.questTargets, std::vector<std::string>{"TORRES"});
    EXPECT_EQ(game.campaignStage, 1);
    EXPECT_EQ(game.kills, 0);
    EXPECT_EQ(game.rebelStatus, 0);
    std::string skill;
    EXPECT_TRUE(config()->getString("skill", skill));
    EXPECT_EQ(skill, "ROOKIE");
    EXPECT_EQ(game.getContext(), ContextPlanet);

    game.startNewGame();
    EXPECT_FALSE(game.docked);
    EXPECT_EQ(game.getContext(), ContextInGame);
    EXPECT_FLOAT_EQ(GameState::stopwatch.time(), 0.0f);
}

TEST_F(GameTest, ShutDownSavesTheConfigurationAndCreatesNothing)
{
    config()->updateKeyword("marker", "42");
    LogCapture log;
    {
        Game doomed;
    }
    EXPECT_TRUE(log.contains("INFO: Shutting down..."));
    EXPECT_NE(dir.read("config.txt").find("marker"), std::string::npos);
    EXPECT_EQ(Singleton<Video>::existing(), nullptr);
    EXPECT_EQ(Singleton<Input>::existing(), nullptr);
    EXPECT_EQ(Singleton<Audio>::existing(), nullptr);
}

TEST_F(GameTest, FailingDisplayStopsTheStartAndShutDownDeletesWhatWasMade)
{
    ScopedEnv videoDriver("SDL_VIDEODRIVER", "dummy");
    config()->updateKeyword("audio", "0");
    LogCapture log;
    Game* doomed = new Game();
    EXPECT_FALSE(doomed->init());  // no icon.bmp here
    EXPECT_TRUE(log.contains("*ERROR*: Unable to load Icon"));
    EXPECT_FALSE(log.contains("Initializing Input..."));
    EXPECT_FALSE(log.contains("Initialization complete OK."));
    EXPECT_NE(Singleton<Video>::existing(), nullptr);
    delete doomed;
    EXPECT_TRUE(log.contains("INFO: Video shutdown..."));
    EXPECT_EQ(Singleton<Video>::existing(), nullptr);
    EXPECT_EQ(Singleton<Audio>::existing(), nullptr);
    EXPECT_EQ(Singleton<Input>::existing(), nullptr);
}
