#pragma once

class ParticleType;
struct ParticleInfo;

// The flight of the ship's ice, poison and phaser shots.
class Shot
{
public:
    // Removed at once after a hit; otherwise one step along the velocity,
    // removed beyond x +-68 or y +-50.
    static bool fly(ParticleType& type, ParticleInfo* p);
};
