#pragma once

// The built-in particle types: one object of each, made once per process
// by the first particle group's init. Each registers itself; the registry
// owns them.
class ParticleTypeLibrary
{
public:
    // Creates every built-in type in the fixed order, then the ship's
    // singleton when nothing made it yet.
    static void createAll();
};
