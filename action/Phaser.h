#pragma once

#include "action/SingleBitmapParticle.h"

// The wing phaser's shot, registered as "WingPhaser1"; tinted by the template's colour.
// Position, velocity and damage come from the spawner; removed once hit
// or beyond x +-68, y +-50.
class Phaser : public SingleBitmapParticle
{
public:
    Phaser();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;
};
