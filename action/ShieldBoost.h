#pragma once

#include "action/ParticleType.h"

class Model;

// A pickup that adds 50 to the ship's shield.
// Falls through "Bonus", tumbling; removed once collected or beyond y +-50.
class ShieldBoost : public ParticleType
{
public:
    ShieldBoost();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    // Collected by the ship.
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;

    Model* model;
};
