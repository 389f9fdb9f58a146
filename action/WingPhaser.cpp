#include "action/WingPhaser.h"

#include "action/GroupLookup.h"
#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "foundation/Constants.h"
#include "shell/platform/Audio.h"

// Half the distance between the two wing tips.
static const float WING_OFFSET = 4.2f;

WingPhaser::WingPhaser()
    : Weapon(35.0f, 0.3f, WeaponWINGPHASER, "Vertical shot"),
      model(ParticleLooks::findModel("models/WingPhaser")),
      pierceModel(ParticleLooks::findModel("models/WingPhaserPierce"))
{
}

void WingPhaser::launch(float x, float y, float z)
{
    static GroupLookup bullets(HERO_BULLETS_GROUP);
    ParticleInfo shot;
    shot.damage = static_cast<int>(damageMultiplier * 50.0f);
    // Cost applies from the next shot on; the ship reads the reload after
    // this launch, so it applies to this shot already.
    if (shot.damage > 99) {
        shot.color = vec3(1.0f, 0.2f, 0.2f);
        energyCost = 35.0f;
        reloadDelay = 0.3f;
    } else {
        shot.color = vec3(0.0f, 1.0f, 1.0f);
        energyCost = 25.0f;
        reloadDelay = 0.2f;
    }
    if (bullets != nullptr) {
        shot.position = vec3(x + WING_OFFSET, y, z);
        bullets->newParticle("WingPhaser1", shot);
        shot.position = vec3(x - WING_OFFSET, y, z);
        bullets->newParticle("WingPhaser1", shot);
    }
    Audio::play("sounds/phaser1.wav");
}

void WingPhaser::draw()
{
    drawModel(damageMultiplier > 1.0f ? pierceModel : model);
}
