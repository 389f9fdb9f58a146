/*
 * The placeholder second-slot weapon: each launch only plays a bark.
 */
#include "action/GuardDog.h"

#include "foundation/Singleton.h"
#include "shell/platform/Audio.h"

GuardDog::GuardDog() : Weapon(0.0f, 5.0f, WeaponDOG, "This dog may bite!") {}

void GuardDog::launch(float, float, float)
{
    Audio::play("sounds/bark.wav");
}
