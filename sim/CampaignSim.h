#pragma once

#include <string>
#include <vector>

#include "sim/BattleRecord.h"
#include "sim/SimPilot.h"

// A campaign played headless by a scripted pilot: the game object, the
// ship, the stage manager and the particle groups of the real game on a
// clock of its own, one pass of the main loop after the other (in-game
// logic, real-time logic, then the pilot at the keys), without drawing or
// sound.
//
// The route: the first battle at XEN is fought to the docking; then, from
// every station, the ship launches with a jump target picked, presses
// hyperspace at once (a jump battle) and fights the battle it arrives in
// to the docking. Each target is the unvisited planet in range nearest to
// TORRES. From the launch numbered smuggleFrom on, the hold carries
// Narcotics and the pilot refuses to surrender them, so each side's fleet
// hunts it from its first check there on. A run that loses its ship goes
// on as a reloaded game would: the next battle starts with a whole ship.
//
// Process-wide: prepare() replaces the program's real time for the rest of
// the process and brings the game's objects up; every play() starts a new
// run of them (ProcessState::reset), as a new process would.
class CampaignSim
{
public:
    struct Options
    {
        int battles = 12;
        int smuggleFrom = 10;  // battle number; 0 never
        float maxBattleSeconds = 900.0f;
        // A planet's name: the campaign ends once the ship has docked there.
        std::string endAt;
    };

    // Brings the game's objects up on the data directory; false when the
    // ship's model could not be read.
    static bool prepare(const std::string& dataDir);
    // One campaign in a new run; seed n starts the shared generator
    // n * SEED_STRIDE draws after its state at program load.
    static std::vector<BattleRecord> play(int seed, SimPilot::Kind pilot, const Options& options);

    static const int SEED_STRIDE = 7919;
};
