#pragma once

#include "action/SingleBitmapParticle.h"

// An ice-spray shot.
// Position, velocity and damage come from the spawner; removed once hit
// or beyond x +-68, y +-50.
class BallOfIce : public SingleBitmapParticle
{
public:
    BallOfIce();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;
};
