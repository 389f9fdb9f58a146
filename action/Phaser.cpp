/*
 * Wing phaser shot: it always starts at 4 units up per step and is drawn in the spawn template's
 * colour.
 */
#include "action/Phaser.h"

#include "action/ParticleInfo.h"

Phaser::Phaser() : Shot("WingPhaser1") {}

void Phaser::init(ParticleInfo* p)
{
    p->velocity = vec3(0.0f, 4.0f, 0.0f);  // whatever the template held
    Shot::init(p);
}

void Phaser::draw(ParticleInfo* p)
{
    drawTinted(p, p->color.x, p->color.y, p->color.z);
}
