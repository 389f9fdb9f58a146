#include "action/HeroStinger.h"

#include <GL/gl.h>

#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"

HeroStinger::HeroStinger() : ParticleType("HeroStinger", true)
{
    model = ParticleLooks::findModel("models/HeroStinger");
}

void HeroStinger::init(ParticleInfo* p)
{
    p->velocity = vec3(0.0f, 4.5f, 0.0f);
    p->radius = ParticleLooks::getPseudoRadius(model);
    p->damage = 100;
    p->tod = -1.0f;
    p->extra.y = p->position.y + 3.0f;
    updatePrevs(p);
}

bool HeroStinger::update(ParticleInfo* p)
{
    if (p->tod == 0.0f || p->position.y > 50.0f) {
        return false;
    }
    updatePrevs(p);
    return true;
}

void HeroStinger::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    glColor4f(0.8f, 0.8f, 0.2f, 1.0f);
    ParticleLooks::drawModel(model, at, 0.0f, 0.0f, 1.0f, 0.0f);
}

void HeroStinger::hit(ParticleInfo*, int, int) {}
