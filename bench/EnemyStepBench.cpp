// One logic step of a full "Enemies" group: 300 enemies flying their paths
// (entry, home, idle, attack and retreat with their switches) and firing
// at INSANE; and a boss with its swarms. Runs without a window and without
// the game's data (models missing: the enemies have no size).
//
// Run it from a scratch directory: it writes its flight paths and the
// program's log there.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "enemies/EnemyFactory.h"
#include "enemies/Skill.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "render/DataOnly.h"
#include "shell/GameState.h"

namespace {

ParticleGroupManager* world()
{
    static ParticleGroupManager* m = [] {
        DataOnly::enabled = true;
        mkdir("benchpaths", 0755);
        std::ofstream("benchpaths/in.path")
            << "64\n2\n0 0 0\n0 -40 0\n40 -80 0\n40 -120 0\n40 -160 0\n0 -200 0\n0 -240 0\n";
        std::ofstream("benchpaths/idle.path") << "64\n1\n0 0 0\n30 -20 0\n30 20 0\n0 0 0\n";
        std::ofstream("benchpaths/down.path")
            << "64\n1\n0 0 0\n100 -200 0\n-100 -400 0\n0 -500 0\n";
        std::ofstream("benchpaths/up.path") << "64\n1\n0 0 0\n-100 200 0\n100 400 0\n0 500 0\n";
        ParticleGroupManager* manager = Singleton<ParticleGroupManager>::instance();
        manager->addGameGroups();
        Singleton<Skill>::instance()->updateSkill(Skill::INSANE);
        return manager;
    }();
    return m;
}

void makeLevel(int simple, bool boss)
{
    for (int i = 0; i < simple + (boss ? 1 : 0); i++) {
        const bool isBoss = i == simple;
        const std::string x = std::to_string(-60 + (i % 30) * 4),
                          y = std::to_string(10 + (i / 30) * 3);
        const std::string xml =
            std::string("<Enemy spawnTime='") + std::to_string((i % 10) * 0.1) + "'" +
            (isBoss ? " type='1'" : "") + "><Model Name='" + (isBoss ? "Boss1" : "E1") +
            "'/><SpawnPoint x='" + x + "' y='50' z='0'/><Home x='" + x + "' y='" + y +
            "' z='0'/><EntryPath Name='benchpaths/in'/><IdlePath Name='benchpaths/idle'/>"
            "<AttackPath Name='benchpaths/down'/><RetreatPath Name='benchpaths/up'/></Enemy>";
        TiXmlDocument doc;
        doc.Parse(xml.c_str());
        EnemyFactory::createEnemy(doc.FirstChild());
    }
}

void step(benchmark::State& state, int simple, bool boss)
{
    ParticleGroupManager* m = world();
    m->reset();
    GameState::numObjects = 0;
    makeLevel(simple, boss);
    float t = 0.0f;
    for (int i = 0; i < 90; i++) {  // past the entries
        GameState::startOfGameStep = t += LOGIC_STEP;
        m->update();
    }
    for (auto _ : state) {
        GameState::startOfGameStep = t += LOGIC_STEP;
        m->update();
    }
    state.counters["enemies"] = static_cast<double>(GameState::numObjects);
    state.counters["bullets"] =
        static_cast<double>(m->getParticleGroup(SHOOTABLE_ENEMY_BULLETS_GROUP)->aliveCount +
                            m->getParticleGroup(ENEMIES_BULLETS_GROUP)->aliveCount);
    m->reset();
}

void BM_FullEnemyGroupStep(benchmark::State& state)
{
    step(state, 300, false);
}
BENCHMARK(BM_FullEnemyGroupStep);

void BM_BossWithSwarmsStep(benchmark::State& state)
{
    step(state, 0, true);
}
BENCHMARK(BM_BossWithSwarmsStep);

}  // namespace

BENCHMARK_MAIN();
