#include "action/WeaponUpgrade.h"

#include <cmath>

#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"

WeaponUpgrade::WeaponUpgrade() : ParticleType("WeaponUpgrade", true)
{
    model = ParticleLooks::findModel("models/WeaponUpgrade");
}

void WeaponUpgrade::init(ParticleInfo* p)
{
    p->radius = ParticleLooks::getPseudoRadius(model);
    p->damage = 0;
    p->tod = -1.0f;
    updatePrevs(p);
}

bool WeaponUpgrade::update(ParticleInfo* p)
{
    if (p->tod == 0.0f || std::fabs(p->position.y) > 50.0f) {
        return false;
    }
    updatePrevs(p);
    return true;
}

void WeaponUpgrade::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    ParticleLooks::drawModel(model, at, 0.0f, 0.0f, 1.0f, 0.0f);
}

void WeaponUpgrade::hit(ParticleInfo*, int, int) {}
