/*
 * Shield pickup: on collection it may show a yellow "Shield" highlight, plays the voice clip, adds
 * 50 shield and marks itself dead.
 */
#include "action/ShieldBoost.h"

#include "action/Hero.h"
#include "action/ParticleInfo.h"
#include "foundation/Singleton.h"
#include "shell/platform/Audio.h"

ShieldBoost::ShieldBoost() : FallingPickup("ShieldBoost", vec3(0.0f, 1.0f, 0.0f)) {}

void ShieldBoost::hit(ParticleInfo* p, int, int)
{
    highlightIfPowerful(p, 1.0f, 1.0f, 0.0f, "Shield");
    Audio::play("sounds/voiceShield.wav");
    Singleton<Hero>::instance()->addShield(50);
    p->tod = 0.0f;
}
