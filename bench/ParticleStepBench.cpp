// One logic step of the particle groups (updates, removals and the eight
// collision links): with every group full, in a typical wave, and with
// "Effects2" full while spawns into it keep failing (each failure logs).
// Runs without a window and without the game's data: the built-in types
// are made (their looks missing), the fighting particles are a plain type
// that keeps flying, the sparks are the real "FireSpark1".
//
// Run it from a scratch directory: the program's log is written there.
#include <benchmark/benchmark.h>

#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "action/ParticleType.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "foundation/Singleton.h"
#include "render/DataOnly.h"
// Steady-state steps make no allocations.
#include "tests/support/MallocCount.h"

namespace {

// Drifts across the field and stays whatever hits it, so groups stay full.
struct Flyer : ParticleType
{
    Flyer() : ParticleType("BenchFlyer", false) {}
    void init(ParticleInfo* p) override
    {
        p->velocity = vec3(((Random::next() & 255) - 128) * 0.002f,
                           ((Random::next() & 255) - 128) * 0.002f, 0.0f);
        p->radius = 1.5f;
        p->tod = -1.0f;
        p->damage = 10;
        updatePrevs(p);
    }
    bool update(ParticleInfo* p) override
    {
        updatePrevs(p);
        p->position.x += p->velocity.x;
        p->position.y += p->velocity.y;
        p->tod = -1.0f;
        return true;
    }
    void draw(ParticleInfo*) override {}
};

ParticleGroupManager* world()
{
    static ParticleGroupManager* m = [] {
        DataOnly::enabled = true;
        ParticleGroupManager* made = Singleton<ParticleGroupManager>::instance();
        made->init();
        made->addGameGroups();
        return made;
    }();
    return m;
}

Flyer* flyer()
{
    static Flyer* f = new Flyer;
    return f;
}

ParticleGroup* group(const char* name)
{
    return world()->getParticleGroup(name);
}

// Spawns flyers spread over the play field until the group holds n.
void fill(const char* name, int n)
{
    ParticleGroup* g = group(name);
    while (g->aliveCount < n) {
        float x = static_cast<float>(Random::mod(130)) - 65.0f;
        float y = static_cast<float>(Random::mod(100)) - 50.0f;
        if (!g->newParticle(flyer(), x, y, -100.0f)) {
            break;
        }
    }
}

// Keeps n sparks alive: whatever expired is spawned again.
void sparks(const char* name, int n)
{
    static ParticleType* spark = ParticleGroup::getParticleType("FireSpark1");
    ParticleGroup* g = group(name);
    while (g->aliveCount < n) {
        float x = static_cast<float>(Random::mod(130)) - 65.0f;
        g->newParticle(spark, x, 0.0f, -100.0f);
    }
}

void report(benchmark::State& state, long allocationsBefore)
{
    state.counters["particles"] = world()->getAliveCount();
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(mallocCount - allocationsBefore) / state.iterations());
}

void BM_FullStep(benchmark::State& state)
{
    world()->reset();
    const char* names[] = {HERO_GROUP,           ENEMIES_GROUP,  ENEMIES_BULLETS_GROUP,
                           EFFECTS_GROUP1,       EFFECTS_GROUP2, EFFECTS_GROUP3,
                           HERO_BULLETS_GROUP,   BONUS_GROUP,    SHOOTABLE_ENEMY_BULLETS_GROUP,
                           SHOOTABLE_BONUS_GROUP};
    for (const char* name : names) {
        fill(name, 2048);
    }
    world()->update();
    long before = mallocCount;
    for (auto _ : state) {
        world()->update();
    }
    report(state, before);
}
BENCHMARK(BM_FullStep)->Unit(benchmark::kMicrosecond);

void BM_TypicalWave(benchmark::State& state)
{
    world()->reset();
    fill(HERO_GROUP, 1);
    fill(ENEMIES_GROUP, 40);
    fill(HERO_BULLETS_GROUP, 50);
    sparks(EFFECTS_GROUP3, 300);
    world()->update();
    sparks(EFFECTS_GROUP3, 300);
    long before = mallocCount;
    for (auto _ : state) {
        world()->update();
        sparks(EFFECTS_GROUP3, 300);  // about a ninth expire every step
    }
    report(state, before);
}
BENCHMARK(BM_TypicalWave)->Unit(benchmark::kMicrosecond);

// "Effects2" full; the fire balls of a wave try to lay their sparks into
// it anyway, and every failed spawn logs its ERROR line.
void BM_FullEffectsWithFailedSpawns(benchmark::State& state)
{
    world()->reset();
    fill(EFFECTS_GROUP2, 1000);
    ParticleGroup* effects = group(EFFECTS_GROUP2);
    const int failing = static_cast<int>(state.range(0));
    for (auto _ : state) {
        world()->update();
        for (int i = 0; i < failing; i++) {
            effects->newParticle("FireSpark1", 0.0f, 0.0f, -100.0f);
        }
    }
    state.counters["failed/step"] = failing;
}
BENCHMARK(BM_FullEffectsWithFailedSpawns)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
