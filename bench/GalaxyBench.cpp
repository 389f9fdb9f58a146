// A new galaxy, one docking's drift, and the galaxy with every price list
// written and read back as a saved game holds it. Run it from a scratch
// directory: it logs there.
#include <benchmark/benchmark.h>

#include <sstream>

#include "foundation/Singleton.h"
#include "galaxy/Map.h"
#include "galaxy/Planet.h"
#include "shell/Game.h"

static Map& galaxy()
{
    Map& map = Singleton<Game>::instance()->map;
    if (map.planets.empty()) {
        map.recreate();
        for (Planet* planet : map.planets) {
            planet->getPrice("Food");
        }
    }
    return map;
}

static void BM_Recreate(benchmark::State& state)
{
    Map map;
    for (auto _ : state) {
        map.recreate();
        benchmark::DoNotOptimize(map.planets.data());
    }
    state.counters["planets"] = static_cast<double>(map.planets.size());
}
BENCHMARK(BM_Recreate)->Unit(benchmark::kMicrosecond);

static void BM_Drift(benchmark::State& state)
{
    Map& map = galaxy();
    for (auto _ : state) {
        map.update();
    }
}
BENCHMARK(BM_Drift)->Unit(benchmark::kMicrosecond);

static void BM_SaveAndLoad(benchmark::State& state)
{
    Map& map = galaxy();
    size_t bytes = 0;
    for (auto _ : state) {
        std::stringstream file;
        map.save(file);
        bytes = file.str().size();
        Map loaded;
        benchmark::DoNotOptimize(loaded.load(file));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveAndLoad)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
