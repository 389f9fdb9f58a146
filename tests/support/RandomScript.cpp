#include "support/RandomScript.h"

#include <cstring>

#include "foundation/Random.h"

namespace {
// The state at program load, taken before any test draws.
struct FreshState
{
    uint32_t table[64];
    int seed1, seed2;
    FreshState()
    {
        memcpy(table, Random::randomNumbers, sizeof(table));
        seed1 = Random::seed1;
        seed2 = Random::seed2;
    }
};
const FreshState freshState;
int startSeed1 = 0;
}  // namespace

RandomScript::RandomScript()
{
    memcpy(table_, Random::randomNumbers, sizeof(table_));
    seed1_ = Random::seed1;
    seed2_ = Random::seed2;
}

RandomScript::~RandomScript()
{
    memcpy(Random::randomNumbers, table_, sizeof(table_));
    Random::seed1 = seed1_;
    Random::seed2 = seed2_;
}

void RandomScript::script(std::initializer_list<uint32_t> draws)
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
    memcpy(Random::randomNumbers, freshState.table, sizeof(Random::randomNumbers));
    Random::seed1 = freshState.seed1;
    Random::seed2 = freshState.seed2;
    startSeed1 = freshState.seed1;
}

int RandomScript::taken()
{
    return (Random::seed1 - startSeed1 + 64) % 64;
}
