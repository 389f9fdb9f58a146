#pragma once

#include <string>

// What one battle of a simulated campaign did to the ship.
struct BattleRecord
{
    enum Kind
    {
        Launch = 'L',   // launched from the station, fought to the docking
        Jump = 'J',     // launched and jumped away as soon as it could
        Arrival = 'A',  // arrived by hyperspace, fought to the docking
    };

    int index = 0;  // 1 for the campaign's first battle
    Kind kind = Launch;
    std::string planet;
    int skill = 0;                                        // difficulty at the start
    int alienWaves = 0, empireWaves = 0, rebelWaves = 0;  // the battle's totals
    int wavesPlayed = 0;                                  // waves begun before it ended
    bool survived = false;
    bool timedOut = false;  // still fighting when the time ran out
    bool bossMet = false;
    int shieldLost = 0;  // shield and hull energy taken by hits (pickups not set off)
    int hullLost = 0;
    int kills = 0;
    float seconds = 0.0f;  // game-clock time
};
