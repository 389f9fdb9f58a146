/*
 * Green trail pieces with a small random drift, an alpha that falls from 1 by 0.03 per step, and a
 * rotation of 7.5 degrees per step about the x-y diagonal.
 */
#include "action/StingerTrail.h"

#include <GL/gl.h>

#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "foundation/Random.h"

StingerTrail::StingerTrail() : ParticleType("StingerTrail", true)
{
    model = ParticleLooks::findModel("models/P1");
}

void StingerTrail::init(ParticleInfo* p)
{
    for (int i = 0; i < 3; i++) {
        // Each axis gets -0.14..0.16 per step.
        p->velocity.v[i] = (static_cast<int>(Random::next() & 15) - 7) * 0.02f;
    }
    p->extra = vec3(0.03f, 1.0f, 0.0f);
    p->tod = -1.0f;
    updatePrevs(p);
}

bool StingerTrail::update(ParticleInfo* p)
{
    // Checked before the prevs are taken, so a piece above y 50 is dropped without another step.
    if (p->position.y > 50.0f) {
        return false;
    }
    updatePrevs(p);
    p->extra.y -= p->extra.x;
    // At 0.03 per step, the alpha of 1 lasts about 33 steps.
    if (p->extra.y <= 0.0f) {
        return false;
    }
    for (int i = 0; i < 3; i++) {
        p->position.v[i] += p->velocity.v[i];
    }
    p->extra.z += 7.5f;
    return true;
}

void StingerTrail::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    glColor4f(0.3f, 1.0f, 0.2f, at.extra.y);
    ParticleLooks::drawModel(model, at, at.extra.z, 1.0f, 1.0f, 0.0f);
}
