#include "action/Bonus1.h"

#include <string>

#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "action/Pickup.h"
#include "enemies/ScoreKeeper.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "foundation/Singleton.h"
#include "galaxy/Cargo.h"
#include "shell/Audio.h"
#include "shell/Game.h"
#include "shell/GameState.h"

Bonus1::Bonus1(const std::string& name, int value) : ParticleType(name, true), value(value)
{
    model = ParticleLooks::findModel("models/" + name);
}

void Bonus1::init(ParticleInfo* p)
{
    Pickup::init(*this, p, model, -1.3f);
}

bool Bonus1::update(ParticleInfo* p)
{
    return Pickup::update(*this, p);
}

void Bonus1::draw(ParticleInfo* p)
{
    Pickup::draw(*this, p, model, 0.0f, 1.0f, 1.0f);
}

void Bonus1::hit(ParticleInfo* p, int, int)
{
    ParticleGroupManager* groups = Singleton<ParticleGroupManager>::instance();
    static ParticleGroup* effects = groups->getParticleGroup(EFFECTS_GROUP2);
    static ParticleGroup* bonus = groups->getParticleGroup(BONUS_GROUP);

    p->tod = 0.0f;
    int points = Singleton<ScoreKeeper>::instance()->addToCurrentScore(value);
    std::string text = std::to_string(points);
    if (points <= 999) {
        Audio::play("sounds/pop.wav");
        if (GameState::horsePower > 90.0f) {
            Pickup::highlight(effects, p, 1.0f, 1.0f, 1.0f, text.c_str());
        }
        return;
    }
    Audio::play("sounds/bonus.wav");
    Pickup::highlight(effects, p, 1.0f, 0.2f, 0.2f, text.c_str());
    const char* next = (Random::next() & 255) > 127 ? "EnergyBlob" : "ShieldBoost";
    if (bonus != nullptr) {
        bonus->newParticle(next, p->position.x, 50.0f, p->position.z);
    }
    Singleton<Game>::instance()->cargo.findItem("Alien artifacts").quantity += 1;
}
