#pragma once

#include <cstdint>

#include "shell/platform/LogicClock.h"  // LOGIC_STEP
#include "shell/platform/Stopwatch.h"

// The shared game-state globals, with their values at program load in
// GameState.cpp. All live for the whole run; a new run in the same process
// starts from those values again (app/ProcessState.cpp). isAlive is the
// platform's run flag, which the input clears on the window's close request
// and the quick-exit key; the rest belong to the game.
class GameState
{
public:
    static bool& isAlive;             // main loop runs while true; cleared to quit
    static bool isDeveloper;          // keyword "developer", set at start-up
    static float startOfStep;         // real time of the last real-time logic step
    static float frameFractionOther;  // elapsed part of the current real-time step
    static float startOfGameStep;     // game-clock time of the last in-game step
    static float frameFraction;       // elapsed part of the current in-game step
    static float horsePower;          // machine-power setting, keyword "horsePower"
    static int32_t numObjects;        // enemies alive in the current wave
    static int32_t enemyBulletCount;  // enemy bullets alive
    static int32_t enemyAttackCount;  // enemies on an attack or retreat path
    static int32_t skill;             // current difficulty level
    static Stopwatch stopwatch;       // the game clock; runs only in the battle
};
