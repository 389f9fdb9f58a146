#pragma once

#include "action/ParticleType.h"

class Model;

// A pickup that restores the shield.
// Flies in "Bonus"; removed once hit or beyond y +-50.
class ShieldBoost : public ParticleType
{
public:
    ShieldBoost();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;

    Model* model;
};
