#pragma once

#include "action/ParticleType.h"

class Model;

// The ship's rocket: passes through whatever it hits and is removed
// beyond y 50.
class HeroStinger : public ParticleType
{
public:
    HeroStinger();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;

    Model* model;
};
