#include "action/EnergyBlob.h"

#include "action/Hero.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "action/Pickup.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "shell/Audio.h"
#include "shell/GameState.h"

EnergyBlob::EnergyBlob() : ParticleType("EnergyBlob", true)
{
    model = ParticleLooks::findModel("models/EnergyBlob");
}

void EnergyBlob::init(ParticleInfo* p)
{
    Pickup::init(*this, p, model, -1.3f);
}

bool EnergyBlob::update(ParticleInfo* p)
{
    return Pickup::update(*this, p);
}

void EnergyBlob::draw(ParticleInfo* p)
{
    Pickup::draw(*this, p, model, 1.0f, 0.0f, 0.0f);
}

void EnergyBlob::hit(ParticleInfo* p, int, int)
{
    static ParticleGroup* effects =
        Singleton<ParticleGroupManager>::instance()->getParticleGroup(EFFECTS_GROUP2);
    if (GameState::horsePower > 90.0f) {
        Pickup::highlight(effects, p, 0.5f, 0.5f, 1.0f, "Energy");
    }
    Audio::play("sounds/voiceEnergy.wav");
    Singleton<Hero>::instance()->addEnergy(50);
    p->tod = 0.0f;
}
