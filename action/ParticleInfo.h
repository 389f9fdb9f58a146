#pragma once

#include <cstdint>
#include <string>

#include "foundation/Point3D.h"
#include "foundation/vec3.h"

class ParticleType;

// One particle's state; all behaviour sits in its ParticleType. A record
// is either a pool slot of a ParticleGroup, constructed once and reused by
// one particle after another without being cleared, or a scratch record on
// the stack (a spawn template, or the output of interpolation).
struct ParticleInfo
{
    ParticleInfo();

    vec3 position;      // x, y on the play plane, z the depth (-100 in the fight)
    vec3 velocity;      // motion per logic step, as the type applies it
    vec3 color;         // red, green, blue 0..1
    vec3 extra;         // per-type scratch: sizes, growth, alpha, angles, timers
    vec3 prevPosition;  // the four vectors as they were at the start of the step
    vec3 prevVelocity;
    vec3 prevColor;
    vec3 prevExtra;
    Point3D controlPoints[4];  // one cubic Bezier segment, for curve flyers
    float tod;                 // -1 alive, 0 marked dead
    float radius;              // collision radius; 0: the type's radii apply
    int32_t damage;            // dealt to whatever this particle collides with
    std::string text;          // text particles only
    ParticleInfo* next;        // link in the group's free or live list
    ParticleType* particle;    // the type; not owned
    ParticleInfo* related;     // a particle this one follows; not owned
};
