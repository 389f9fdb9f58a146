#pragma once

#include "action/FallingPickup.h"

// A pickup that restores 50 of the ship's hull energy.
class EnergyBlob : public FallingPickup
{
public:
    EnergyBlob();
    // Collected by the ship.
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;
};
