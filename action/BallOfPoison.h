#pragma once

#include "action/SingleBitmapParticle.h"

// A poison shot of the ice spray and of the grenade's burst.
// Position, velocity and damage come from the spawner; removed once hit
// or beyond x +-68, y +-50.
class BallOfPoison : public SingleBitmapParticle
{
public:
    BallOfPoison();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;
};
