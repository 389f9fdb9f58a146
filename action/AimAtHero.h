#pragma once

#include <cmath>

#include "action/Hero.h"
#include "action/ParticleInfo.h"
#include "foundation/Singleton.h"

// An aimed enemy bullet's velocity: speed 1 towards where the ship is now
// (its published position). A bullet spawned exactly at the ship has no
// direction; it flies straight down.
inline void aimAtHero(ParticleInfo* p)
{
    Hero* hero = Singleton<Hero>::instance();
    float dx = hero->x - p->position.x;
    float dy = hero->y - p->position.y;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d > 0.0f && std::isfinite(d)) {
        p->velocity = vec3(dx / d, dy / d, 0.0f);
    } else {
        p->velocity = vec3(0.0f, -1.0f, 0.0f);
    }
}
