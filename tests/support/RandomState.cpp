/*
 * Snapshots the generator's 64-entry table and both seeds at construction, and writes them back on
 * restore() and again at destruction.
 */
#include "support/RandomState.h"

#include <cstring>

#include "foundation/Random.h"

RandomState::RandomState() : seed1_(Random::seed1), seed2_(Random::seed2)
{
    memcpy(table_, Random::randomNumbers, sizeof(table_));
}

RandomState::~RandomState()
{
    restore();
}

void RandomState::restore() const
{
    memcpy(Random::randomNumbers, table_, sizeof(table_));
    Random::seed1 = seed1_;
    Random::seed2 = seed2_;
}

void RandomState::reset()
{
    Random::reset();
}
