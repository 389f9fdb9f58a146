#pragma once

#include "action/SingleBitmapParticle.h"
#include "foundation/BezierCurve.h"
#include "foundation/Point3D.h"

// The invisible leader of a swarm: flies one cubic curve from the boss
// towards the ship, then straight on; it lives while elements follow it or
// it is within x +-70, y +-50, and counts in GameState::enemyBulletCount
// while it lives. Hits do not stop it. Sized like the sprite "BallOfIce".
//
// extra.x: the curve parameter; extra.y: the number of live elements;
// extra.z: the serial its spawner gave it (newSerial), cleared when it is
// removed, so that nobody takes a freed or reused record for the leader.
class SwarmLeader : public SingleBitmapParticle
{
public:
    SwarmLeader();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;
    using ParticleType::hit;

    // A serial for the next leader, never 0.
    static float newSerial();
    // Whether p still holds the live leader that carried serial.
    static bool leads(const ParticleInfo* p, float serial);

    BezierCurve<Point3D> curve;  // one segment, its points set per particle
};
