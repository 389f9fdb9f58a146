#pragma once

// Captures the pointer and keyboard for the game's window (SDL's input
// grab) without waiting for ever: SDL itself waits as long as another
// program holds the pointer. The X server is asked first, for a bounded
// time; a quit request (a signal, the window's close) ends the wait.
class PointerGrab
{
public:
    // True when the input is captured. False, with a WARNING, when the
    // pointer stayed taken for `seconds`, or when a quit request arrives
    // while it waits (it stays in SDL's queue for the input layer).
    static bool take(float seconds);
    // Hides the cursor and takes the input for `timeout`: how the game
    // holds the pointer.
    static bool hold();
    // Shows the cursor and lets the pointer and keyboard go: the
    // counterpart of hold.
    static void release();

    // How long the display waits for the grab at start-up and after a mode
    // change; tests shorten it.
    static float timeout;
};
