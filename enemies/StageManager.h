#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "enemies/EnemyWaves.h"

class TiXmlDocument;
class TiXmlNode;

// Runs an orbit battle as a sequence of waves. At start-up it finds the
// level packs among the resources; every battle re-reads the first one and
// asks EnemyWaves how many waves of each kind the planet sends. Whenever no
// enemy is left the next wave activates one level of the pack, whose
// elements become enemies; when no wave is left, more than 7 s of game time
// later the ship docks at the planet's station.
//
// A level is a child node of the pack's "LevelPack" element, counted by
// position from 0 with every kind of node counting (a comment takes a place).
//
// Singleton<StageManager>: created by Game::init, deleted by ~Game with the
// loaded pack.
class StageManager
{
public:
    StageManager();
    ~StageManager();

    StageManager(const StageManager&) = delete;
    StageManager& operator=(const StageManager&) = delete;

    // Finds the level packs; always true.
    bool init();
    bool findLevelPacks();
    // Prepares a new battle and starts its first wave.
    void reset();
    // Once per in-game logic step, before the particle groups.
    void update();

    bool loadNextLevelPack();
    // The next wave's level; false when no wave is left.
    bool selectLevel();
    // Turns the current level's elements into enemies; false without one.
    bool activateLevel();

    void getCounts(int32_t& alien, int32_t& empire, int32_t& rebel)
    {
        waves.getCounts(alien, empire, rebel);
    }
    void rebelsAreNext() { waves.rebelsNext = true; }
    void empireIsNext() { waves.empireNext = true; }

    // The name is a level pack: its first "Pack.xml" ends it.
    static bool isLevelPackName(const std::string& name);
    // Docking: what follows more than 7 s after the last wave was cleared.
    void dock();

    TiXmlDocument* levelPackDoc;  // owned; null until the first battle
    TiXmlNode* currentLevel;      // in levelPackDoc; null when none
    float levelStartTime;         // game-clock time of the last activation
    std::string waveText;
    std::list<std::string> levelPacks;
    std::list<std::string>::iterator currentPack;
    EnemyWaves waves;

    // Station arrivals since the difficulty last rose; for the whole run.
    static int32_t counter;
};
