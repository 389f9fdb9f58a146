// Feeds a level pack document to the stage manager and plays every wave
// of a battle from it with the shipped flight paths and models: each level
// is activated, flown for a while, and its enemies are shot down; then no
// enemy may still be counted. The first byte picks where the alien
// sequence starts and how many waves of each kind come; the rest is the
// document.
#include <tinyxml.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "action/ParticleGroupManager.h"
#include "enemies/LPathManager.h"
#include "enemies/StageManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "render/DataOnly.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"

static std::string shippedData()
{
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../game/data";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInScratch inScratch;
    static ParticleGroupManager* world = nullptr;
    if (!world) {
        fuzzSetUp("levelpack");
        DataOnly::enabled = true;
        Singleton<ResourceManager>::instance()->addResourceDirectory(shippedData());
        world = Singleton<ParticleGroupManager>::instance();
        world->addGameGroups();
        // The groups and the registered types go before the leak check, in
        // the scratch folder (deleting a game object saves its settings).
        atexit([] {
            const FuzzInScratch inScratch;
            ProcessState::reset();
        });
    }
    if (size == 0) {
        return 0;
    }
    // A loose file takes the place of a packed one of the same name.
    fuzzWriteFile("FzPack.xml", data + 1, size - 1);

    StageManager stages;
    stages.levelPacks.push_back("FzPack.xml");
    stages.currentPack = stages.levelPacks.begin();
    stages.loadNextLevelPack();
    EnemyWaves& waves = stages.waves;
    waves.alienTotal = data[0] & 7;
    waves.rebelTotal = (data[0] >> 3) & 1;
    waves.empireTotal = (data[0] >> 4) & 1;
    waves.alienSeqIndex = (data[0] >> 5) * 3;
    GameState::numObjects = 0;
    float t = 0.0f;
    while (stages.selectLevel()) {
        stages.activateLevel();
        for (int step = 0; step < 40; step++, t += 0.1f) {
            GameState::startOfGameStep = t;
            world->update();
        }
        world->reset();
        GameState::startOfGameStep = t;
        world->update();
        if (GameState::numObjects != 0) {
            abort();  // an enemy counted that can never be removed
        }
    }
    world->reset();
    return 0;
}
