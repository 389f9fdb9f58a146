#pragma once

#include "action/SingleBitmapParticle.h"

// Smoke of a hit enemy: keeps the template's velocity, grows and fades
// faster than rocket smoke. extra: size, growth per step, alpha.
class MiniSmoke : public SingleBitmapParticle
{
public:
    MiniSmoke();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
};
