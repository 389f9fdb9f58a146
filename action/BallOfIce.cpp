#include "action/BallOfIce.h"

#include "action/ParticleInfo.h"

BallOfIce::BallOfIce() : SingleBitmapParticle("BallOfIce", "BallOfIce") {}

void BallOfIce::init(ParticleInfo* p)
{
    p->tod = -1.0f;
    p->radius = 0.05f * halfWidth;
    updatePrevs(p);
}

bool BallOfIce::update(ParticleInfo* p)
{
    if (p->tod == 0.0f) {
        return false;
    }
    updatePrevs(p);
    return inBounds(p, 68.0f, 50.0f);
}

void BallOfIce::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    drawSprite(at, bitmapIndex, 0.2f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

void BallOfIce::hit(ParticleInfo* p, int, int)
{
    hitWithSound(p);
}
