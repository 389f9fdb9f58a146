#pragma once

// The program's entry function, called once SDL has been initialised with
// no parachute. Decides the order in which the process-wide objects come
// into being and go away. Returns -1 when no game data is found, 1 when the
// game's start-up stopped at a failure (after the full shut-down), else 0.
int SDL_main(int argc, char* argv[]);
