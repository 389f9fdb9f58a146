/*
 * Binds the real-time source and the sleep to SDL's millisecond tick counter and SDL_Delay.
 */
#include "shell/platform/RealTime.h"

#include <SDL.h>

RealTime::Source RealTime::source = &RealTime::sdlTime;
RealTime::Sleeper RealTime::sleeper = &RealTime::sdlSleep;

float RealTime::sdlTime()
{
    return static_cast<float>(SDL_GetTicks()) / 1000.0f;
}

void RealTime::sdlSleep(uint32_t ms)
{
    SDL_Delay(ms);
}
