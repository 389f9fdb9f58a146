#include "shell/platform/FrameTimer.h"

bool FrameTimer::settingsDue(float now)
{
    if (!polled) {
        polled = true;
        nextTime = now + 0.5f;
    }
    if (now > nextTime) {
        nextTime = now + 0.5f;
        return true;
    }
    return false;
}

bool FrameTimer::frameDue(float now, float minFrameTime)
{
    if (!(minFrameTime > 0.0f)) {
        return true;
    }
    if (!gridStarted) {
        // The grid starts at the first frame, which is drawn at once.
        gridStarted = true;
        sTime = now;
        return true;
    }
    if (now - sTime < minFrameTime) {
        return false;
    }
    // Move the grid up to now. A period below the float resolution of the
    // time base would never get there: the grid then restarts at now.
    int guard = 0;
    while (now - sTime > minFrameTime) {
        float next = sTime + minFrameTime;
        if (next == sTime || ++guard > 100000) {
            sTime = now;
            break;
        }
        sTime = next;
    }
    return true;
}
