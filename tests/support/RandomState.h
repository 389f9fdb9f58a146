#pragma once

#include <cstdint>

// A copy of the shared generator's state. Tests take one to put the
// generator back afterwards (the destructor restores it) or to replay the
// draws a component took (restore(), then draw the same sequence).
class RandomState
{
public:
    RandomState();
    ~RandomState();

    RandomState(const RandomState&) = delete;
    RandomState& operator=(const RandomState&) = delete;

    // The generator as it was at construction.
    void restore() const;
    // The generator as the program starts with it, before any draw.
    static void reset();

private:
    uint32_t table_[64];
    int seed1_, seed2_;
};
