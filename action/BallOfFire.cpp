/*
 * An aimed enemy fire ball. init aims it at the ship through startEnemyBullet and turns the sprite
 * to face its flight. Each update sheds one random FireSpark into the effects group and moves one
 * velocity step. enemyBulletEnds removes and uncounts it once it is hit or leaves the field.
 */
#include "action/BallOfFire.h"

#include <cmath>

#include "action/EnemyBullet.h"
#include "action/GroupLookup.h"
#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"

BallOfFire::BallOfFire() : BitmapParticleType("BallOfFire")
{
    bitmapIndex = indexOf("BallOfFire");
    halfWidth = halfWidthOf(bitmapIndex);
    halfHeight = halfHeightOf(bitmapIndex);
}

void BallOfFire::init(ParticleInfo* p)
{
    // Larger than the sprite's other bullets: it is drawn at 0.12.
    startEnemyBullet(p, 0.5f * halfWidth);
    // The sprite turned to the flight direction.
    const float sine = std::fmax(-1.0f, std::fmin(1.0f, p->velocity.x));  // rounding may pass 1
    // asin of the x component gives the tilt from vertical in degrees, between -90 and 90.
    const float degrees = std::asin(sine) * 180.0f / 3.1415927f;
    // Flying up keeps the negated tilt; flying down turns it by 180. Straight down, velocity
    // (0,-1), gives 0 + 180 = 180.
    p->extra.y = p->velocity.y < 0.0f ? degrees + 180.0f : -degrees;
    updatePrevs(p);
}

bool BallOfFire::update(ParticleInfo* p)
{
    static GroupLookup effects(EFFECTS_GROUP2);
    // Checked before spawning, so a bullet that ends leaves no last spark.
    if (enemyBulletEnds(p)) {
        return false;
    }
    static const char* const sparks[3] = {"FireSpark1", "FireSpark2", "FireSpark3"};
    const char* spark = sparks[Random::mod(3)];
    if (effects) {
        effects->newParticle(spark, p->position.x, p->position.y, p->position.z);
    }
    // The previous position is stored before the move, so draw can interpolate between the two.
    updatePrevs(p);
    p->position.x += p->velocity.x;
    p->position.y += p->velocity.y;
    return true;
}

void BallOfFire::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    drawSprite(at, bitmapIndex, 0.12f, at.extra.y, 1.0f, 1.0f, 1.0f, 0.9f);
}

void BallOfFire::hit(ParticleInfo* p, int, int)
{
    hitWithSound(p);
}
