// The starfield's real-time step, and the activation of the shipped pack's
// largest level (reading its elements and building its enemies), each
// followed by clearing the groups. Run it from the source tree's game/
// directory: it reads data/ there and logs there.
#include <benchmark/benchmark.h>

#include <tinyxml.h>

#include "action/ParticleGroupManager.h"
#include "enemies/StageManager.h"
#include "enemies/Starfield.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "render/DataOnly.h"
#include "shell/GameState.h"

static void BM_StarfieldStep(benchmark::State& state)
{
    DataOnly::enabled = true;
    Starfield sky;
    sky.init(-150.0f);
    for (auto _ : state) {
        sky.move(1.0f);
        sky.updatePrevs();
        benchmark::DoNotOptimize(sky.stars[0].y);
    }
}
BENCHMARK(BM_StarfieldStep);

static void BM_ActivateLargestLevel(benchmark::State& state)
{
    DataOnly::enabled = true;
    Singleton<ResourceManager>::instance()->addResourceDirectory("data");
    ParticleGroupManager* world = Singleton<ParticleGroupManager>::instance();
    world->addGameGroups();
    StageManager stages;
    stages.init();
    if (!stages.loadNextLevelPack()) {
        state.SkipWithError("no level pack in data/");
        return;
    }
    TiXmlNode* largest = nullptr;
    int most = -1;
    for (TiXmlNode* level = stages.currentLevel; level; level = level->NextSibling()) {
        int n = 0;
        for (TiXmlNode* e = level->FirstChild(); e; e = e->NextSibling()) {
            n++;
        }
        if (n > most) {
            most = n;
            largest = level;
        }
    }
    for (auto _ : state) {
        stages.currentLevel = largest;
        stages.activateLevel();
        state.PauseTiming();
        world->reset();
        state.ResumeTiming();
    }
    state.counters["enemies"] = most;
}
BENCHMARK(BM_ActivateLargestLevel)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
