/*
 * A sideways plasma wave. It starts at speed 2 to its side and grows by 0.008 in scale each step.
 * Its collision radius follows the drawn size, and it is removed past x ±68.
 */
#include "action/FlankBurst.h"

#include <cmath>

#include "action/ParticleInfo.h"

FlankBurst::FlankBurst(const std::string& name)
    : SingleBitmapParticle(name, name.c_str()), direction(name == "FlankBurstLeft" ? -1.0f : 1.0f)
{
}

void FlankBurst::init(ParticleInfo* p)
{
    p->velocity = vec3(2.0f * direction, 0.0f, 0.0f);
    p->damage = 500;
    p->tod = -1.0f;
    p->extra.x = 0.008f;
    p->extra.y = 0.02f;
    // Radius tracks the drawn scale: scale 0.02 gives 0.04 × halfWidth.
    p->radius = p->extra.y * halfWidth * 2.0f;
    updatePrevs(p);
}

bool FlankBurst::update(ParticleInfo* p)
{
    updatePrevs(p);
    p->position.x += p->velocity.x;
    p->position.y += p->velocity.y;
    p->extra.y += p->extra.x;
    p->radius = p->extra.y * halfWidth * 2.0f;
    // Only x is bounded, since the wave flies horizontally.
    return !(std::fabs(p->position.x) > 68.0f);
}

void FlankBurst::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    drawSprite(at, bitmapIndex, at.extra.y, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

// tod is left alone, so the wave survives its hits and keeps flying.
void FlankBurst::hit(ParticleInfo*, int, int)
{
    playHitSound();
}
