/*
 * The second-slot weapon mounted when the cargo holds a "Wave emitter". Each launch plays a sound
 * and spawns a left and a right plasma wave at the ship's position in the hero bullets group.
 */
#include "action/FlankBurster.h"

#include "action/GroupLookup.h"
#include "action/ParticleGroup.h"
#include "action/ParticleLooks.h"
#include "foundation/Constants.h"
#include "shell/platform/Audio.h"

FlankBurster::FlankBurster()
    : Weapon(80.0f, 2.0f, WeaponFLANKBURST, "Horizontal plasma waves."),
      model(ParticleLooks::findModel("models/FlankBurster"))
{
}

void FlankBurster::launch(float x, float y, float z)
{
    static GroupLookup bullets(HERO_BULLETS_GROUP);
    Audio::play("sounds/ieow.wav");
    if (bullets != nullptr) {
        // The type names are the weapon's name with "Left" and "Right" appended. They must match
        // registered particle types, such as FlankBurst's two.
        bullets->newParticle(name + "Left", x, y, z);
        bullets->newParticle(name + "Right", x, y, z);
    }
}

void FlankBurster::draw()
{
    drawModel(model);
}
