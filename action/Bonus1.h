#pragma once

#include <cstdint>
#include <string>

#include "action/FallingPickup.h"

// A points pickup: "Bonus1" (100 points) and "SuperBonus" (1000), each
// with the model of its own name. A pickup worth 1000 or more also drops a
// new energy or shield pickup from the top and adds an "Alien artifacts"
// to the cargo.
class Bonus1 : public FallingPickup
{
public:
    Bonus1(const std::string& name, int value);
    // Collected by the ship.
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;

    int32_t value;  // points
};
