#pragma once

#include <cstdint>
#include <string>

#include "action/ParticleType.h"

class Model;

// A points pickup: "Bonus1" (100 points) and "SuperBonus" (1000), each
// with the model of its own name. Flies in "Bonus"; removed once hit or
// beyond y +-50.
class Bonus1 : public ParticleType
{
public:
    Bonus1(const std::string& name, int value);
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;

    int32_t value;  // points
    Model* model;
};
