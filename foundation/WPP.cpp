/*
 * Periods are measured from time 0, where lastTime starts.
 */
#include "foundation/WPP.h"

#include <SDL.h>

WPP::WPP(float period_) : rate(0.0f), period(period_), lastTime(0.0f), count(0) {}

void WPP::Update()
{
    Update(static_cast<float>(SDL_GetTicks()) / 1000.0f);
}

void WPP::Update(float now)
{
    count++;
    float elapsed = now - lastTime;
    // With period 1, events at 0.5 and 1.2 give rate 2/1.2.
    if (elapsed > period) {
        rate = static_cast<float>(count) / elapsed;
        lastTime = now;
        count = 0;
    }
}
