/*
 * Rocket-style smoke that reuses SmokePuff's update and draw. init puts size 0.02, growth 0.002
 * and alpha 0.8 in extra.
 */
#include "action/MiniSmoke.h"

#include "action/ParticleInfo.h"
#include "action/SmokePuff.h"

MiniSmoke::MiniSmoke() : SingleBitmapParticle("MiniSmoke", "SmokePuff1") {}

void MiniSmoke::init(ParticleInfo* p)
{
    p->extra = vec3(0.02f, 0.002f, 0.8f);
    updatePrevs(p);
}

bool MiniSmoke::update(ParticleInfo* p)
{
    return SmokePuff::updateSmoke(this, p, 0.8f, 12.0f);
}

void MiniSmoke::draw(ParticleInfo* p)
{
    SmokePuff::drawSmoke(this, p);
}
