#pragma once

#include "action/ParticleType.h"

class Model;

// A pickup that doubles the ship's damage.
// Flies in "Bonus"; removed once hit or beyond y +-50.
class ArmorPierce : public ParticleType
{
public:
    ArmorPierce();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;

    Model* model;
};
