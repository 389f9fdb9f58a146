/*
 * A weapon that fires a fan of five shots into the hero bullets group. Each shot carries 50 times
 * the damage multiplier. When that damage passes 99, the shots are spawned as poison balls and the
 * weapon's energy cost becomes 60; otherwise they are ice balls and the cost is 45. draw shows the
 * pierce model while the multiplier is above 1.
 */
#include "action/IceSpray.h"

#include "action/GroupLookup.h"
#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "foundation/Constants.h"
#include "shell/platform/Audio.h"

// The fan's directions: straight up, then 30 and 60 degrees to either side.
static const float FAN[5][2] = {
    {0.0f, 2.0f}, {1.0f, 1.732f}, {-1.0f, 1.732f}, {1.732f, 1.0f}, {-1.732f, 1.0f},
};

IceSpray::IceSpray()
    : Weapon(45.0f, 0.4f, WeaponICESPRAY, "Ice spray"),
      model(ParticleLooks::findModel("models/IceSpray")),
      pierceModel(ParticleLooks::findModel("models/IceSprayPierce"))
{
}

void IceSpray::launch(float x, float y, float z)
{
    static GroupLookup bullets(HERO_BULLETS_GROUP);
    for (const float* v : FAN) {
        ParticleInfo shot;
        shot.position = vec3(x, y, z);
        shot.velocity = vec3(v[0], v[1], 0.0f);
        // A multiplier of 1 gives 50 damage and ice; a multiplier of 2 gives 100, which picks
        // poison.
        shot.damage = static_cast<int>(damageMultiplier * 50.0f);
        // The cost set here applies from the next shot on.
        const char* type = "BallOfIce";
        if (shot.damage > 99) {
            energyCost = 60.0f;
            type = "BallOfPoison";
        } else {
            energyCost = 45.0f;
        }
        if (bullets != nullptr) {
            // A full group makes newParticle return null, so that shot is lost without notice.
            bullets->newParticle(type, shot);
        }
    }
    Audio::play("sounds/chrblub.wav");
}

void IceSpray::draw()
{
    drawModel(damageMultiplier > 1.0f ? pierceModel : model);
}
