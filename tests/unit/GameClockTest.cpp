#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "shell/GameState.h"
#include "shell/platform/LogicClock.h"
#include "shell/platform/Stopwatch.h"
#include "support/FakeTime.h"

TEST(Stopwatch, PauseFreezesAndResumeContinuesFromFrozenValue)
{
    FakeTime clock(50.0f);
    Stopwatch w;
    w.reset();
    FakeTime::advance(2.0f);
    EXPECT_FLOAT_EQ(w.time(), 2.0f);

    w.pause();
    FakeTime::advance(5.0f);
    EXPECT_FLOAT_EQ(w.time(), 2.0f);
    EXPECT_FLOAT_EQ(w.time(), 2.0f);
    w.pause();  // pausing a paused clock changes nothing
    FakeTime::advance(1.0f);
    EXPECT_FLOAT_EQ(w.time(), 2.0f);

    w.resume();
    EXPECT_FLOAT_EQ(w.time(), 2.0f);
    FakeTime::advance(1.0f);
    w.resume();  // resuming a running clock changes nothing
    EXPECT_FLOAT_EQ(w.time(), 3.0f);

    w.pause();
    w.reset();  // reset runs from 0 even when paused
    EXPECT_FALSE(w.paused);
    EXPECT_FLOAT_EQ(w.time(), 0.0f);
}

// Runs one pass of the step loop on the fake clock and counts the steps.
static int pass(float& start, float* now = nullptr)
{
    float last = 0.0f;
    int counted = 0;
    int steps = LogicClock::advance(
        start, [] { return FakeTime::now(); }, [&counted] { counted++; }, last);
    EXPECT_EQ(steps, counted);
    if (now) {
        *now = last;
    }
    return steps;
}

TEST(LogicClock, StepsOnlyWhenStrictlyMoreThanOneStepElapsed)
{
    FakeTime clock(0.0f);
    struct Case
    {
        float elapsed;
        int steps;
    };
    const Case cases[] = {
        {0.0f, 0},
        {LOGIC_STEP, 0},  // exactly one step: not yet
        {std::nextafter(LOGIC_STEP, 1.0f), 1},
        {2.5f * LOGIC_STEP, 2},
        {0.2f, 5},
    };
    for (const Case& c : cases) {
        float start = 0.0f;
        FakeTime::set(c.elapsed);
        EXPECT_EQ(pass(start), c.steps) << "elapsed " << c.elapsed;
        EXPECT_NEAR(start, c.steps * LOGIC_STEP, 1e-6f);
    }
}

TEST(LogicClock, LongStallIsCappedAndBacklogCarriedOver)
{
    FakeTime clock(10.0f);
    float start = 9.0f;  // a pass one second late
    float now = 0.0f;
    std::vector<int> passes;
    for (int i = 0; i < 6; i++) {
        passes.push_back(pass(start, &now));
        if (i == 0) {
            EXPECT_FLOAT_EQ(LogicClock::fraction(passes[0], now, start), 1.0f);
        }
    }
    EXPECT_EQ(passes[0], LogicClock::MAX_STEPS);
    EXPECT_EQ(passes[1], LogicClock::MAX_STEPS);
    int total = 0;
    for (int p : passes) {
        EXPECT_LE(p, LogicClock::MAX_STEPS);
        total += p;
    }
    // One second is 30 steps (29 when float rounding leaves the last one at
    // exactly one step); once worked off nothing more runs.
    EXPECT_GE(total, 29);
    EXPECT_LE(total, 30);
    EXPECT_EQ(passes[5], 0);
    EXPECT_LE(now - start, LOGIC_STEP);
}

TEST(LogicClock, ClockIsReadAgainAfterEveryStep)
{
    FakeTime clock(0.0f);
    float start = 0.0f;
    float now = 0.0f;
    FakeTime::set(1.5f * LOGIC_STEP);
    // Every step takes a whole step's time: the loop keeps up to the cap.
    int steps = LogicClock::advance(
        start, [] { return FakeTime::now(); }, [] { FakeTime::advance(LOGIC_STEP); }, now);
    EXPECT_EQ(steps, LogicClock::MAX_STEPS);
    EXPECT_FLOAT_EQ(now, FakeTime::now());
}

TEST(LogicClock, FractionAndIdleSleep)
{
    struct Case
    {
        int steps;
        float elapsed;
        float fraction;
        int sleepMs;
    };
    const Case cases[] = {
        {0, 0.0f, 0.0f, 26},  // 80 % of 33.3 ms, truncated
        {0, 0.5f * LOGIC_STEP, 0.5f, 13},
        {1, LOGIC_STEP, 1.0f, 0},
        {2, 0.5f * LOGIC_STEP, 0.5f, 0},   // caught up: no sleep
        {11, 3.0f * LOGIC_STEP, 1.0f, 0},  // backlog left: clamped
        {1, -1.0f, -30.0f, 26},            // clock reset below start: one step's sleep at most
    };
    for (const Case& c : cases) {
        float start = 2.0f;
        float now = start + c.elapsed;
        EXPECT_NEAR(LogicClock::fraction(c.steps, now, start), c.fraction, 1e-4f)
            << c.steps << " steps, elapsed " << c.elapsed;
        EXPECT_EQ(LogicClock::idleSleep(c.steps, now, start), c.sleepMs)
            << c.steps << " steps, elapsed " << c.elapsed;
    }
}
