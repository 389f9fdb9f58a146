#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Entry.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "menus/ActionSelectable.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/Video.h"
#include "shell/platform/RealTime.h"
#include "support/FakeTime.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedPilot.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

namespace {

// One whole game through the entry function, as the program runs it, in a
// working directory of its own holding the icon and the shipped data. The
// main loop sleeps once a pass; the test's sleep moves the fake clock one
// logic step on and plays the player's part: a new campaign, the launch, the
// battle flown to the docking with a snapshot on the way, a save, and the
// way out.
struct GameRun
{
    int status = -2;
    std::string log;
    std::string save;      // "savegame1"
    std::string settings;  // "config.txt"
    std::string snapshot;  // "snap00.png"
    int kills = 0;
    int money = 0;
    bool docked = false;
    int battlePasses = 0;
};

struct Player
{
    bool campaign = false;
    bool launched = false;
    bool saved = false;
    GameRun* run = nullptr;
};

Player player;

// A battle takes about a minute of game time; this is far more.
const int MOST_BATTLE_PASSES = 30 * 400;

void playerPass(uint32_t)
{
    FakeTime::advance(LOGIC_STEP * 1.001f);
    Game* game = Singleton<Game>::existing();
    GameRun& run = *player.run;
    switch (game->getContext()) {
    case ContextMenu:
        if (!player.campaign) {
            player.campaign = true;
            ActionSelectable::perform("NewCampaign");
        }
        break;
    case ContextPlanet:
        if (!player.launched) {
            player.launched = true;
            ActionSelectable::perform("NewGame");
        } else if (!player.saved) {
            player.saved = true;
            run.docked = game->docked;
            run.kills = game->kills;
            EXPECT_TRUE(game->saveGame("two runs", 1));
            run.money = game->money;
            GameState::isAlive = false;
        }
        break;
    case ContextInGame:
        flyScriptedShip();
        if (++run.battlePasses == 300) {
            Singleton<Video>::instance()->takeSnapshot();
        }
        if (run.battlePasses > MOST_BATTLE_PASSES) {
            GameState::isAlive = false;
        }
        break;
    default:
        break;
    }
}

// Where two files first differ, for the failure message.
std::string firstDifference(const std::string& a, const std::string& b)
{
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        at++;
    }
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at byte " + std::to_string(at);
}

long long fakeMilliseconds()
{
    return static_cast<long long>(FakeTime::now() * 1000.0f);
}

GameRun playOneGame()
{
    GameRun run;
    TempDir dir(true);
    std::filesystem::copy_file(sourceDir() + "/game/icon.bmp", dir.file("icon.bmp"));
    std::filesystem::create_directory_symlink(sourceDir() + "/game/data", dir.file("data"));
    // As a new process's clocks stand at its start.
    FakeTime clock(0.0f);
    RealTime::sleeper = &playerPass;
    Trace::setRepeatClock(&fakeMilliseconds);
    player = Player();
    player.run = &run;

    const char* args[] = {"drav",        "-width",   "640",     "-height", "480",
                          "-fullscreen", "0",        "-maxFPS", "2",       "-playMusic",
                          "0",           "-showFPS", "0"};
    std::vector<char*> argv;
    for (const char* a : args) {
        argv.push_back(const_cast<char*>(a));
    }
    LogCapture log;
    SDL_Init(SDL_INIT_NOPARACHUTE);  // as the program's main does
    run.status = SDL_main(static_cast<int>(argv.size()), argv.data());
    SDL_Quit();
    Trace::flushRepeats();
    run.log = log.text();
    Trace::setRepeatClock(nullptr);
    run.save = dir.read("savegame1");
    run.settings = dir.read("config.txt");
    run.snapshot = dir.read("snap00.png");
    return run;
}

}  // namespace

// The second game of the process starts from what the first found: nothing
// the first left (managers, counters, the generator, the snapshot number,
// the particle types, the spawners' groups) shows in its log or its files.
// With DRAV_SNAPSHOT_DIR set, the first game's snapshot is kept there.
TEST(ProcessRuns, ASecondWholeGameInTheProcessPlaysAsANewProcessWould)
{
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const GameRun first = playOneGame();
    const GameRun second = playOneGame();
    if (const char* keep = std::getenv("DRAV_SNAPSHOT_DIR")) {
        std::ofstream(std::string(keep) + "/two-runs-snap00.png", std::ios::binary)
            << first.snapshot;
    }

    ASSERT_EQ(first.status, 0) << first.log;
    ASSERT_TRUE(first.docked) << "no docking after " << first.battlePasses << " passes";
    EXPECT_GT(first.kills, 0);
    EXPECT_NE(first.save.find("two_runs"), std::string::npos) << first.save;
    EXPECT_FALSE(first.snapshot.empty());
    EXPECT_NE(first.log.find("INFO: Initialization complete OK."), std::string::npos);
    EXPECT_NE(first.log.find("INFO: Cleanup complete. Ready to Exit."), std::string::npos);

    std::printf("each game: %d battle passes, %d kills, %zu log bytes\n", first.battlePasses,
                first.kills, first.log.size());
    EXPECT_EQ(second.status, first.status);
    EXPECT_EQ(second.docked, first.docked);
    EXPECT_EQ(second.battlePasses, first.battlePasses);
    EXPECT_EQ(second.kills, first.kills);
    EXPECT_EQ(second.money, first.money);
    EXPECT_TRUE(second.save == first.save) << firstDifference(first.save, second.save);
    EXPECT_TRUE(second.settings == first.settings)
        << firstDifference(first.settings, second.settings);
    EXPECT_TRUE(second.snapshot == first.snapshot)
        << firstDifference(first.snapshot, second.snapshot);
    // The whole log, line by line, from the banner to the closing banner.
    std::istringstream a(first.log), b(second.log);
    std::string la, lb;
    for (int line = 1; std::getline(a, la);) {
        ASSERT_TRUE(std::getline(b, lb))
            << "the second log ends before line " << line << ": " << la;
        ASSERT_EQ(lb, la) << "line " << line;
        line++;
    }
    EXPECT_FALSE(std::getline(b, lb)) << "the second log goes on: " << lb;
}
