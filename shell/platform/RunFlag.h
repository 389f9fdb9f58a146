#pragma once

// Whether the program goes on running: true at program load; the window's
// close request and the quick-exit key clear it (Input), and so do the
// game's own ways out, which use it under a name of the game's. The main
// loop runs while it is true.
struct RunFlag
{
    static bool running;
};

inline bool RunFlag::running = true;
