#include "action/ParticleGroupManager.h"

#include <cstdio>
#include <cstdlib>

#include "action/Hero.h"
#include "action/ParticleDrawState.h"
#include "action/ParticleGroup.h"
#include "action/ParticleType.h"
#include "foundation/PerRun.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"

// The particle groups with their capacities, and the collision links
// (first group tested against second), in creation order.
struct GroupRow
{
    const char* name;
    int capacity;
};

static const GroupRow PARTICLE_GROUPS[] = {
    {HERO_GROUP, 1},
    {ENEMIES_GROUP, 300},
    {ENEMIES_BULLETS_GROUP, 300},
    {EFFECTS_GROUP1, 1000},
    {EFFECTS_GROUP2, 1000},
    {EFFECTS_GROUP3, 1000},
    {HERO_BULLETS_GROUP, 300},
    {BONUS_GROUP, 50},
    {SHOOTABLE_ENEMY_BULLETS_GROUP, 100},
    {SHOOTABLE_BONUS_GROUP, 50},
};

static const char* const COLLISION_LINKS[][2] = {
    {HERO_BULLETS_GROUP, SHOOTABLE_ENEMY_BULLETS_GROUP},
    {HERO_BULLETS_GROUP, ENEMIES_GROUP},
    {HERO_BULLETS_GROUP, SHOOTABLE_BONUS_GROUP},
    {HERO_GROUP, ENEMIES_GROUP},
    {HERO_GROUP, ENEMIES_BULLETS_GROUP},
    {HERO_GROUP, BONUS_GROUP},
    {HERO_GROUP, SHOOTABLE_ENEMY_BULLETS_GROUP},
    {HERO_GROUP, SHOOTABLE_BONUS_GROUP},
};

// Managers made in this run so far.
static PerRun<int> managersMade(0);

ParticleGroupManager::ParticleGroupManager() : groupMap(100)
{
    // Spawners keep the groups of the run's manager in function-local
    // statics, and its destructor empties the type registry for the run:
    // a second manager in the same run would hand out freed groups and
    // know no types. A new run (app/ProcessState.cpp) makes a new one.
    if ((*managersMade)++ > 0) {
        const char* text = "A second ParticleGroupManager in one run";
        Trace::Log(LOG_ERROR) << text << std::endl;
        fprintf(stderr, "%s\n", text);
        std::abort();
    }
}

ParticleGroupManager::~ParticleGroupManager()
{
    for (LinkedParticleGroup* link : links) {
        delete link;
    }
    links.clear();
    for (ParticleGroup* group : groups) {
        delete group;
    }
    groups.clear();
    groupMap.clear();

    // The ship's type belongs to its singleton. Never create it here.
    ParticleType* ship = Singleton<Hero>::existing();
    for (auto& entry : ParticleGroup::_particleTypeMap) {
        if (entry.second != ship) {
            delete entry.second;
        }
    }
    ParticleGroup::_particleTypeMap.clear();
}

bool ParticleGroupManager::init()
{
    return true;
}

void ParticleGroupManager::addGroup(const std::string& name, int n)
{
    ParticleGroup* group = new ParticleGroup(name, n);
    group->init();
    groupMap[name] = group;
    groups.push_back(group);
    Trace::Log(LOG_INFO) << "Adding Particle Group [" << name << "]" << std::endl;
}

void ParticleGroupManager::addLink(const std::string& a, const std::string& b)
{
    ParticleGroup* first = getParticleGroup(a);
    ParticleGroup* second = getParticleGroup(b);
    if (!first || !second) {
        return;
    }
    Trace::Log(LOG_INFO) << "Collision detection between [" << a << "] and [" << b << "] enabled."
                         << std::endl;
    links.push_back(new LinkedParticleGroup{first, second});
}

ParticleGroup* ParticleGroupManager::getParticleGroup(const std::string& name)
{
    ParticleGroup* group = findHash(name, groupMap);
    if (!group) {
        Trace::Log(LOG_ERROR) << "Unable to find particle group " << name << std::endl;
    }
    return group;
}

bool ParticleGroupManager::update()
{
    for (ParticleGroup* group : groups) {
        group->updateParticles();
    }
    for (LinkedParticleGroup* link : links) {
        link->first->detectCollisions(link->second);
    }
    return true;
}

void ParticleGroupManager::draw()
{
    ParticleDrawState::begin();
    for (ParticleGroup* group : groups) {
        group->drawParticles();
    }
    ParticleDrawState::end();
}

void ParticleGroupManager::reset()
{
    for (ParticleGroup* group : groups) {
        group->reset();
    }
}

int ParticleGroupManager::getAliveCount()
{
    int count = 0;
    for (ParticleGroup* group : groups) {
        count += group->aliveCount;
    }
    return count;
}

void ParticleGroupManager::addGameGroups()
{
    for (const GroupRow& group : PARTICLE_GROUPS) {
        addGroup(group.name, group.capacity);
    }
    for (const auto& link : COLLISION_LINKS) {
        addLink(link[0], link[1]);
    }
}
