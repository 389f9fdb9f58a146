#pragma once

#include <cstdint>

struct Trigger;

// The pointer of the screens that show one (the main menu, the message box
// and the station): operations on a position each screen keeps in its own
// fields, in the 1000 by 750 overlay's units.
class ScreenPointer
{
public:
    static constexpr float RIGHT = 1000.0f;
    static constexpr float TOP = 750.0f;
    // Overlay units per unit of relative motion.
    static constexpr float SPEED = 10.0f;

    // Moves (x, y) by a motion trigger's fx and fy, kept inside
    // [0, RIGHT] x [0, TOP].
    static void follow(const Trigger& t, float& x, float& y);
    // Whether t is the snapshot key.
    static bool snapshotKey(const Trigger& t);
    // Takes a snapshot on the snapshot key; true when t was that key.
    static bool snapshot(const Trigger& t);
    // The pointer sprite (entry index of the icon sheet) at half size.
    static void draw(uint32_t index, float x, float y);
};
