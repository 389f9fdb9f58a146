#pragma once

#include "action/FallingPickup.h"

// A pickup that adds 50 to the ship's shield.
class ShieldBoost : public FallingPickup
{
public:
    ShieldBoost();
    // Collected by the ship.
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;
};
