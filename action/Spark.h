#pragma once

#include "action/SingleBitmapParticle.h"

// A spark that falls and fades; drawn with the real-time fraction, in the
// caller's state and matrix. extra: age, unused, alpha.
class Spark : public SingleBitmapParticle
{
public:
    Spark();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
};
