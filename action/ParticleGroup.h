#pragma once

#include <string>

#include "action/ParticleInfo.h"
#include "foundation/HashMap.h"

class ParticleType;

// A named, fixed pool of particle records with an intrusive free list and
// live list (both through ParticleInfo::next), so that spawning and
// removal never allocate. New particles go to the front of the live list;
// the most recently removed slot is the first reused.
//
// Owned by the ParticleGroupManager; unusable until init(). The static
// registry of particle types lives here too (see addParticleType).
class ParticleGroup
{
public:
    enum
    {
        MAX_PARTICLES = 2048,
        TEXT_ROOM = 63
    };

    ParticleGroup(const std::string& name, int n);
    // Logs the survivors, gives each one last update with tod 0, frees the pool.
    ~ParticleGroup();

    ParticleGroup(const ParticleGroup&) = delete;
    ParticleGroup& operator=(const ParticleGroup&) = delete;

    // Builds the pool (capacity cut to MAX_PARTICLES); the first call of
    // the run also creates the built-in particle types and the ship's.
    bool init();
    // Marks every live particle dead and updates it once, then links all
    // slots into the free list in array order.
    void reset();

    // Null when the group is full ("NAME is out of particles!"). The
    // position form writes only the position; the template form copies
    // position, velocity, extra, colour, text, damage and related. Every
    // other field keeps what the slot's previous particle left; the type's
    // init sets what it needs.
    ParticleInfo* newParticle(ParticleType* type, float x, float y, float z);
    ParticleInfo* newParticle(ParticleType* type, const ParticleInfo& tmpl);
    ParticleInfo* newParticle(const std::string& typeName, float x, float y, float z);
    ParticleInfo* newParticle(const std::string& typeName, const ParticleInfo& tmpl);

    // One logic step of every live particle, from the head of the live
    // list; a particle whose update returns false goes back to the free list.
    void updateParticles();
    // Calls the type's draw of every live particle, newest first.
    void drawParticles();
    // The collision test of this group (outer loop) against another.
    void detectCollisions(ParticleGroup* other);

    // Registers a type under its name (a later one of the same name takes
    // the entry); null is ignored.
    static void addParticleType(ParticleType* type);
    // The type of that name; on a miss, after an ERROR line, the first
    // entry of the registry (null only when it is empty).
    static ParticleType* getParticleType(std::string name);

    // Name to type; entries deleted by ~ParticleGroupManager.
    static HashMap<std::string, ParticleType*> _particleTypeMap;

    ParticleInfo* pool;
    ParticleInfo freeHead;  // sentinel: next heads the free slots
    ParticleInfo usedHead;  // sentinel: next heads the live particles
    int aliveCount;
    std::string name;
    int numParticles;

private:
    ParticleInfo* takeSlot(ParticleType* type);
    ParticleInfo* finishSpawn(ParticleInfo* p);
    // tod 0 and one update for every live particle, result ignored.
    void killAll();
};
