#pragma once

#include "action/ParticleType.h"

class Model;

// A pickup that restores 50 of the ship's hull energy.
// Falls through "Bonus", tumbling; removed once collected or beyond y +-50.
class EnergyBlob : public ParticleType
{
public:
    EnergyBlob();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    // Collected by the ship.
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;

    Model* model;
};
