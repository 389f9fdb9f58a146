/*
 * A small spark sprite that drifts at a random slow velocity and fades out over about ten updates.
 */
#include "action/FireSpark.h"

#include "action/ParticleInfo.h"
#include "foundation/Random.h"

FireSpark::FireSpark(const std::string& name) : SingleBitmapParticle(name, name.c_str()) {}

void FireSpark::init(ParticleInfo* p)
{
    // Each component is (0..255 - 128) * 0.001, between -0.128 and 0.127 per step; there is no
    // motion along z.
    p->velocity.x = (static_cast<int>(Random::next() & 255) - 128) * 0.001f;
    p->velocity.y = (static_cast<int>(Random::next() & 255) - 128) * 0.001f;
    p->velocity.z = 0.0f;
    p->extra.x = 0.1f;
    updatePrevs(p);
}

bool FireSpark::update(ParticleInfo* p)
{
    updatePrevs(p);
    // Alpha is 0.9 minus age: 0.8 on the first update, then 0.1 less each step. The spark is
    // removed once alpha drops below zero.
    p->extra.z = 0.9f - p->extra.x;
    if (p->extra.z < 0.0f) {
        return false;
    }
    p->extra.x += 0.1f;
    p->position.x += p->velocity.x;
    p->position.y += p->velocity.y;
    return true;
}

void FireSpark::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    // The current alpha, not the interpolated one.
    drawSprite(at, bitmapIndex, 0.2f, 0.0f, 1.0f, 1.0f, 1.0f, p->extra.z);
}
