#include "action/BallOfIce.h"

#include "action/ParticleInfo.h"
#include "action/Shot.h"

BallOfIce::BallOfIce() : SingleBitmapParticle("BallOfIce", "BallOfIce") {}

void BallOfIce::init(ParticleInfo* p)
{
    p->tod = -1.0f;
    p->radius = 0.05f * halfWidth;
    updatePrevs(p);
}

bool BallOfIce::update(ParticleInfo* p)
{
    return Shot::fly(*this, p);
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
