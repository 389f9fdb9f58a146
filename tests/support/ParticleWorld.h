#pragma once

class ParticleGroup;
class ParticleGroupManager;

// The game's ten particle groups and eight links in the process-wide
// manager, built on first use with the shipped data read in data-only mode
// (no window, nothing uploaded). Spawners keep group pointers in
// function-local statics, so all tests of a process share this one
// manager and it is never deleted; each test starts from reset().
class ParticleWorld
{
public:
    static ParticleGroupManager* manager();
    static ParticleGroup* group(const char* name);
    // Empties every group and sets both interpolation fractions to 0.
    static void reset();
};
