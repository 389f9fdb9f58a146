/*
 * A pickup that doubles the damage of the ship's weapons. When collected it shows its name if the
 * machine has the power, adds 1000 points, plays its sound and marks itself dead.
 */
#include "action/ArmorPierce.h"

#include "action/Hero.h"
#include "action/ParticleInfo.h"
#include "enemies/ScoreKeeper.h"
#include "foundation/Singleton.h"
#include "shell/platform/Audio.h"

ArmorPierce::ArmorPierce() : FallingPickup("ArmorPierce", vec3(1.0f, 1.0f, 0.0f)) {}

void ArmorPierce::hit(ParticleInfo* p, int, int)
{
    highlightIfPowerful(p, 0.0f, 1.0f, 1.0f, "ArmorPierce");
    Singleton<ScoreKeeper>::instance()->addToCurrentScore(1000);
    Audio::play("sounds/prriarr.wav");
    // Until the ship next assigns its weapons.
    Singleton<Hero>::instance()->setArmorPierce(2.0f);
    p->tod = 0.0f;
}
