#include "action/Hero.h"

#include "action/ParticleInfo.h"

Hero::Hero() : ParticleType("Hero", true), pInfo(nullptr), alive(true)
{
    reset(false);
}

void Hero::reset(bool)
{
    alive = true;
}

void Hero::init(ParticleInfo* p)
{
    pInfo = p;
    p->position.y = -45.0f;
    p->damage = 30;
    p->tod = -1.0f;
    p->radius = 0.0f;
    updatePrevs(p);
}

bool Hero::update(ParticleInfo* p)
{
    if (!alive) {
        return false;
    }
    updatePrevs(p);
    return true;
}

void Hero::draw(ParticleInfo*) {}

void Hero::draw() {}
