#pragma once

#include <string>

#include "action/SingleBitmapParticle.h"

// "FlankBurstLeft" and "FlankBurstRight": a plasma wave that grows as it
// flies sideways, passes through what it hits and is removed beyond
// x +-68. extra: growth per step, size.
class FlankBurst : public SingleBitmapParticle
{
public:
    explicit FlankBurst(const std::string& name);
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;

    float direction;  // -1 to the left, +1 to the right
};
