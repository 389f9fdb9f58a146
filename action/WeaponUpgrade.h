#pragma once

#include "action/ParticleType.h"

class Model;

// The space grenade: rises from the ship and bursts into a ring of poison
// shots. Flies in "Bonus", where the ship's touch does nothing to it;
// removed once marked dead (after the burst) or beyond y +-50.
class WeaponUpgrade : public ParticleType
{
public:
    WeaponUpgrade();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;

    Model* model;
};
