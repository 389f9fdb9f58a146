/*
 * Shared shot behaviour: a collision radius of 5% of the sprite's half width, straight movement
 * each step, and one sprite drawn at scale 0.2 with an optional tint.
 */
#include "action/Shot.h"

#include "action/BitmapParticleType.h"
#include "action/ParticleInfo.h"

Shot::Shot(const std::string& name) : SingleBitmapParticle(name, name.c_str()) {}

void Shot::init(ParticleInfo* p)
{
    p->tod = -1.0f;
    p->radius = 0.05f * halfWidth;
    updatePrevs(p);
}

bool Shot::update(ParticleInfo* p)
{
    if (p->tod == 0.0f) {
        return false;
    }
    updatePrevs(p);
    p->position.x += p->velocity.x;
    p->position.y += p->velocity.y;
    // The bounds test comes after the move, so a shot is removed on the step it crosses the edge.
    return BitmapParticleType::inBounds(p, 68.0f, 50.0f);
}

void Shot::draw(ParticleInfo* p)
{
    drawTinted(p, 1.0f, 1.0f, 1.0f);
}

void Shot::drawTinted(ParticleInfo* p, float r, float g, float b)
{
    ParticleInfo at;
    interpolate(p, at);
    drawSprite(at, bitmapIndex, 0.2f, 0.0f, r, g, b, 1.0f);
}

void Shot::hit(ParticleInfo* p, int, int)
{
    hitWithSound(p);
}
