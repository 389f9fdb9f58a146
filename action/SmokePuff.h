#pragma once

#include "action/SingleBitmapParticle.h"

// Rocket smoke: rises, grows and fades. extra: size, growth per step, alpha.
class SmokePuff : public SingleBitmapParticle
{
public:
    SmokePuff();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;

    // The smoke's step with its own fading: alpha = start - rate * size.
    static bool updateSmoke(ParticleType* type, ParticleInfo* p, float start, float rate);
    // Both smokes are drawn from their lower left corner.
    static void drawSmoke(SingleBitmapParticle* type, ParticleInfo* p);
};
