#pragma once

#include "action/ParticleType.h"

class Model;

// A pickup worth 1000 points that doubles the damage of the ship's weapons.
// Falls through "Bonus", tumbling; removed once collected or beyond y +-50.
class ArmorPierce : public ParticleType
{
public:
    ArmorPierce();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    // Collected by the ship.
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;

    Model* model;
};
