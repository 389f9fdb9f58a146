#include "action/PlasmaBullet.h"

#include "action/ParticleInfo.h"

PlasmaBullet::PlasmaBullet() : BitmapParticleType("PlasmaBullet")
{
    bitmapIndex = indexOf("PlasmaBullet1");
    bitmapIndex2 = indexOf("PlasmaBullet2");
    halfWidth = halfWidthOf(bitmapIndex);
    halfHeight = halfHeightOf(bitmapIndex);
}

void PlasmaBullet::init(ParticleInfo* p)
{
    p->damage = 40;
    p->tod = -1.0f;
    p->radius = 0.05f * halfWidth;
    updatePrevs(p);
}

bool PlasmaBullet::update(ParticleInfo* p)
{
    if (p->tod == 0.0f || !inBounds(p, 1e30f, 50.0f)) {
        return false;
    }
    updatePrevs(p);
    return true;
}

void PlasmaBullet::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    drawSprite(at, bitmapIndex, 0.2f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

void PlasmaBullet::hit(ParticleInfo* p, int, int)
{
    hitWithSound(p);
}
