#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "galaxy/Cargo.h"
#include "galaxy/Map.h"
#include "shell/ContextEnum.h"
#include "shell/TravelTimings.h"

class Planet;

// The game object: the campaign's state and the current context. It brings
// every manager up in a fixed order, runs the main loop with its two
// fixed-step logic clocks (real time, and the pausable game clock that runs
// only in the battle), and its destructor shuts the program down.
//
// This header is what the subsystems read and call; the members that
// assemble and drive the program (start-up, main loop, shut-down, context
// switch, new battles and campaigns) are defined on top of them, in
// app/Game.cpp; the campaign rules in galaxy/Campaign.cpp and the saved
// games in galaxy/SavedGame.cpp.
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

    // Campaign rules (galaxy/Campaign.cpp).
    // At launch from a station: true when the ship may go; false when it
    // carries goods illegal here and the illegal-trading box is open.
    bool illegalTradeCheck();
    // That box's outcome: give the goods up, or become the side's fugitive.
    void illegalTradeDecision(bool surrender);
    // Whether the station must present Uleg's offer first: docked at
    // TORRES with neither "ARMADA" nor "CYROS" among the quest targets.
    bool ulegOfferPending() const;
    // The two outcomes of Uleg's offer.
    void ulegAccept();
    void ulegRefuse();
    // An orbit ended at a quest target: a box instead of the station.
    void reachedSpecialPlanet();
    // "OK", or why no jump can start now.
    std::string getHyperspaceAvailable();
    // The jump itself, 20 s after it began: fuel spent, a new orbit battle
    // at the target.
    void hyperspaceJump();

    // Saved games (galaxy/SavedGame.cpp), slot files "savegame1".."savegame9".
    // Charges 1000 credits; false, with the money back and the slot's old
    // file whole, when the file could not be written completely. Without
    // 1000 credits, or to a slot that exists as anything but a regular
    // file (a device, a FIFO, a folder, or a link to one), nothing is
    // written and nothing charged.
    bool saveGame(std::string const& description, int slot);
    // True when the slot held a whole saved game of values the game can
    // write, which now replaces the campaign; false with the game
    // unchanged otherwise.
    bool loadGame(int slot);

    ContextEnum getContext() const { return context; }
    // Switches the context: game clock paused or resumed, input interceptor
    // of the new context; leaving the battle lets go of the ship's fire
    // buttons and movement keys. Nothing happens when next is the current one.
    void switchContext(ContextEnum next);
    void setPreviousContext(ContextEnum previous) { lastContext = previous; }
    // Back to lastContext, unless that is ContextNone.
    void previousContext();

    // True when the battle stands still: 10 s after a hyperspace jump began
    // (now is the game clock's time).
    bool battleFrozen(float now) const;
    // A hyperspace jump is under way: its countdown or its flight.
    bool jumpUnderWay() const { return TravelTimings::jumpUnderWay(hyperspaceStartTime); }
    // Game-clock seconds since the jump began (now is the game clock's
    // time), 0 without a jump.
    float jumpAge(float now) const { return jumpUnderWay() ? now - hyperspaceStartTime : 0.0f; }
    // Starts the jump's countdown at now (the game clock's time); a jump
    // already under way starts anew.
    void startJump(float now) { hyperspaceStartTime = now; }
    // Ends the jump under way, if any.
    void cancelJump() { hyperspaceStartTime = 0.0f; }

    // The docking countdown runs from the moment the orbit's last wave was
    // cleared (now is the game clock's time).
    bool dockingUnderWay() const { return TravelTimings::dockingUnderWay(stageClearedTime); }
    // Game-clock seconds since the last wave was cleared, 0 without a
    // docking under way.
    float dockingAge(float now) const { return dockingUnderWay() ? now - stageClearedTime : 0.0f; }
    void startDocking(float now) { stageClearedTime = now; }
    // Ends the docking countdown, if any.
    void cancelDocking() { stageClearedTime = 0.0f; }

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
    // Written only by the jump's and the docking's operations above.
    float stageClearedTime;     // game-clock time the last wave was cleared, 0 = none
    float hyperspaceStartTime;  // game-clock time a jump began, 0 = none
    ContextEnum context;
    ContextEnum lastContext;
    // An orbit battle was launched in this run: undocked, CONTINUE goes
    // back to it.
    bool battleLaunched;
};
