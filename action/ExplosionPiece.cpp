/*
 * Debris of a destroyed ship: the "models/E1" model drifting at a random velocity, spinning and
 * fading until it is removed.
 */
#include "action/ExplosionPiece.h"

#include <GL/gl.h>

#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "foundation/Random.h"

ExplosionPiece::ExplosionPiece() : ParticleType("ExplosionPiece", true)
{
    model = ParticleLooks::findModel("models/E1");
}

void ExplosionPiece::init(ParticleInfo* p)
{
    for (int i = 0; i < 3; i++) {
        // Each component is (0..255 - 128) * 0.002, so it lies between -0.256 and 0.254 per step.
        p->velocity.v[i] = (static_cast<int>(Random::next() & 255) - 128) * 0.002f;
    }
    p->extra.x = (Random::mod(90) - 45) * 0.1f;
    p->extra.y = 1.0f;
    p->extra.z = 0.0f;
    p->tod = -1.0f;
    updatePrevs(p);
}

bool ExplosionPiece::update(ParticleInfo* p)
{
    updatePrevs(p);
    // Alpha falls by 0.03 each update from 1.0, so a piece lasts about 34 updates.
    p->extra.y -= 0.03f;
    if (p->extra.y <= 0.0f) {
        return false;
    }
    // The angle grows by the fixed spin chosen in init.
    p->extra.z += p->extra.x;
    for (int i = 0; i < 3; i++) {
        p->position.v[i] += p->velocity.v[i];
    }
    return true;
}

void ExplosionPiece::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    // Red-orange tint, faded by the interpolated alpha.
    glColor4f(1.0f, 0.2f, 0.1f, at.extra.y);
    ParticleLooks::drawModel(model, at, at.extra.z, 1.0f, 1.0f, 0.0f);
}
