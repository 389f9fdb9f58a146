/*
 * Rocket smoke whose step and drawing are static, so that another smoke type can reuse them with
 * its own start and rate.
 */
#include "action/SmokePuff.h"

#include "action/ParticleInfo.h"

SmokePuff::SmokePuff() : SingleBitmapParticle("SmokePuff", "SmokePuff1") {}

void SmokePuff::init(ParticleInfo* p)
{
    p->velocity = vec3(0.0f, 0.27f, 0.0f);
    p->extra = vec3(0.025f, 0.004f, 0.36f);
    updatePrevs(p);
}

bool SmokePuff::updateSmoke(ParticleType* type, ParticleInfo* p, float start, float rate)
{
    type->updatePrevs(p);
    // Example: with start 0.36, rate 6 and size 0.025, alpha begins at 0.21 and reaches 0 once the
    // size hits 0.06, about nine growth steps of 0.004.
    p->extra.z = start - rate * p->extra.x;
    if (p->extra.z < 0.0f) {
        return false;
    }
    p->extra.x += p->extra.y;
    p->position.x += p->velocity.x;
    p->position.y += p->velocity.y;
    return true;
}

bool SmokePuff::update(ParticleInfo* p)
{
    return updateSmoke(this, p, 0.36f, 6.0f);
}

void SmokePuff::drawSmoke(SingleBitmapParticle* type, ParticleInfo* p)
{
    ParticleInfo at;
    type->interpolate(p, at);
    float s = at.extra.x;
    // Shifted by the half sizes times the size, using the type's cached values.
    at.position.x -= type->halfWidth * s;
    at.position.y -= type->halfHeight * s;
    drawSprite(at, type->bitmapIndex, s, 0.0f, 1.0f, 1.0f, 1.0f, at.extra.z, false);
}

void SmokePuff::draw(ParticleInfo* p)
{
    drawSmoke(this, p);
}
