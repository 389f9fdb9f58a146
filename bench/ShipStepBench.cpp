// One logic step of the battle with the player's ship at work: its shield
// of 200 spawning its ring of sparks, all three fire buttons held with
// autofire (wing phaser, flank burster, ice spray, armour-piercing), and
// the shots flying and colliding through the eight links; then the same
// with a grenade bursting in every step. The game clock advances one
// logic step per step, as in the game. Runs without a window, with the
// shipped data read in data-only mode.
//
// Run it from a scratch directory: the program's log is written there.
#include <benchmark/benchmark.h>

#include <string>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "foundation/Constants.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "galaxy/Cargo.h"
#include "render/DataOnly.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/platform/RealTime.h"

namespace {

float clockNow = 100.0f;

float fakeClock()
{
    return clockNow;
}

ParticleGroupManager* world()
{
    static ParticleGroupManager* m = [] {
        DataOnly::enabled = true;
        RealTime::source = &fakeClock;
        Singleton<ResourceManager>::instance()->addResourceDirectory(
            std::string(DRAV_DEFAULT_SOURCE_DIR) + "/game/data");
        ParticleGroupManager* g = Singleton<ParticleGroupManager>::instance();
        g->init();
        g->addGameGroups();
        return g;
    }();
    return m;
}

// A fresh battle: the ship armed from a hold with every upgrade, its fire
// buttons held.
Hero* armedShip()
{
    ParticleGroupManager* m = world();
    m->reset();
    Game* game = Singleton<Game>::instance();
    game->cargo.clear();
    game->cargo.create(nullptr);
    for (const char* good : {"Wave emitter", "Proton enhancer", "Shield upgrade"}) {
        game->cargo.findItem(good).quantity = 1;
    }
    Hero* hero = Singleton<Hero>::instance();
    hero->init();
    hero->reset(false);
    hero->allowVerticalMovement(true);
    m->getParticleGroup(HERO_GROUP)->newParticle("Hero", 0.0f, 0.0f, -100.0f);
    hero->assignWeapons();
    hero->shield = 200;
    GameState::stopwatch.reset();
    clockNow += 1.0f;
    for (int slot = 0; slot < Hero::SLOTS; slot++) {
        hero->weaponFire(true, slot);
    }
    return hero;
}

void step(ParticleGroupManager* m)
{
    clockNow += LOGIC_STEP;
    m->update();
}

void BM_ShipFiringStep(benchmark::State& state)
{
    ParticleGroupManager* m = world();
    Hero* hero = armedShip();
    for (int i = 0; i < 60; i++) {  // into the steady state of shots and sparks
        step(m);
    }
    for (auto _ : state) {
        step(m);
        hero->shield = 200;
    }
    state.counters["particles"] = m->getAliveCount();
}
BENCHMARK(BM_ShipFiringStep);

void BM_ShipGrenadeEveryStep(benchmark::State& state)
{
    ParticleGroupManager* m = world();
    armedShip();
    ParticleGroup* bonus = m->getParticleGroup(BONUS_GROUP);
    for (auto _ : state) {
        bonus->newParticle("WeaponUpgrade", 0.0f, 20.0f, -100.0f);  // bursts at once
        step(m);
    }
    state.counters["particles"] = m->getAliveCount();
}
BENCHMARK(BM_ShipGrenadeEveryStep);

}  // namespace

BENCHMARK_MAIN();
