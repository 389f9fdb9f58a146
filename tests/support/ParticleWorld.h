#pragma once

class ParticleGroup;
class ParticleGroupManager;

// The game's ten particle groups and eight links in the process-wide
// manager, built on first use in a run with the shipped data read in
// data-only mode (no window, nothing uploaded). The tests of a run share
// this one manager; each test starts from reset(), and a test that resets
// the process (ProcessState::reset) leaves a new one to the next.
class ParticleWorld
{
public:
    static ParticleGroupManager* manager();
    static ParticleGroup* group(const char* name);
    // Empties every group and sets both interpolation fractions to 0.
    static void reset();
};
