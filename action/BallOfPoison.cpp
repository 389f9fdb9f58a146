#include "action/BallOfPoison.h"

#include "action/ParticleInfo.h"
#include "action/Shot.h"

BallOfPoison::BallOfPoison() : SingleBitmapParticle("BallOfPoison", "BallOfPoison") {}

void BallOfPoison::init(ParticleInfo* p)
{
    p->tod = -1.0f;
    p->radius = 0.05f * halfWidth;
    updatePrevs(p);
}

bool BallOfPoison::update(ParticleInfo* p)
{
    return Shot::fly(*this, p);
}

void BallOfPoison::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    drawSprite(at, bitmapIndex, 0.2f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

void BallOfPoison::hit(ParticleInfo* p, int, int)
{
    hitWithSound(p);
}
