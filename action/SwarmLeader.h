#pragma once

#include "action/SingleBitmapParticle.h"
#include "foundation/BezierCurve.h"
#include "foundation/Point3D.h"

// The invisible leader of a swarm: flies one cubic curve from the boss
// towards the ship. Sized like the sprite "BallOfIce"; hits do not stop
// it. extra.y: the number of live elements following it.
class SwarmLeader : public SingleBitmapParticle
{
public:
    SwarmLeader();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;

    BezierCurve<Point3D> curve;  // one segment, its points set per particle
};
