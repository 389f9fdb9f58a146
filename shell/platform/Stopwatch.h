#pragma once

#include "shell/platform/RealTime.h"

// A clock that can be paused: reads 0 at startTime and stands while paused.
// Every operation reads real time when it needs it.
struct Stopwatch
{
    bool paused = false;
    float startTime = RealTime::now();  // real time at which the clock read 0
    float pausedTime = 0.0f;            // the reading frozen while paused

    void reset()
    {
        paused = false;
        startTime = RealTime::now();
    }

    void pause()
    {
        if (!paused) {
            paused = true;
            pausedTime = RealTime::now() - startTime;
        }
    }

    void resume()
    {
        if (paused) {
            paused = false;
            startTime = RealTime::now() - pausedTime;
        }
    }

    // Seconds on the clock.
    float time() const { return paused ? pausedTime : RealTime::now() - startTime; }
};
