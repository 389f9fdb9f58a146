#include "shell/platform/FrameTimer.h"

#include <gtest/gtest.h>

TEST(FrameTimer, LimitedFramesFallOnAFixedGrid)
{
    FrameTimer t;
    const float period = 1.0f / 25.0f;
    EXPECT_TRUE(t.frameDue(10.0f, period));  // the first frame at once, the grid from there
    EXPECT_FALSE(t.frameDue(10.03f, period));
    EXPECT_TRUE(t.frameDue(10.041f, period));
    EXPECT_FALSE(t.frameDue(10.06f, period));
    EXPECT_TRUE(t.frameDue(10.081f, period));
    EXPECT_TRUE(t.frameDue(13.0f, period));  // after a stall: one frame, grid moved up
    EXPECT_FALSE(t.frameDue(13.01f, period));
}

// Times and period exact in binary: a pass exactly one period after the
// grid's base draws, one before it draws nothing, and the base moves up
// only by whole periods that now is strictly past.
TEST(FrameTimer, AFrameExactlyOnTheGridIsDrawn)
{
    const struct
    {
        float now;
        bool drawn;
    } passes[] = {
        {10.0f, true},      // the base
        {10.125f, false},   // before the next grid point
        {10.25f, true},     // on it: the base stays at 10
        {10.375f, true},    // past 10.25: the base moves there
        {10.4375f, false},  // before 10.5
        {10.5f, true},      // on the grid again
    };
    FrameTimer t;
    for (const auto& p : passes) {
        EXPECT_EQ(t.frameDue(p.now, 0.25f), p.drawn) << p.now;
    }
}

TEST(FrameTimer, NoLimitAndDegenerateLimitsNeverHang)
{
    // Zero or negative means no limit; a period below the clock's
    // resolution must not spin forever.
    for (float period : {0.0f, -0.04f, -1e30f}) {
        FrameTimer t;
        EXPECT_TRUE(t.frameDue(5.0f, period)) << period;
        EXPECT_TRUE(t.frameDue(5.0f, period)) << period;
    }
    FrameTimer tiny;
    tiny.frameDue(1000.0f, 1e-9f);
    EXPECT_TRUE(tiny.frameDue(2000.0f, 1e-9f));
}

TEST(FrameTimer, SettingsPolledStrictlyAfterEachHalfSecond)
{
    FrameTimer t;
    EXPECT_FALSE(t.settingsDue(1.0f));
    EXPECT_FALSE(t.settingsDue(1.5f));  // exactly due: not yet
    EXPECT_TRUE(t.settingsDue(1.51f));
    EXPECT_FALSE(t.settingsDue(1.9f));
    EXPECT_TRUE(t.settingsDue(2.2f));
}
