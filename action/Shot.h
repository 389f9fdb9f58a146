#pragma once

#include <string>

#include "action/SingleBitmapParticle.h"

// The ship's ice, poison and phaser shots: one sprite of the shot's own
// name. Position, velocity and damage come from the spawner; removed once
// hit or beyond x +-68, y +-50.
class Shot : public SingleBitmapParticle
{
public:
    explicit Shot(const std::string& name);
    void init(ParticleInfo* p) override;
    // Removed at once after a hit; otherwise one step along the velocity.
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;

protected:
    void drawTinted(ParticleInfo* p, float r, float g, float b);
};
