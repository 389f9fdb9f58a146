/*
 * Flies the hero for one logic step: it refills shield and energy to 100, steers toward the lowest
 * spawned enemy in view and fires.
 */
#include "support/ScriptedPilot.h"

#include <cmath>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "enemies/BaseEnemy.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"

void flyScriptedShip()
{
    Hero* hero = Singleton<Hero>::instance();
    hero->shield = 100;
    hero->energy = 100;
    float targetX = 0.0f, lowest = 1e9f;
    ParticleGroup* enemies =
        Singleton<ParticleGroupManager>::instance()->getParticleGroup(ENEMIES_GROUP);
    for (ParticleInfo* p = enemies ? enemies->usedHead.next : nullptr; p; p = p->next) {
        BaseEnemy* e = static_cast<BaseEnemy*>(p->particle);
        // In view means an x within 63 of the centre and a y under 50; the lowest of these wins,
        // and with none the target stays at x 0.
        if (e->spawned && std::fabs(p->position.x) < 63.0f && p->position.y < 50.0f &&
            p->position.y < lowest) {
            lowest = p->position.y;
            targetX = p->position.x;
        }
    }
    // The step is clamped to 1.5 either way: from x 10 toward a target at 0, the ship moves by
    // -1.5.
    hero->move(std::fmax(-1.5f, std::fmin(1.5f, targetX - hero->x)), 0.0f);
    hero->weaponFire(false, 0);
    hero->weaponFire(true, 0);
}
