#pragma once

#include <cstdint>

#include "shell/platform/Stopwatch.h"

// Length of one logic step of both logic clocks: 1/30 s.
const float LOGIC_STEP = 1.0f / 30.0f;

// The shared game-state globals. All are set at program load and live for
// the whole run; none is ever cleared except as noted.
class GameState
{
public:
    static bool isAlive;            // main loop runs while true; cleared to quit
    static bool isDeveloper;        // keyword "developer", set at start-up
    static float startOfStep;       // real time of the last real-time logic step
    static float frameFractionOther;  // elapsed part of the current real-time step
    static float startOfGameStep;   // game-clock time of the last in-game step
    static float frameFraction;     // elapsed part of the current in-game step
    static float horsePower;        // machine-power setting, keyword "horsePower"
    static int32_t numObjects;      // enemies alive in the current wave
    static int32_t enemyBulletCount;  // enemy bullets alive
    static int32_t enemyAttackCount;  // enemies on an attack or retreat path
    static int32_t skill;           // current difficulty level
    static Stopwatch stopwatch;     // the game clock; runs only in the battle
};
