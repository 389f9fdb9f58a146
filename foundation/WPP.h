#pragma once

// Counts events and measures how many happen per second, over periods of
// a fixed length.
class WPP
{
public:
    explicit WPP(float period);

    // Counts one event at SDL's current time.
    void Update();
    // Counts one event at `now` seconds. When more than one period has
    // passed since the current period began, the rate becomes the count
    // (this event included) over the time elapsed and a new period begins.
    void Update(float now);

    float rate;
    float period;
    float lastTime;
    int count;
};
