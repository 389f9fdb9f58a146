/*
 * Points pickups. On collection the score keeper adds the value. A small award gives a pop sound
 * and white text. A large one gives red text, drops an energy or shield pickup from the top of the
 * field, and adds one "Alien artifacts" to the game's cargo.
 */
#include "action/Bonus1.h"

#include <string>

#include "action/GroupLookup.h"
#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/Pickup.h"
#include "enemies/ScoreKeeper.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "foundation/Saturate.h"
#include "foundation/Singleton.h"
#include "galaxy/Cargo.h"
#include "shell/Game.h"
#include "shell/platform/Audio.h"

Bonus1::Bonus1(const std::string& name, int value)
    : FallingPickup(name, vec3(0.0f, 1.0f, 1.0f)), value(value)
{
}

void Bonus1::hit(ParticleInfo* p, int, int)
{
    static GroupLookup effects(EFFECTS_GROUP2);
    static GroupLookup bonus(BONUS_GROUP);

    p->tod = 0.0f;
    // The branch below goes by the points the score keeper returns, not by value itself.
    int points = Singleton<ScoreKeeper>::instance()->addToCurrentScore(value);
    std::string text = std::to_string(points);
    // For example, 100 returned takes this branch; 1000 goes on to the bonus path.
    if (points <= 999) {
        Audio::play("sounds/pop.wav");
        highlightIfPowerful(p, 1.0f, 1.0f, 1.0f, text.c_str());
        return;
    }
    Audio::play("sounds/bonus.wav");
    Pickup::highlight(effects, p, 1.0f, 0.2f, 0.2f, text.c_str());
    // The low byte of a random number picks each pickup about half the time.
    const char* next = (Random::next() & 255) > 127 ? "EnergyBlob" : "ShieldBoost";
    if (bonus != nullptr) {
        // Spawned at y 50, the top of the field, at the collected pickup's x and z.
        bonus->newParticle(next, p->position.x, 50.0f, p->position.z);
    }
    CargoItem& artifacts = Singleton<Game>::instance()->cargo.findItem("Alien artifacts");
    // A saturating add, so a full count stays at its maximum instead of wrapping.
    artifacts.quantity = addSaturated(artifacts.quantity, 1);
}
