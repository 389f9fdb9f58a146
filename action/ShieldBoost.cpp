#include "action/ShieldBoost.h"

#include "action/Hero.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "action/Pickup.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "shell/Audio.h"
#include "shell/GameState.h"

ShieldBoost::ShieldBoost() : ParticleType("ShieldBoost", true)
{
    model = ParticleLooks::findModel("models/ShieldBoost");
}

void ShieldBoost::init(ParticleInfo* p)
{
    Pickup::init(*this, p, model, -1.3f);
}

bool ShieldBoost::update(ParticleInfo* p)
{
    return Pickup::update(*this, p);
}

void ShieldBoost::draw(ParticleInfo* p)
{
    Pickup::draw(*this, p, model, 0.0f, 1.0f, 0.0f);
}

void ShieldBoost::hit(ParticleInfo* p, int, int)
{
    static ParticleGroup* effects =
        Singleton<ParticleGroupManager>::instance()->getParticleGroup(EFFECTS_GROUP2);
    if (GameState::horsePower > 90.0f) {
        Pickup::highlight(effects, p, 1.0f, 1.0f, 0.0f, "Shield");
    }
    Audio::play("sounds/voiceShield.wav");
    Singleton<Hero>::instance()->addShield(50);
    p->tod = 0.0f;
}
