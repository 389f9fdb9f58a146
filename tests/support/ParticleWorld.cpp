#include "support/ParticleWorld.h"

#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "foundation/PerRun.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "render/DataOnly.h"
#include "shell/GameState.h"
#include "support/SourceDir.h"

ParticleGroupManager* ParticleWorld::manager()
{
    // Built again in every run: a test that resets the process gets a new
    // manager with its types and groups.
    static PerRun<ParticleGroupManager*> world(nullptr);
    if (*world == nullptr) {
        DataOnly::enabled = true;
        Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");
        ParticleGroupManager* m = Singleton<ParticleGroupManager>::instance();
        m->init();
        m->addGameGroups();
        *world = m;
    }
    return *world;
}

ParticleGroup* ParticleWorld::group(const char* name)
{
    return manager()->getParticleGroup(name);
}

void ParticleWorld::reset()
{
    manager()->reset();
    GameState::frameFraction = 0.0f;
    GameState::frameFractionOther = 0.0f;
}
