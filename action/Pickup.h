#pragma once

class Model;
class ParticleGroup;
class ParticleType;
struct ParticleInfo;

// What the tumbling models in the group "Bonus" share (the pickups and the
// space grenade): velocity.y is the fall (or rise) per step, extra.x the
// model's angle and extra.y its spin, in degrees.
class Pickup
{
public:
    // velocity.y = fall; angle and spin from two draws; alive, no damage,
    // the model's radius.
    static void init(ParticleType& type, ParticleInfo* p, Model* model, float fall);
    // One step of falling and turning.
    static void tumble(ParticleType& type, ParticleInfo* p);
    // Removed once collected or outside y +-50, else one tumble.
    static bool update(ParticleType& type, ParticleInfo* p);
    // The model at the interpolated position and angle about the axis.
    static void draw(ParticleType& type, ParticleInfo* p, Model* model, float ax, float ay,
                     float az);
    // A floating "ScoreHighlight" text at the pickup, into effects.
    static void highlight(ParticleGroup* effects, const ParticleInfo* p, float r, float g, float b,
                          const char* text);
};
