#pragma once

#include <cstdint>

#include "action/BitmapParticleType.h"

// An aimed enemy fire ball that trails sparks and can be shot down;
// removed once hit or beyond y +-50. extra.y: the sprite's angle.
class BallOfFire : public BitmapParticleType
{
public:
    BallOfFire();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;

    uint32_t bitmapIndex;
    float halfWidth;
    float halfHeight;
};
