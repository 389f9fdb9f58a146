#include "action/ShieldBoost.h"

#include <cmath>

#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"

ShieldBoost::ShieldBoost() : ParticleType("ShieldBoost", true)
{
    model = ParticleLooks::findModel("models/ShieldBoost");
}

void ShieldBoost::init(ParticleInfo* p)
{
    p->radius = ParticleLooks::getPseudoRadius(model);
    p->damage = 0;
    p->tod = -1.0f;
    updatePrevs(p);
}

bool ShieldBoost::update(ParticleInfo* p)
{
    if (p->tod == 0.0f || std::fabs(p->position.y) > 50.0f) {
        return false;
    }
    updatePrevs(p);
    return true;
}

void ShieldBoost::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    ParticleLooks::drawModel(model, at, 0.0f, 0.0f, 1.0f, 0.0f);
}
