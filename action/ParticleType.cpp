/*
 * Default behaviour shared by particle types. A hit marks the particle dead, collision uses one
 * circle of the particle's own radius at its position, and drawing blends between the previous and
 * the current step. updatePrevs must run before a step changes the fields, or interpolation has
 * nothing to blend from.
 */
#include "action/ParticleType.h"

#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "shell/GameState.h"

ParticleType::ParticleType(const std::string& name, bool registerIt) : name(name)
{
    if (registerIt) {
        ParticleGroup::addParticleType(this);
    }
}

ParticleType::~ParticleType() {}

void ParticleType::hit(ParticleInfo* p, int, int)
{
    // A tod of 0 is the dead mark that the update methods test in order to return false.
    p->tod = 0.0f;
}

void ParticleType::hit(ParticleInfo* p, ParticleInfo* other, int radiusIndex)
{
    // Forwards the other particle's damage, so subclasses only need to override the int form.
    hit(p, other->damage, radiusIndex);
}

int ParticleType::getRadiiCount()
{
    return 1;
}

float ParticleType::getRadius(int)
{
    return 0.0f;
}

vec3 ParticleType::getOffset(int)
{
    return vec3(0, 0, 0);
}

void ParticleType::updatePrevs(ParticleInfo* p)
{
    p->prevPosition = p->position;
    p->prevVelocity = p->velocity;
    p->prevColor = p->color;
    p->prevExtra = p->extra;
}

void ParticleType::interpolate(ParticleInfo* p, ParticleInfo& out)
{
    interpolateImpl(p, out, GameState::frameFraction);
}

void ParticleType::interpolateOther(ParticleInfo* p, ParticleInfo& out)
{
    interpolateImpl(p, out, GameState::frameFractionOther);
}

void ParticleType::interpolateImpl(ParticleInfo* p, ParticleInfo& out, const float& f)
{
    for (int i = 0; i < 3; i++) {
        // Example: prev 10, current 14 and f 0.25 give 11.
        out.position.v[i] = p->prevPosition.v[i] + (p->position.v[i] - p->prevPosition.v[i]) * f;
        out.extra.v[i] = p->prevExtra.v[i] + (p->extra.v[i] - p->prevExtra.v[i]) * f;
    }
}
