/*
 * Runs the space grenade as a pickup. Once it is above y 10, it marks itself dead, fires a ring of
 * BallOfPoison shots into the hero bullet group with a sound, and goes on the next update.
 */
#include "action/WeaponUpgrade.h"

#include <cmath>

#include "action/GroupLookup.h"
#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "action/Pickup.h"
#include "foundation/Constants.h"
#include "shell/platform/Audio.h"

// The burst: a ring every 10 degrees at three speeds.
static const float BURST_SPEEDS[] = {0.5f, 1.0f, 1.5f};
static const int BURST_DAMAGE = 1000;
static const float BURST_HEIGHT = 10.0f;

WeaponUpgrade::WeaponUpgrade() : ParticleType("WeaponUpgrade", true)
{
    model = ParticleLooks::findModel("models/WeaponUpgrade");
}

void WeaponUpgrade::init(ParticleInfo* p)
{
    Pickup::init(*this, p, model, 1.3f);
}

bool WeaponUpgrade::update(ParticleInfo* p)
{
    if (p->tod == 0.0f || std::fabs(p->position.y) > 50.0f) {
        return false;
    }
    if (p->position.y > BURST_HEIGHT) {
        p->tod = 0.0f;  // the next update removes it
        static GroupLookup bullets(HERO_BULLETS_GROUP);
        ParticleInfo shot;
        shot.position = p->position;
        shot.damage = BURST_DAMAGE;
        // 36 angles times three speeds make 108 shots of damage 1000, all from the grenade's
        // position.
        for (int a = 0; a < 360; a += 10) {
            float rad = static_cast<float>(a) * 0.017453292f;
            for (float r : BURST_SPEEDS) {
                // Sine gives x and cosine gives y, so angle 0 flies along +y and angle 90 along
                // +x.
                shot.velocity = vec3(std::sin(rad) * r, std::cos(rad) * r, 0.0f);
                // Without the group no shots are made, yet the grenade is still marked dead.
                if (bullets != nullptr) {
                    bullets->newParticle("BallOfPoison", shot);
                }
            }
        }
        Audio::play("sounds/chrblub.wav");
    }
    Pickup::tumble(*this, p);
    return true;
}

void WeaponUpgrade::draw(ParticleInfo* p)
{
    Pickup::draw(*this, p, model, 0.0f, 1.0f, 1.0f);
}

void WeaponUpgrade::hit(ParticleInfo*, int, int) {}
