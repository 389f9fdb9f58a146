#pragma once

#include <cmath>

#include "action/Hero.h"
#include "action/ParticleInfo.h"
#include "foundation/Singleton.h"
#include "shell/GameState.h"

// The common life of the aimed enemy bullets ("BallOfFire", "PlasmaBullet"):
// counted in GameState::enemyBulletCount from their init to the update
// that removes them.

// Aims p at the ship, speed 1 towards its published position (a bullet
// spawned exactly at the ship has no direction: it flies straight down),
// and sets the damage, life and radius; counts the bullet.
inline void startEnemyBullet(ParticleInfo* p, float radius)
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
    p->damage = 40;
    p->tod = -1.0f;
    p->radius = radius;
    GameState::enemyBulletCount++;
}

// True (and the bullet uncounted) when it is hit or beyond y +-50; there
// is no bound on x.
inline bool enemyBulletEnds(const ParticleInfo* p)
{
    if (p->tod == 0.0f || std::fabs(p->position.y) > 50.0f) {
        GameState::enemyBulletCount--;
        return true;
    }
    return false;
}
