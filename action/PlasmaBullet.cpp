/*
 * Enemy plasma bullet. It starts through startEnemyBullet with a radius of 5% of its first
 * sprite's half width. Each step it moves in x and y while spinning 7.1 degrees, and it is drawn
 * as two overlaid sprites that turn in opposite directions.
 */
#include "action/PlasmaBullet.h"

#include <cmath>

#include "action/EnemyBullet.h"
#include "action/ParticleInfo.h"

PlasmaBullet::PlasmaBullet() : BitmapParticleType("PlasmaBullet")
{
    bitmapIndex = indexOf("PlasmaBullet1");
    bitmapIndex2 = indexOf("PlasmaBullet2");
    halfWidth = halfWidthOf(bitmapIndex);
    halfHeight = halfHeightOf(bitmapIndex);
}

void PlasmaBullet::init(ParticleInfo* p)
{
    startEnemyBullet(p, 0.05f * halfWidth);
    p->extra.x = 7.1f;  // spin, degrees per step
    p->extra.y = 0.0f;  // angle
    updatePrevs(p);
}

bool PlasmaBullet::update(ParticleInfo* p)
{
    // A hit or leaving the area ends the bullet before any movement.
    if (enemyBulletEnds(p)) {
        return false;
    }
    updatePrevs(p);
    p->position.x += p->velocity.x;
    p->position.y += p->velocity.y;
    p->extra.y += p->extra.x;
    return true;
}

void PlasmaBullet::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    // The second sprite turns back 2.3 times as fast as the first turns on.
    const float angle = at.extra.y;
    drawSprite(at, bitmapIndex, 0.12f, angle, 1.0f, 1.0f, 1.0f, 0.6f);
    // angle - 2.3 * angle is -1.3 * angle; at angle 10 the second sprite sits at -13 degrees.
    drawSprite(at, bitmapIndex2, 0.12f, angle - 2.3f * angle, 1.0f, 1.0f, 1.0f, 0.6f);
}

void PlasmaBullet::hit(ParticleInfo* p, int, int)
{
    hitWithSound(p);
}
