#include "action/Hero.h"

#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "foundation/Singleton.h"
#include "render/ModelManager.h"

Hero::Hero() : ParticleType("Hero", true), model(nullptr), pInfo(nullptr), alive(true)
{
    reset(false);
}

bool Hero::init()
{
    model = Singleton<ModelManager>::instance()->getModel("models/Hero");
    return model != nullptr;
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
    p->radius = ParticleLooks::getPseudoRadius(model);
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
