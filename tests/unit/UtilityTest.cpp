/*
 * Tests the host's byte order, the WPP meter and FPS text. WPP counts updates and, once more than
 * its period has passed since `lastTime`, sets `rate` to count over elapsed time and restarts the
 * count. FPS formats its meter's rate with one decimal.
 */
#include "foundation/Endian.h"
#include "foundation/FPS.h"
#include "foundation/WPP.h"

#include <gtest/gtest.h>

TEST(Endian, LittleOnThisHost)
{
    EXPECT_TRUE(isLittleEndian());
    EXPECT_TRUE(isLittleEndian());
}

TEST(WPP, RateChangesOncePerPeriod)
{
    // Period of 1 second; all 30 updates come before 1.0, so `rate` stays 0.
    WPP meter(1.0f);
    for (int i = 0; i < 30; i++) {
        meter.Update(0.2f + 0.5f * static_cast<float>(i) / 29.0f);
    }
    EXPECT_EQ(meter.rate, 0.0f);
    EXPECT_EQ(meter.count, 30);
    meter.Update(1.0f);  // exactly one period: not yet
    EXPECT_EQ(meter.rate, 0.0f);
    meter.Update(1.25f);
    // 30 updates, then the ones at 1.0 and 1.25, give 32 counts over 1.25 seconds, so `rate` is
    // 25.6. An update at exactly one period does not fire.
    EXPECT_FLOAT_EQ(meter.rate, 32.0f / 1.25f);
    EXPECT_EQ(meter.count, 0);
    EXPECT_EQ(meter.lastTime, 1.25f);
}

TEST(FPS, FormatsRate)
{
    EXPECT_EQ(FPS::GetFPSString(), "0.0");
    // `_wpp` is shared static state, so its rate is saved and put back afterwards.
    float old = FPS::_wpp.rate;
    FPS::_wpp.rate = 59.8f;
    EXPECT_EQ(FPS::GetFPSString(), "59.8");
    FPS::_wpp.rate = 1234.56f;
    EXPECT_EQ(FPS::GetFPSString(), "1234.6");
    FPS::_wpp.rate = old;
}
