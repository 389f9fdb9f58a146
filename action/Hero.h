#pragma once

#include "action/ParticleType.h"

struct ParticleInfo;

// The player's ship: the particle type of the one particle in the group
// "Hero" and the holder of the ship's state. For now it only flies where
// it was put; energy, shield, weapons and movement come with the ship.
//
// Singleton<Hero>: created by the game object's start-up (or by the first
// particle group's init when nothing made it before) and deleted last at
// shut-down, after the particle group manager, which never deletes it.
class Hero : public ParticleType
{
public:
    Hero();

    // Revives the ship for a battle start.
    void reset(bool keepStats);

    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    // The group's draw pass draws nothing for the ship; draw() does.
    void draw(ParticleInfo* p) override;
    virtual void draw();

    ParticleInfo* pInfo;  // the ship's particle; null until the first init
    bool alive;           // false once the ship is destroyed
};
