#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "galaxy/Cargo.h"
#include "galaxy/Map.h"
#include "shell/ContextEnum.h"

class Planet;

// The game object: the campaign's state and the current context. It brings
// every manager up in a fixed order, runs the main loop with its two
// fixed-step logic clocks (real time, and the pausable game clock that runs
// only in the battle), and its destructor shuts the program down.
//
// Singleton<Game>: created by the entry function before init(), deleted by
// it after run() returns or init() failed.
class Game
{
public:
    Game();
    ~Game();

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Brings the managers up in order; false at the first failure (nothing
    // is undone, the destructor cleans up).
    bool init();
    // The main loop; returns once GameState::isAlive is false.
    void run();

    // The two fixed-step logic updates of a pass: real-time logic (starfield,
    // menus, station screens, message boxes) and, in the battle only, the
    // in-game logic on the game clock.
    void updateOtherLogic();
    void updateInGameLogic();

    // Clears the battlefield for a new orbit battle.
    void reset();
    // Launches an orbit battle at the current planet.
    void startNewGame();
    // A new campaign at the home planet, opening the station screens.
    void startNewCampaign();
    // The pilot's reputation word for the kill count ("" below 0).
    std::string getReputation(bool upper) const;

    ContextEnum getContext() const { return context; }
    // Switches the context: game clock paused or resumed, input interceptor
    // of the new context; nothing happens when next is the current one.
    void switchContext(ContextEnum next);
    void setPreviousContext(ContextEnum previous) { lastContext = previous; }
    // Back to lastContext, unless that is ContextNone.
    void previousContext();

    // True when the battle stands still: 10 s after a hyperspace jump began
    // (now is the game clock's time).
    bool battleFrozen(float now) const;

    Map map;                // the galaxy, owning its planets
    Planet* currentPlanet;  // where the player is; points into map
    Cargo cargo;            // the player's hold
    int32_t money;
    int32_t rebelStatus;   // 0 Clean, 1 Fugitive, 2 Terrorist
    int32_t empireStatus;  // 0 Clean, 1 Fugitive
    int32_t kills;
    bool docked;
    int32_t campaignStage;
    std::vector<std::string> questTargets;
    float stageClearedTime;     // game-clock time the last wave was cleared, 0 = none
    float hyperspaceStartTime;  // game-clock time a jump began, 0 = none
    ContextEnum context;
    ContextEnum lastContext;
};
