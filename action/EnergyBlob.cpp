/*
 * A pickup that, when collected, shows "Energy" if the machine has the power, plays a voice sample
 * and adds 50 hull energy through Hero::addEnergy, which caps it at 100.
 */
#include "action/EnergyBlob.h"

#include "action/Hero.h"
#include "action/ParticleInfo.h"
#include "foundation/Singleton.h"
#include "shell/platform/Audio.h"

EnergyBlob::EnergyBlob() : FallingPickup("EnergyBlob", vec3(1.0f, 0.0f, 0.0f)) {}

void EnergyBlob::hit(ParticleInfo* p, int, int)
{
    highlightIfPowerful(p, 0.5f, 0.5f, 1.0f, "Energy");
    Audio::play("sounds/voiceEnergy.wav");
    Singleton<Hero>::instance()->addEnergy(50);
    p->tod = 0.0f;
}
