#include "action/Phaser.h"

#include "action/ParticleInfo.h"

Phaser::Phaser() : SingleBitmapParticle("WingPhaser1", "WingPhaser1") {}

void Phaser::init(ParticleInfo* p)
{
    p->tod = -1.0f;
    p->radius = 0.05f * halfWidth;
    updatePrevs(p);
}

bool Phaser::update(ParticleInfo* p)
{
    if (p->tod == 0.0f) {
        return false;
    }
    updatePrevs(p);
    return inBounds(p, 68.0f, 50.0f);
}

void Phaser::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    drawSprite(at, bitmapIndex, 0.2f, 0.0f, p->color.x, p->color.y, p->color.z, 1.0f);
}

void Phaser::hit(ParticleInfo* p, int, int)
{
    hitWithSound(p);
}
