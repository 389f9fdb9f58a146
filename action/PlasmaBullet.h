#pragma once

#include <cstdint>

#include "action/BitmapParticleType.h"

// An aimed enemy bullet drawn with two sprites; removed once hit or
// beyond y +-50.
class PlasmaBullet : public BitmapParticleType
{
public:
    PlasmaBullet();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;

    uint32_t bitmapIndex;   // "PlasmaBullet1"
    uint32_t bitmapIndex2;  // "PlasmaBullet2"
    float halfWidth;        // of "PlasmaBullet1"
    float halfHeight;
};
