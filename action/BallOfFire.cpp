#include "action/BallOfFire.h"

#include "action/ParticleInfo.h"

BallOfFire::BallOfFire() : BitmapParticleType("BallOfFire")
{
    bitmapIndex = indexOf("BallOfFire");
    halfWidth = halfWidthOf(bitmapIndex);
    halfHeight = halfHeightOf(bitmapIndex);
}

void BallOfFire::init(ParticleInfo* p)
{
    p->damage = 40;
    p->tod = -1.0f;
    // Larger than the sprite's other bullets: it is drawn at 0.12.
    p->radius = 0.5f * halfWidth;
    updatePrevs(p);
}

bool BallOfFire::update(ParticleInfo* p)
{
    if (p->tod == 0.0f || !inBounds(p, 1e30f, 50.0f)) {
        return false;
    }
    updatePrevs(p);
    return true;
}

void BallOfFire::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    drawSprite(at, bitmapIndex, 0.12f, at.extra.y, 1.0f, 1.0f, 1.0f, 0.9f);
}

void BallOfFire::hit(ParticleInfo* p, int, int)
{
    hitWithSound(p);
}
