#pragma once

#include <string>

#include <gtest/gtest.h>

#include "support/RandomScript.h"
#include "support/TempDir.h"

class BaseEnemy;
class Game;
class ParticleGroup;

// A test in a temporary working directory with the game's particle groups
// (ParticleWorld), flight paths written there, a fresh path cache, the
// score at 0, the enemy counters at 0, the game clock at 0, the difficulty
// at NORMAL and every random draw 0 until a test scripts others; the
// process is reset afterwards (ProcessState::reset).
//
// Paths (file units; loaded at 0.15 from the origin): "t/entry" two
// segments straight down to (0, -18); "t/idle" a loop back to the origin;
// "t/down" and "t/up" one segment 75 down and up; "t/still" one segment
// without length or direction.
//
// The game object (for its kill count) is made on first use.
class EnemyWorld : public ::testing::Test
{
protected:
    EnemyWorld();
    ~EnemyWorld() override;

    Game& game();

    TempDir dir{true};
    RandomScript random;

    // Spawn point (10, 40, 0), home (20, 30, 0), entry "t/entry", idle
    // "t/idle", then more.
    static std::string standardChildren(const std::string& more = "",
                                        const std::string& model = "E1");
    // An enemy element with these attributes and children, given to the
    // factory; the enemy it made (the newest particle of "Enemies"), or null.
    BaseEnemy* make(const std::string& attributes,
                    const std::string& children = standardChildren());

public:
    // One logic step at game-clock time t: the enemies' group only.
    static void stepEnemies(float t);
    static ParticleGroup* group(const char* name);
    static int alive(const char* name);
};
