/*
 * Scripts the shared generator by writing its table and seeds directly, and counts the draws taken
 * from how far seed1 has moved since the last script or fresh start.
 */
#include "support/RandomScript.h"

#include <cstring>

#include "foundation/Random.h"

namespace {
int startSeed1 = 0;
}  // namespace

void RandomScript::script(std::initializer_list<uint32_t> draws)
{
    script(std::vector<uint32_t>(draws));
}

void RandomScript::script(const std::vector<uint32_t>& draws)
{
    // Draw i adds table[32 + i] (0) to table[i] for the first 32 draws.
    memset(Random::randomNumbers, 0, sizeof(Random::randomNumbers));
    int i = 0;
    for (uint32_t d : draws) {
        if (i < 32) {
            Random::randomNumbers[i++] = d;
        }
    }
    Random::seed1 = 0;
    Random::seed2 = 32;
    startSeed1 = 0;
}

void RandomScript::fresh()
{
    Random::reset();
    startSeed1 = Random::seed1;
}

int RandomScript::taken()
{
    // Adding 64 keeps the result non-negative after seed1 wraps: a start of 60 and a current 2
    // give 6.
    return (Random::seed1 - startSeed1 + 64) % 64;
}
