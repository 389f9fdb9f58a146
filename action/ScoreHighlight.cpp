/*
 * Floating text. init gives it a random drift and tilt; update fades alpha by 0.02 and grows the
 * scale by 0.005 per step; draw billboards the text at the interpolated scale and alpha, in the
 * template's colour.
 */
#include "action/ScoreHighlight.h"

#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "foundation/Random.h"

ScoreHighlight::ScoreHighlight() : ParticleType("ScoreHighlight", true)
{
    font = ParticleLooks::findFont();
}

void ScoreHighlight::init(ParticleInfo* p)
{
    // Mostly to the left: -0.504 to 0.261 per step.
    p->velocity.x = (static_cast<int>(Random::next() & 255) - 168) * 0.003f;
    // y and z drift range from -0.256 to 0.254 per step.
    p->velocity.y = (static_cast<int>(Random::next() & 255) - 128) * 0.002f;
    p->velocity.z = (static_cast<int>(Random::next() & 255) - 128) * 0.002f;
    p->extra.x = Random::fraction() * 40.0f - 20.0f;
    p->extra.y = 0.05f;
    p->extra.z = 0.6f;
    p->tod = -1.0f;
    updatePrevs(p);
}

bool ScoreHighlight::update(ParticleInfo* p)
{
    updatePrevs(p);
    p->extra.z -= 0.02f;
    // Starting at 0.6 and losing 0.02 per step, alpha runs out after about 30 updates, which ends
    // the highlight.
    if (p->extra.z < 0.0f) {
        return false;
    }
    p->extra.x += 1.0f;
    p->extra.y += 0.005f;
    for (int i = 0; i < 3; i++) {
        p->position.v[i] += p->velocity.v[i];
    }
    return true;
}

void ScoreHighlight::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    ParticleLooks::drawText(font, p->text, at, true, at.extra.y, at.extra.y, p->color.x, p->color.y,
                            p->color.z, at.extra.z);
}
