#include "shell/platform/LogicClock.h"

int LogicClock::advance(float& start, const std::function<float()>& clock,
                        const std::function<void()>& step, float& now)
{
    int steps = 0;
    now = clock();
    while (now - start > LOGIC_STEP) {
        step();
        steps++;
        start += LOGIC_STEP;
        now = clock();
        if (steps >= MAX_STEPS) {
            break;
        }
    }
    return steps;
}

float LogicClock::fraction(int steps, float now, float start)
{
    float f = (now - start) / LOGIC_STEP;
    if (steps >= 2 && f > 1.0f) {
        f = 1.0f;
    }
    return f;
}

int LogicClock::idleSleep(int steps, float now, float start)
{
    if (steps >= 2) {
        return 0;
    }
    int ms = static_cast<int>((LOGIC_STEP - (now - start)) * 800.0f);
    // Kept within one step's sleep, so a clock reset under the loop (start
    // later than now) never means a long nap.
    int most = static_cast<int>(LOGIC_STEP * 800.0f);
    if (ms < 0) {
        return 0;
    }
    return ms > most ? most : ms;
}
