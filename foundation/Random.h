#pragma once

#include <cstdint>
#include <cstring>

// The program's one pseudo-random generator: an additive lagged generator
// over a fixed 64-word table with two cursors. It is never seeded, so every
// run draws the same sequence; what a component receives depends only on
// the draws taken before it.
//
// Process-wide state: initialised with the program; a new game or campaign
// never resets it. Only reset() does, between two runs of the game in one
// process, so that the second draws what a new process would.
class Random
{
public:
    static uint32_t next()
    {
        uint32_t sum = randomNumbers[seed2] + randomNumbers[seed1];
        randomNumbers[seed2] = sum;
        seed1 = (seed1 + 1) & 63;
        seed2 = (seed2 + 1) & 63;
        return sum;
    }

    // One draw: (R & 0x7fffffff) modulo n; 0 for n <= 0.
    static int mod(int n)
    {
        uint32_t r = next() & 0x7fffffffu;
        return n > 0 ? static_cast<int>(r % static_cast<uint32_t>(n)) : 0;
    }

    // One draw: (R & 0x7fffffff) * 2^-31. Stored as a float the largest
    // draws round to 1.0; use index() to map a fraction to a slot.
    static float fraction()
    {
        return static_cast<float>((next() & 0x7fffffffu) * (1.0 / 2147483648.0));
    }

    // A fraction in [0, 1] scaled to an index 0 .. n - 1: never n, even
    // when the fraction rounded to 1.
    static int index(float fraction, int n)
    {
        if (n <= 0) {
            return 0;
        }
        int k = static_cast<int>(fraction * static_cast<float>(n));
        if (k >= n) {
            k = n - 1;
        }
        return k < 0 ? 0 : k;
    }

    // The table and the cursors as the program loads them.
    static void reset()
    {
        std::memcpy(randomNumbers, START_TABLE, sizeof(randomNumbers));
        seed1 = START_SEED1;
        seed2 = START_SEED2;
    }

    static uint32_t randomNumbers[64];
    static int seed1;
    static int seed2;

private:
    static const uint32_t START_TABLE[64];
    static constexpr int START_SEED1 = 29;
    static constexpr int START_SEED2 = 63;
};

// The table at program load, written once for the generator and its reset.
// clang-format off
#define DRAV_RANDOM_START_TABLE \
    { \
    0x193E107A, 0x11842B4D, 0x33FEDDF9, 0x2AEFAAB3, 0x01C73DD5, 0x173AE35F, 0x0EE4DCE6, 0x08113452, \
    0x32D6CFF9, 0x3A92C636, 0x37190815, 0x3126C502, 0x194051B9, 0x23EABD12, 0x1C863517, 0x060B3866, \
    0x3AD7701F, 0x031663C4, 0x2F986764, 0x1275EA26, 0x1F383883, 0x2FC33C2F, 0x2A0CB7AB, 0x3A2FDD52, \
    0x3671780F, 0x04A9B9AC, 0x154B1B74, 0x131E275E, 0x124889ED, 0x191780F2, 0x1A187118, 0x2EBF3C70, \
    0x2F077525, 0x1C817D37, 0x1A159E2F, 0x1A0BDA16, 0x159A568A, 0x074C2F9C, 0x0FE714FE, 0x3AAC253A, \
    0x14A30EFB, 0x1D076500, 0x1A0A33CA, 0x3ADDF9FA, 0x25B8E6B3, 0x19CA5118, 0x33FFBDA3, 0x299E98B2, \
    0x03B8210E, 0x26EBC7D4, 0x1A2BE527, 0x252947FD, 0x31156867, 0x0E870578, 0x167218ED, 0x1A2BDD7C, \
    0x25378E01, 0x17C46E32, 0x33667E2B, 0x1F4EF50A, 0x14640336, 0x17B69B45, 0x0E01904A, 0x3ACD63DE, \
    }
inline uint32_t Random::randomNumbers[64] = DRAV_RANDOM_START_TABLE;
inline const uint32_t Random::START_TABLE[64] = DRAV_RANDOM_START_TABLE;
#undef DRAV_RANDOM_START_TABLE
// clang-format on
inline int Random::seed1 = START_SEED1;
inline int Random::seed2 = START_SEED2;
