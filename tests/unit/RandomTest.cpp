#include "foundation/Random.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/RandomState.h"

namespace {

// Each test starts from the generator as the program starts with it, and
// puts back the state it found.
class RandomTest : public ::testing::Test
{
protected:
    RandomTest() { RandomState::reset(); }
    RandomState saved;
};

}  // namespace

TEST_F(RandomTest, FirstDrawsFromFreshTable)
{
    ASSERT_EQ(Random::seed1, 29);
    ASSERT_EQ(Random::seed2, 63);
    EXPECT_EQ(Random::next(), 0x53E4E4D0u);
    EXPECT_EQ(Random::randomNumbers[63], 0x53E4E4D0u);
    EXPECT_EQ(Random::seed1, 30);
    EXPECT_EQ(Random::seed2, 0);
    EXPECT_EQ(Random::next(), 0x33568192u);
    EXPECT_EQ(Random::next(), 0x404367BDu);
}

TEST_F(RandomTest, LaggedRecurrenceAndCursorWrap)
{
    uint32_t x[300];
    for (uint32_t& v : x) {
        v = Random::next();
    }
    EXPECT_EQ(Random::seed1, (29 + 300) % 64);
    EXPECT_EQ(Random::seed2, (63 + 300) % 64);
    for (int n = 64; n < 300; n++) {
        ASSERT_EQ(x[n], x[n - 64] + x[n - 34]) << n;
    }
}

TEST_F(RandomTest, FractionsAndIndexes)
{
    // Force the largest draw: the fraction rounds to 1.0 as a float.
    Random::randomNumbers[Random::seed2] = 0x7fffffffu;
    Random::randomNumbers[Random::seed1] = 0;
    float u = Random::fraction();
    EXPECT_EQ(u, 1.0f);
    EXPECT_EQ(Random::index(u, 5), 4);
    EXPECT_EQ(Random::index(0.0f, 5), 0);
    EXPECT_EQ(Random::index(0.99f, 5), 4);
    EXPECT_EQ(Random::index(0.5f, 0), 0);

    Random::randomNumbers[Random::seed2] = 0x80000001u;  // top bit dropped
    Random::randomNumbers[Random::seed1] = 0;
    EXPECT_FLOAT_EQ(Random::fraction(), 1.0f / 2147483648.0f);

    Random::randomNumbers[Random::seed2] = 0xFFFFFFFFu;
    Random::randomNumbers[Random::seed1] = 0;
    EXPECT_EQ(Random::mod(10), 0x7fffffff % 10);
}
