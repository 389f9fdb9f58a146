#include "action/ArmorPierce.h"

#include "action/Hero.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "action/Pickup.h"
#include "enemies/ScoreKeeper.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "shell/Audio.h"
#include "shell/GameState.h"

ArmorPierce::ArmorPierce() : ParticleType("ArmorPierce", true)
{
    model = ParticleLooks::findModel("models/ArmorPierce");
}

void ArmorPierce::init(ParticleInfo* p)
{
    Pickup::init(*this, p, model, -1.3f);
}

bool ArmorPierce::update(ParticleInfo* p)
{
    return Pickup::update(*this, p);
}

void ArmorPierce::draw(ParticleInfo* p)
{
    Pickup::draw(*this, p, model, 1.0f, 1.0f, 0.0f);
}

void ArmorPierce::hit(ParticleInfo* p, int, int)
{
    static ParticleGroup* effects =
        Singleton<ParticleGroupManager>::instance()->getParticleGroup(EFFECTS_GROUP2);
    if (GameState::horsePower > 90.0f) {
        Pickup::highlight(effects, p, 0.0f, 1.0f, 1.0f, "ArmorPierce");
    }
    Singleton<ScoreKeeper>::instance()->addToCurrentScore(1000);
    Audio::play("sounds/prriarr.wav");
    // Until the ship next assigns its weapons.
    Singleton<Hero>::instance()->setArmorPierce(2.0f);
    p->tod = 0.0f;
}
