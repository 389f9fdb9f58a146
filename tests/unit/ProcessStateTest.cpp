#include "shell/ProcessState.h"

#include <gtest/gtest.h>

#include <string>

#include "action/BitmapParticleType.h"
#include "action/Hero.h"
#include "action/ParticleGroupManager.h"
#include "action/WeaponDepot.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyWaves.h"
#include "enemies/LPathManager.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/Skill.h"
#include "enemies/StageManager.h"
#include "enemies/Starfield.h"
#include "foundation/Config.h"
#include "foundation/PerRun.h"
#include "foundation/Random.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "galaxy/Planet.h"
#include "menus/MenuManager.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "menus/Selectable.h"
#include "online/OnlineUpdate.h"
#include "render/BitmapManager.h"
#include "render/FontManager.h"
#include "render/ModelManager.h"
#include "render/TextureManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/Video.h"
#include "shell/platform/Audio.h"
#include "shell/platform/Camera.h"
#include "shell/platform/Input.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

template <class... T>
struct Managers
{
    static void make() { (Singleton<T>::instance(), ...); }
    // How many still exist.
    static int left() { return ((Singleton<T>::existing() != nullptr) + ...); }
};

// The 23 process-wide managers.
using All = Managers<Audio, BitmapManager, Camera, Config, FontManager, Game, Hero, Input,
                     LPathManager, MenuManager, MessageBoxManager, ModelManager, OnlineUpdate,
                     ParticleGroupManager, PlanetManager, ResourceManager, ScoreKeeper, Skill,
                     StageManager, Starfield, TextureManager, Video, WeaponDepot>;

size_t after(const std::string& text, const std::string& line, size_t from)
{
    size_t at = text.find(line, from);
    return at == std::string::npos ? at : at + line.size();
}

}  // namespace

// Every manager made, whoever would own it: one reset deletes them all, in
// the order of the program's shut-down, and creates none on the way.
TEST(ProcessStateTest, ResetDeletesEveryManagerInTheShutDownOrder)
{
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    TempDir dir(true);  // the game object saves the configuration when it goes
    All::make();
    ASSERT_EQ(All::left(), 23);
    LogCapture log;
    ProcessState::reset();
    EXPECT_EQ(All::left(), 0);
    const std::string text = log.text();
    size_t at = 0;
    for (const char* line : {"INFO: Shutting down...", "INFO: DELETING SELECTABLES",
                             "INFO: Audio shutdown...", "INFO: Video shutdown..."}) {
        at = after(text, line, at == std::string::npos ? text.size() : at);
        EXPECT_NE(at, std::string::npos) << line << " missing or out of order in\n" << text;
    }
    EXPECT_TRUE(dir.exists("config.txt"));
}

// The statics of a run, changed as a run changes them, are back at their
// values at program load after a reset.
TEST(ProcessStateTest, ResetPutsTheStaticsBackToProgramLoad)
{
    const uint32_t firstDraw = 0x53E4E4D0u;
    Random::next();
    GameState::isAlive = false;
    GameState::isDeveloper = true;
    GameState::startOfStep = GameState::frameFractionOther = 1.0f;
    GameState::startOfGameStep = GameState::frameFraction = 1.0f;
    GameState::horsePower = 30.0f;
    GameState::numObjects = GameState::enemyBulletCount = GameState::enemyAttackCount = 4;
    GameState::skill = Skill::INSANE;
    GameState::stopwatch.pause();
    StageManager::counter = 11;
    EnemyWaves::cnt1 = EnemyWaves::cnt2 = 3;
    Planet::_updateCounter = 7;
    int dummy = 0;
    BaseEnemy::_enemyGroup = reinterpret_cast<ParticleGroup*>(&dummy);
    BitmapParticleType::bitmapsLoaded = true;
    Audio::closed = true;
    Trace::indent_ = 2;
    static PerRun<int> serial(0);
    *serial = 5;

    ProcessState::reset();

    EXPECT_EQ(Random::next(), firstDraw);
    EXPECT_TRUE(GameState::isAlive);
    EXPECT_FALSE(GameState::isDeveloper);
    for (float f : {GameState::startOfStep, GameState::frameFractionOther,
                    GameState::startOfGameStep, GameState::frameFraction}) {
        EXPECT_EQ(f, 0.0f);
    }
    EXPECT_EQ(GameState::horsePower, 100.0f);
    for (int32_t n : {GameState::numObjects, GameState::enemyBulletCount,
                      GameState::enemyAttackCount, GameState::skill, StageManager::counter,
                      EnemyWaves::cnt1, EnemyWaves::cnt2, Planet::_updateCounter}) {
        EXPECT_EQ(n, 0);
    }
    EXPECT_FALSE(GameState::stopwatch.paused);
    EXPECT_EQ(BaseEnemy::_enemyGroup, nullptr);
    EXPECT_FALSE(BitmapParticleType::bitmapsLoaded);
    EXPECT_EQ(BitmapParticleType::_bitmaps, nullptr);
    EXPECT_FALSE(Audio::closed);
    EXPECT_EQ(Selectable::_active, nullptr);
    EXPECT_EQ(Trace::indent_, 0);
    EXPECT_EQ(*serial, 0);
    EXPECT_EQ(All::left(), 0);
    Random::reset();
}
