#pragma once

#include <functional>

// Length of one logic step of both logic clocks: 1/30 s.
const float LOGIC_STEP = 1.0f / 30.0f;

// The fixed-step arithmetic of the main loop's two logic clocks (real time
// and the game clock). A long stall costs at most MAX_STEPS steps per call;
// the time not yet stepped stays as backlog for the next call.
class LogicClock
{
public:
    static constexpr int MAX_STEPS = 11;

    // Runs step() while clock() - start is strictly greater than LOGIC_STEP,
    // advancing start by LOGIC_STEP each time and reading the clock again
    // after every step; stops after MAX_STEPS. Returns the number of steps;
    // now receives the last reading of the clock.
    static int advance(float& start, const std::function<float()>& clock,
                       const std::function<void()>& step, float& now);

    // Elapsed part of the current step; clamped to 1 after two or more steps.
    static float fraction(int steps, float now, float start);

    // The "minimizeCPU" sleep in ms: after at most one step, 80 % of the time
    // left to the next step, truncated; 0 after two or more steps.
    static int idleSleep(int steps, float now, float start);
};
