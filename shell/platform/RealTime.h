#pragma once

#include <cstdint>

// Real time for the game's clocks and logic steps: seconds since SDL started
// (SDL_GetTicks() / 1000, as a float), and the main loop's sleep. Tests swap
// the source and the sleep to drive the clocks without waiting.
class RealTime
{
public:
    typedef float (*Source)();
    typedef void (*Sleeper)(uint32_t ms);

    static float now() { return source(); }
    static void sleep(uint32_t ms) { sleeper(ms); }

    // The SDL clock and SDL_Delay.
    static float sdlTime();
    static void sdlSleep(uint32_t ms);

    // Set at program load to sdlTime / sdlSleep; only tests replace them.
    static Source source;
    static Sleeper sleeper;
};
