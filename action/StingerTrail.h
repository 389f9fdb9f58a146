#pragma once

#include "action/ParticleType.h"

class Model;

// A tumbling trail piece. extra: fade per step, alpha, angle (degrees).
class StingerTrail : public ParticleType
{
public:
    StingerTrail();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;

    Model* model;
};
