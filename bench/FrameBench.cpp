// Whole frames of the battle (Video::update: scene, overlay, heads-up
// display and the buffer swap) in a 1024x768 window, beside a frame that
// only clears and swaps. The game is brought up on the shipped data as the
// program does. Needs an X display (scripts/with-xvfb); with Mesa's
// software renderer, LP_NUM_THREADS sets its thread count (default: one
// per core).
//
//   empty:   the ship alone over the starfield
//   typical: a campaign's first battle 6 s in, fire held
//   full:    every particle group filled to capacity with drawn particles
//
// Run it from a scratch directory (the log is written where it starts); it
// takes the data of the tree it was built from, or of DRAV_SOURCE_DIR.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "foundation/Config.h"
#include "foundation/Constants.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Value.h"
#include "shell/ActionCallbacks.h"
#include "shell/Game.h"
#include "shell/Video.h"
#include "support/TempDir.h"
#include "shell/platform/GameState.h"
#include "shell/platform/Input.h"

namespace {

std::string sourceDir()
{
    const char* dir = std::getenv("DRAV_SOURCE_DIR");
    return dir && *dir ? dir : DRAV_DEFAULT_SOURCE_DIR;
}

// The game as the entry function brings it up, in a scratch directory.
Game* game()
{
    static Game* made = []() -> Game* {
        const std::string source = sourceDir();
        std::ifstream icon((source + "/game/icon.bmp").c_str(), std::ios::binary);
        static TempDir dir(true);
        if (!icon || dir.path().empty()) {
            return nullptr;
        }
        std::ofstream(dir.file("icon.bmp").c_str(), std::ios::binary) << icon.rdbuf();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Singleton<ResourceManager>::instance()->addResourceDirectory(source + "/game/data");
        Config* config = Singleton<Config>::instance();
        CallbackManager::useActions(createGameActions);
        config->handlers.push_back(Singleton<Input>::instance()->preinit());
        config->updateFromFile();
        config->updateTransitoryKeyword("width", new Value(1024));
        config->updateTransitoryKeyword("height", new Value(768));
        config->updateTransitoryKeyword("maxFPS", new Value(0));
        config->updateTransitoryKeyword("playMusic", new Value(false));
        Game* g = Singleton<Game>::instance();
        return g->init() ? g : nullptr;
    }();
    return made;
}

bool started(benchmark::State& state)
{
    if (!game()) {
        state.SkipWithError("the game did not start");
    }
    return game() != nullptr;
}

// Logic steps of the battle on the game clock, as the main loop runs them.
void steps(int n)
{
    GameState::stopwatch.pause();
    for (int i = 0; i < n; i++) {
        GameState::stopwatch.pausedTime += LOGIC_STEP;
        game()->updateInGameLogic();
        game()->updateOtherLogic();
    }
}

void frames(benchmark::State& state)
{
    Video* video = Singleton<Video>::instance();
    for (auto _ : state) {
        video->update();
    }
    glFinish();
    state.counters["particles"] = Singleton<ParticleGroupManager>::instance()->getAliveCount();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
}

void BM_ClearAndSwap(benchmark::State& state)
{
    if (!started(state)) {
        return;
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapBuffers();
    }
    glFinish();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The argument: 1 with the stars and nebulas, 0 without them.
void BM_EmptyBattle(benchmark::State& state)
{
    if (!started(state)) {
        return;
    }
    game()->startNewGame();
    Video* video = Singleton<Video>::instance();
    Config* config = Singleton<Config>::instance();
    const bool sky = state.range(0) != 0;
    config->updateTransitoryKeyword("showStarfield", new Value(sky));
    config->updateTransitoryKeyword("showNebulas", new Value(sky));
    video->showStarfield = video->showNebulas = sky;
    frames(state);
    config->updateTransitoryKeyword("showStarfield", new Value(true));
    config->updateTransitoryKeyword("showNebulas", new Value(true));
    video->showStarfield = video->showNebulas = true;
}
BENCHMARK(BM_EmptyBattle)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TypicalBattle(benchmark::State& state)
{
    if (!started(state)) {
        return;
    }
    game()->startNewCampaign();
    game()->startNewGame();
    Hero* hero = Singleton<Hero>::instance();
    hero->weaponFire(true, 0);
    steps(180);
    frames(state);
    hero->weaponFire(false, 0);
}
BENCHMARK(BM_TypicalBattle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullBattle(benchmark::State& state)
{
    if (!started(state)) {
        return;
    }
    game()->startNewGame();
    ParticleGroupManager* groups = Singleton<ParticleGroupManager>::instance();
    // Drawn particles of each group's kind; models stand in for enemies.
    struct Fill
    {
        const char* group;
        const char* type;
    };
    const Fill fills[] = {
        {ENEMIES_GROUP, "Bonus1"},           {ENEMIES_BULLETS_GROUP, "BallOfFire"},
        {EFFECTS_GROUP1, "SmokePuff"},       {EFFECTS_GROUP2, "ExplosionPiece"},
        {EFFECTS_GROUP3, "FireSpark1"},      {HERO_BULLETS_GROUP, "Phaser"},
        {BONUS_GROUP, "EnergyBlob"},         {SHOOTABLE_ENEMY_BULLETS_GROUP, "PlasmaBullet"},
        {SHOOTABLE_BONUS_GROUP, "SuperBonus"},
    };
    int i = 0;
    for (const Fill& f : fills) {
        ParticleGroup* g = groups->getParticleGroup(f.group);
        while (g && g->newParticle(f.type, static_cast<float>(i % 120 - 60), static_cast<float>(i % 90 - 45),
                                   -100.0f)) {
            i += 7;
        }
    }
    frames(state);
}
BENCHMARK(BM_FullBattle)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
