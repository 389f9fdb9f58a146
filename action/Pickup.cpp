/*
 * Helpers that tumbling pickup types call with their own ParticleType. init sets the fall and the
 * spin, update drops a collected or distant particle and otherwise tumbles it, and draw renders
 * the model at the interpolated angle. highlight spawns a ScoreHighlight text into another group.
 */
#include "action/Pickup.h"

#include <cmath>

#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "action/ParticleType.h"
#include "foundation/Random.h"

void Pickup::init(ParticleType& type, ParticleInfo* p, Model* model, float fall)
{
    p->velocity.y = fall;
    // The angle is -30..30 degrees; the spin is 2..5 degrees per step (20..50 scaled by 0.1).
    p->extra.x = Random::fraction() * 60.0f - 30.0f;
    p->extra.y = (Random::fraction() * 30.0f + 20.0f) * 0.1f;
    p->tod = -1.0f;
    p->damage = 0;
    p->radius = ParticleLooks::getPseudoRadius(model);
    type.updatePrevs(p);
}

void Pickup::tumble(ParticleType& type, ParticleInfo* p)
{
    // The prevs are taken before the move, so interpolation blends across exactly this step.
    type.updatePrevs(p);
    p->position.y += p->velocity.y;
    p->extra.x += p->extra.y;
}

bool Pickup::update(ParticleType& type, ParticleInfo* p)
{
    // A tod of 0 means collected, because the hit sets it; |y| over 50 means the pickup has left
    // the play area.
    if (p->tod == 0.0f || std::fabs(p->position.y) > 50.0f) {
        return false;
    }
    tumble(type, p);
    return true;
}

void Pickup::draw(ParticleType& type, ParticleInfo* p, Model* model, float ax, float ay, float az)
{
    ParticleInfo at;
    type.interpolate(p, at);
    ParticleLooks::drawModel(model, at, at.extra.x, ax, ay, az);
}

void Pickup::highlight(ParticleGroup* effects, const ParticleInfo* p, float r, float g, float b,
                       const char* text)
{
    // Without an effects group, no text appears and nothing else changes.
    if (effects == nullptr) {
        return;
    }
    ParticleInfo tmpl;
    tmpl.position = p->position;
    tmpl.color = vec3(r, g, b);
    tmpl.text = text;
    effects->newParticle("ScoreHighlight", tmpl);
}
