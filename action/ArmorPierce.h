#pragma once

#include "action/FallingPickup.h"

// A pickup worth 1000 points that doubles the damage of the ship's weapons.
class ArmorPierce : public FallingPickup
{
public:
    ArmorPierce();
    // Collected by the ship.
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;
};
