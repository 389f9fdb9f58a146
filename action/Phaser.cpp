#include "action/Phaser.h"

#include "action/ParticleInfo.h"
#include "action/Shot.h"

Phaser::Phaser() : SingleBitmapParticle("WingPhaser1", "WingPhaser1") {}

void Phaser::init(ParticleInfo* p)
{
    p->velocity = vec3(0.0f, 4.0f, 0.0f);  // whatever the template held
    p->tod = -1.0f;
    p->radius = 0.05f * halfWidth;
    updatePrevs(p);
}

bool Phaser::update(ParticleInfo* p)
{
    return Shot::fly(*this, p);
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
