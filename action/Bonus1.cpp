#include "action/Bonus1.h"

#include <cmath>

#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"

Bonus1::Bonus1(const std::string& name, int value) : ParticleType(name, true), value(value)
{
    model = ParticleLooks::findModel("models/" + name);
}

void Bonus1::init(ParticleInfo* p)
{
    p->radius = ParticleLooks::getPseudoRadius(model);
    p->damage = 0;
    p->tod = -1.0f;
    updatePrevs(p);
}

bool Bonus1::update(ParticleInfo* p)
{
    if (p->tod == 0.0f || std::fabs(p->position.y) > 50.0f) {
        return false;
    }
    updatePrevs(p);
    return true;
}

void Bonus1::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    ParticleLooks::drawModel(model, at, 0.0f, 0.0f, 1.0f, 0.0f);
}
