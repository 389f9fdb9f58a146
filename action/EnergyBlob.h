#pragma once

#include "action/ParticleType.h"

class Model;

// A pickup that restores hull energy.
// Flies in "Bonus"; removed once hit or beyond y +-50.
class EnergyBlob : public ParticleType
{
public:
    EnergyBlob();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;

    Model* model;
};
