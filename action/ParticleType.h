#pragma once

#include <string>

#include "foundation/vec3.h"

struct ParticleInfo;

// The behaviour of one kind of particle, shared by all particles of that
// kind; the particle's state is its ParticleInfo. Calling order for one
// particle: init when ParticleGroup::newParticle creates it, update once
// per logic step (false removes it), the hit forms and the geometry from
// the collision pass, draw once per frame.
//
// Registered types (registerIt true) belong to the registry of
// ParticleGroup and are deleted by ~ParticleGroupManager, all but the
// ship's, which belongs to Singleton<Hero>.
class ParticleType
{
public:
    // Stores the name; with registerIt, registers the type as its last step.
    ParticleType(const std::string& name, bool registerIt);
    virtual ~ParticleType();

    ParticleType(const ParticleType&) = delete;
    ParticleType& operator=(const ParticleType&) = delete;

    virtual void init(ParticleInfo* p) = 0;
    virtual bool update(ParticleInfo* p) = 0;
    virtual void draw(ParticleInfo* p) = 0;
    // Collision with a particle of a given damage: marks p dead.
    virtual void hit(ParticleInfo* p, int damage, int radiusIndex);
    // Part-wise collision: the first form with the other's damage.
    virtual void hit(ParticleInfo* p, ParticleInfo* other, int radiusIndex);
    // A particle collides as getRadiiCount() circles; circle i has radius
    // getRadius(i) (0: the particle's own radius) about position + getOffset(i).
    virtual int getRadiiCount();
    virtual float getRadius(int index);
    virtual vec3 getOffset(int index);

    // Copies position, velocity, colour and extra into the prev fields.
    void updatePrevs(ParticleInfo* p);
    // Position and extra between the previous and the current step, by the
    // game clock's fraction; nothing else of out is written.
    void interpolate(ParticleInfo* p, ParticleInfo& out);
    // The same by the real-time fraction.
    void interpolateOther(ParticleInfo* p, ParticleInfo& out);
    void interpolateImpl(ParticleInfo* p, ParticleInfo& out, const float& f);

    std::string name;
};
