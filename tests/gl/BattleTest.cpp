/*
 * Drives the game by hand rather than by its own loop: each step flies the scripted ship, moves
 * the fake clock on by one logic step and runs the logic, while idle enemies, steps with enemy
 * bullets and periodic snapshots are counted. The checks after the loop compare those counts and
 * the wave total with what a finished battle must show.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "enemies/BaseEnemy.h"
#include "enemies/StageManager.h"
#include "foundation/Config.h"
#include "foundation/Constants.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/Video.h"
#include "support/FakeTime.h"
#include "support/LogCapture.h"
#include "support/ProcessReset.h"
#include "support/RandomState.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedPilot.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

// The whole game, started as the program starts it, flies a new campaign's
// first battle with the shipped pack: waves come, enemies fly home, fire
// and are shot down by the scripted ship, and after the last wave the ship
// docks. Frames are drawn by the game's own display along the way; with
// DRAV_SNAPSHOT_DIR set, its snapshots are kept there to be looked at.
TEST(BattleTest, AShippedBattleIsPlayedToTheDocking)
{
    // SDL's dummy audio driver lets init succeed without a sound device.
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    TempDir dir(true);
    std::filesystem::copy_file(sourceDir() + "/game/icon.bmp", dir.file("icon.bmp"));
    FakeTime clock(100.0f);
    RandomState random;
    LogCapture log;
    ProcessReset reset;
    Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");
    Config* config = Singleton<Config>::instance();
    config->updateKeyword("width", "640");
    config->updateKeyword("height", "480");
    config->updateKeyword("fullscreen", "0");

    {
        Game& game = *Singleton<Game>::instance();
        ASSERT_TRUE(game.init()) << log.text();
        GameState::startOfStep = FakeTime::now();
        game.startNewCampaign();
        game.startNewGame();
        ASSERT_EQ(game.getContext(), ContextInGame);
        StageManager* stages = Singleton<StageManager>::instance();
        // Negative rebel or empire totals count as no waves: alien 3, rebel -1, empire 2 gives 5,
        // the number of level log lines expected later.
        int waves = stages->waves.alienTotal + std::max(0, stages->waves.rebelTotal) +
                    std::max(0, stages->waves.empireTotal);
        ASSERT_GT(waves, 0);

        int idle = 0, bullets = 0, snaps = 0;
        // At 30 steps a second this caps the battle at 300 s.
        const int maxSteps = 30 * 300;
        int step = 0;
        for (; step < maxSteps && game.getContext() == ContextInGame; step++) {
            flyScriptedShip();
            // A hair over one step, so float rounding cannot leave the elapsed time just short of
            // a whole logic step.
            FakeTime::advance(LOGIC_STEP * 1.001f);
            game.updateInGameLogic();
            game.updateOtherLogic();
            ParticleGroup* enemies =
                Singleton<ParticleGroupManager>::instance()->getParticleGroup(ENEMIES_GROUP);
            for (ParticleInfo* p = enemies->usedHead.next; p; p = p->next) {
                // Counted per enemy per step, so any idle enemy at any step makes this positive.
                idle += static_cast<BaseEnemy*>(p->particle)->state == BaseEnemy::StateIdle;
            }
            bullets += GameState::enemyBulletCount > 0;
            // Steps 100, 250, 400 and on, every five seconds, up to 12 pictures; the frame is
            // drawn before it is saved.
            if (step % 150 == 100 && snaps < 12) {
                Video* video = Singleton<Video>::instance();
                video->update();
                video->takeSnapshot();
                snaps++;
            }
        }
        EXPECT_EQ(game.getContext(), ContextPlanet) << "docked within " << maxSteps / 30 << " s";
        EXPECT_TRUE(game.docked);
        // Each wave started logs one such line.
        EXPECT_EQ(occurrences(log.text(), "INFO: Level '"), waves);
        EXPECT_GT(game.kills, 0);
        EXPECT_GT(idle, 0) << "enemies flew home";
        EXPECT_GT(bullets, 0) << "enemies fired";
        EXPECT_TRUE(Singleton<Hero>::instance()->alive);
        EXPECT_EQ(GameState::numObjects, 0);
        std::printf("battle of %d waves docked after %.1f s, %d kills\n", waves, step / 30.0f,
                    game.kills);
    }

    // Snapshots land in the temporary directory as snap00.png to snap11.png; the ones present are
    // copied out with a battle- prefix.
    if (const char* keep = std::getenv("DRAV_SNAPSHOT_DIR")) {
        for (int i = 0; i < 12; i++) {
            char name[16];
            snprintf(name, sizeof(name), "snap%02d.png", i);
            if (dir.exists(name)) {
                std::filesystem::copy_file(dir.file(name), std::string(keep) + "/battle-" + name,
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }
}
