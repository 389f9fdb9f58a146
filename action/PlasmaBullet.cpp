#include "action/PlasmaBullet.h"

#include <cmath>

#include "action/AimAtHero.h"
#include "action/ParticleInfo.h"
#include "shell/GameState.h"

PlasmaBullet::PlasmaBullet() : BitmapParticleType("PlasmaBullet")
{
    bitmapIndex = indexOf("PlasmaBullet1");
    bitmapIndex2 = indexOf("PlasmaBullet2");
    halfWidth = halfWidthOf(bitmapIndex);
    halfHeight = halfHeightOf(bitmapIndex);
}

void PlasmaBullet::init(ParticleInfo* p)
{
    aimAtHero(p);
    p->extra.x = 7.1f;  // spin, degrees per step
    p->extra.y = 0.0f;  // angle
    p->damage = 40;
    p->tod = -1.0f;
    p->radius = 0.05f * halfWidth;
    GameState::enemyBulletCount++;
    updatePrevs(p);
}

bool PlasmaBullet::update(ParticleInfo* p)
{
    if (p->tod == 0.0f || std::fabs(p->position.y) > 50.0f) {
        GameState::enemyBulletCount--;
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
    drawSprite(at, bitmapIndex2, 0.12f, angle - 2.3f * angle, 1.0f, 1.0f, 1.0f, 0.6f);
}

void PlasmaBullet::hit(ParticleInfo* p, int, int)
{
    hitWithSound(p);
}
