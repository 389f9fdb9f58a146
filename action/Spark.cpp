/*
 * A spark that flies right and down, falling 0.8 faster each step and fading as it ages. Unlike
 * most sprite types, it is interpolated with the real-time fraction. It draws through the bitmap
 * collection directly and binds the sheet through the pass when one is active.
 */
#include "action/Spark.h"

#include <GL/gl.h>

#include "action/ParticleDrawState.h"
#include "action/ParticleInfo.h"
#include "foundation/Random.h"
#include "render/GLBitmapCollection.h"
#include "render/GLTexture.h"

Spark::Spark() : SingleBitmapParticle("Spark", "Spark1") {}

void Spark::init(ParticleInfo* p)
{
    // The x speed is 0..12.3 and the y speed 0..-9.3 per step.
    p->velocity.x = static_cast<float>(Random::next() & 15) * 0.82f;
    p->velocity.y = -static_cast<float>(Random::next() & 15) * 0.62f;
    p->velocity.z = 0.0f;
    p->extra.x = 0.1f;
    updatePrevs(p);
}

bool Spark::update(ParticleInfo* p)
{
    updatePrevs(p);
    p->velocity.y -= 0.8f;
    // Alpha is 0.9 minus age; age starts at 0.1 and rises by 0.025, so alpha goes negative after
    // roughly 33 updates.
    p->extra.z = 0.9f - p->extra.x;
    if (p->extra.z < 0.0f) {
        return false;
    }
    p->extra.x += 0.025f;
    p->position.x += p->velocity.x;
    p->position.y += p->velocity.y;
    // Also removed once it falls below y 0.
    return !(p->position.y < 0.0f);
}

void Spark::draw(ParticleInfo* p)
{
    // Nothing is drawn without the sheet or its texture.
    if (!_bitmaps || !_bitmaps->texture) {
        return;
    }
    ParticleInfo at;
    interpolateOther(p, at);
    // In the frame's state, as the draw before it left it.
    ParticleDrawState::modelState();
    glColor4f(1.0f, 1.0f, 1.0f, at.extra.z);
    if (ParticleDrawState::inPass()) {
        ParticleDrawState::bind(_bitmaps->texture);
    } else {
        _bitmaps->texture->bind();
    }
    _bitmaps->DrawC(bitmapIndex, at.position.x, at.position.y, 1.0f, 1.0f, 0.0f);
}
