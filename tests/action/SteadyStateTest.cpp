// Spawning, stepping, colliding and removing particles allocate nothing
// once the pools exist: every malloc of this test program is counted.
#include <gtest/gtest.h>

#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "foundation/Constants.h"
#include "support/MallocCount.h"
#include "support/ParticleWorld.h"

namespace {

TEST(SteadyStateTest, SpawningSteppingAndRemovalAllocateNothing)
{
    ParticleWorld::reset();
    ParticleGroupManager* m = ParticleWorld::manager();
    ParticleGroup* effects = ParticleWorld::group(EFFECTS_GROUP2);
    ParticleGroup* bullets = ParticleWorld::group(HERO_BULLETS_GROUP);
    ParticleGroup* enemyBullets = ParticleWorld::group(SHOOTABLE_ENEMY_BULLETS_GROUP);
    ParticleInfo text;
    text.position = vec3(0, 0, -100);
    text.text = "a text longer than any short-string buffer holds";
    text.color = vec3(1, 1, 1);

    auto round = [&] {
        for (int i = 0; i < 20; i++) {
            effects->newParticle("FireSpark2", 0, 0, -100);
            effects->newParticle("ExplosionPiece", 0, 0, -100);
            effects->newParticle("ScoreHighlight", text);
        }
        for (int i = 0; i < 5; i++) {
            ParticleInfo shot;
            shot.position = vec3(0, static_cast<float>(i), -100);
            shot.velocity = vec3(0, 0, 0);
            shot.damage = 20;
            bullets->newParticle("BallOfIce", shot);
            enemyBullets->newParticle("BallOfFire", 0, static_cast<float>(i), -100);
        }
        for (int step = 0; step < 40; step++) {
            m->update();
        }
    };
    round();
    long before = mallocCount;
    for (int i = 0; i < 10; i++) {
        round();
    }
    EXPECT_EQ(mallocCount - before, 0);
    ParticleWorld::reset();
}

}  // namespace
