#pragma once

#include <list>
#include <string>

#include "foundation/Constants.h"  // the group names
#include "foundation/HashMap.h"

class ParticleGroup;

// Owns the particle groups and the collision links between them. One
// logic step updates every group in creation order, then runs the links'
// collision tests in creation order; one frame draws every group.
//
// Singleton<ParticleGroupManager>: created by the game object's start-up,
// deleted by its shut-down before the ship. Spawners keep pointers to its
// groups in function-local statics (GroupLookup) for the run, so there is
// one manager per run: constructing a second one in the same run, even
// after the first is gone, logs an ERROR and aborts. A new run
// (ProcessState::reset) may make a new one.
class ParticleGroupManager
{
public:
    struct LinkedParticleGroup
    {
        ParticleGroup* first;
        ParticleGroup* second;
    };

    ParticleGroupManager();
    // Deletes the links, the groups in creation order, then every
    // registered particle type but the ship's, and empties the registry.
    ~ParticleGroupManager();

    ParticleGroupManager(const ParticleGroupManager&) = delete;
    ParticleGroupManager& operator=(const ParticleGroupManager&) = delete;

    bool init();
    void addGroup(const std::string& name, int n);
    // A link between two existing groups; nothing when either is missing.
    void addLink(const std::string& a, const std::string& b);
    // The group, or null after an ERROR line.
    ParticleGroup* getParticleGroup(const std::string& name);
    // The game's ten groups with their capacities, then its eight links.
    void addGameGroups();

    bool update();
    void draw();
    void reset();
    int getAliveCount();

    HashMap<std::string, ParticleGroup*> groupMap;
    std::list<ParticleGroup*> groups;
    std::list<LinkedParticleGroup*> links;
};
