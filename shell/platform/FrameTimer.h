#pragma once

// The frame's two timers: the half-second poll of the display settings and
// the frame-rate limit, which lets frames fall on a fixed grid of
// minFrameTime seconds that starts at the first frame.
class FrameTimer
{
public:
    // True when now is strictly later than the poll time, which then becomes
    // now + 0.5; the first poll is due 0.5 s after the first call.
    bool settingsDue(float now);
    // True when a frame may be drawn at now; minFrameTime <= 0 means no limit.
    bool frameDue(float now, float minFrameTime);

private:
    bool polled = false;
    float nextTime = 0.0f;
    bool gridStarted = false;
    float sTime = 0.0f;  // time base of the grid
};
