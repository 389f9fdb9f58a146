/*
 * Rocket weapon: each launch plays the laser sound and spawns a HeroStinger into the hero bullet
 * group.
 */
#include "action/Stinger.h"

#include "action/GroupLookup.h"
#include "action/ParticleGroup.h"
#include "action/ParticleLooks.h"
#include "foundation/Constants.h"
#include "shell/platform/Audio.h"

Stinger::Stinger()
    : Weapon(30.0f, 0.2f, WeaponSTINGER, "Rockets"),
      model(ParticleLooks::findModel("models/Stinger"))
{
}

void Stinger::launch(float x, float y, float z)
{
    // The group is looked up through a static shared by all launches; the sound plays even when
    // the group is missing.
    static GroupLookup bullets(HERO_BULLETS_GROUP);
    Audio::play("sounds/laser.wav");
    if (bullets != nullptr) {
        bullets->newParticle("HeroStinger", x, y, z);
    }
}

void Stinger::draw()
{
    drawModel(model);
}
