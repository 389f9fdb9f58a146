#include "support/ParticleWorld.h"

#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "render/DataOnly.h"
#include "shell/GameState.h"
#include "support/SourceDir.h"

ParticleGroupManager* ParticleWorld::manager()
{
    static ParticleGroupManager* world = [] {
        DataOnly::enabled = true;
        Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");
        ParticleGroupManager* m = Singleton<ParticleGroupManager>::instance();
        m->init();
        m->addGameGroups();
        return m;
    }();
    return world;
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
