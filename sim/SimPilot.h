#pragma once

#include <vector>

// A scripted pilot for the campaign simulation. Once per pass of the main
// loop it looks at the battle and holds or lets go of the keys a player
// would, through the named actions ("MotionLeft", "MotionRight",
// "PrimaryFire"); the ship, its weapons and every hit are the game's own.
//
// NewPlayer flies under the nearest enemy and keeps the primary fire held.
// Skilled does the same but first steps aside from what would hit it soon:
// aimed bullets, swarms and enemies diving at the ship.
class SimPilot
{
public:
    enum Kind
    {
        NewPlayer = 0,
        Skilled = 1,
    };

    explicit SimPilot(Kind kind);

    // One pass in the battle; does nothing while the ship is dead.
    void fly();
    // Lets go of every key held (between battles).
    void releaseKeys();
    // A press and release of a key bound to the action.
    static void tap(const char* action);

    static const char* name(Kind kind);

    Kind kind;

private:
    struct Threat
    {
        float x, y, vx, vy;  // position, motion per logic step
        float reach;         // distance at which it touches the ship
    };

    void hold(const char* action, bool& held, bool down);
    void collectThreats(float shipRadius);
    // How much would hit a ship flying from shipX towards goalX, sooner
    // hits weighing more.
    float dangerOf(float shipX, float shipY, float goalX) const;

    std::vector<Threat> threats;
    bool left = false;
    bool right = false;
    bool firing = false;
};
