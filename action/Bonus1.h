#pragma once

#include <cstdint>
#include <string>

#include "action/ParticleType.h"

class Model;

// A points pickup: "Bonus1" (100 points) and "SuperBonus" (1000), each
// with the model of its own name. A pickup worth 1000 or more also drops a
// new energy or shield pickup from the top and adds an "Alien artifacts"
// to the cargo. Falls through "Bonus", tumbling; removed once collected or
// beyond y +-50.
class Bonus1 : public ParticleType
{
public:
    Bonus1(const std::string& name, int value);
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    // Collected by the ship.
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;

    int32_t value;  // points
    Model* model;
};
