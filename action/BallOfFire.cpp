#include "action/BallOfFire.h"

#include <cmath>

#include "action/AimAtHero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "foundation/Singleton.h"
#include "shell/GameState.h"

BallOfFire::BallOfFire() : BitmapParticleType("BallOfFire")
{
    bitmapIndex = indexOf("BallOfFire");
    halfWidth = halfWidthOf(bitmapIndex);
    halfHeight = halfHeightOf(bitmapIndex);
}

void BallOfFire::init(ParticleInfo* p)
{
    aimAtHero(p);
    // The sprite turned to the flight direction.
    const float degrees = std::asin(p->velocity.x) * 180.0f / 3.1415927f;
    p->extra.y = p->velocity.y < 0.0f ? degrees + 180.0f : -degrees;
    p->damage = 40;
    p->tod = -1.0f;
    // Larger than the sprite's other bullets: it is drawn at 0.12.
    p->radius = 0.5f * halfWidth;
    GameState::enemyBulletCount++;
    updatePrevs(p);
}

bool BallOfFire::update(ParticleInfo* p)
{
    static ParticleGroup* effects = Singleton<ParticleGroupManager>::instance()->getParticleGroup(EFFECTS_GROUP2);
    if (p->tod == 0.0f || std::fabs(p->position.y) > 50.0f) {
        GameState::enemyBulletCount--;
        return false;
    }
    static const char* const sparks[3] = {"FireSpark1", "FireSpark2", "FireSpark3"};
    const char* spark = sparks[Random::mod(3)];
    if (effects) {
        effects->newParticle(spark, p->position.x, p->position.y, p->position.z);
    }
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
