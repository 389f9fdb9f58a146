/*
 * A rocket particle that climbs 4.5 units a step and leaves smoke as it goes. init stores in
 * extra.y the height at which the next puff is due. draw spawns a puff into the second effects
 * group once the drawn position passes that height, then raises it by 3. update removes the rocket
 * at tod 0 or above y 50. Its hit does nothing, so nothing it strikes stops it.
 */
#include "action/HeroStinger.h"

#include <GL/gl.h>

#include "action/GroupLookup.h"
#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "foundation/Constants.h"

HeroStinger::HeroStinger() : ParticleType("HeroStinger", true)
{
    model = ParticleLooks::findModel("models/HeroStinger");
}

void HeroStinger::init(ParticleInfo* p)
{
    p->velocity = vec3(0.0f, 4.5f, 0.0f);
    p->radius = ParticleLooks::getPseudoRadius(model);
    p->damage = 100;
    // tod -1 is never 0, so only killAll's tod 0 or the y 50 limit ends the rocket.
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
    p->position.x += p->velocity.x;
    p->position.y += p->velocity.y;
    return true;
}

void HeroStinger::draw(ParticleInfo* p)
{
    static GroupLookup effects(EFFECTS_GROUP2);
    ParticleInfo at;
    interpolate(p, at);
    // Smoke every 3 units of height at most, and at most once a frame.
    if (at.position.y > p->extra.y) {
        if (effects != nullptr) {
            effects->newParticle("SmokePuff", at.position.x, at.position.y, at.position.z);
        }
        // A puff at drawn y 10.2 sets the next one due above 13.2.
        p->extra.y = at.position.y + 3.0f;
    }
    glColor4f(0.8f, 0.8f, 0.2f, 1.0f);
    ParticleLooks::drawModel(model, at, 0.0f, 0.0f, 1.0f, 0.0f);
}

// The struck particle still takes this rocket's damage of 100 through its own hit.
void HeroStinger::hit(ParticleInfo*, int, int) {}
