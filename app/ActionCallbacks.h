#pragma once

#include <string>

#include "shell/platform/Callback.h"

// The named actions that keys, mouse buttons and the mouse motion can be
// bound to. "Battle" below means the orbit-battle context; actions whose
// conditions do not hold do nothing.

// Fires the ship's weapon of one slot on press and stops on release.
class WeaponFireAction : public Callback
{
public:
    WeaponFireAction(const std::string& name, int weaponIndex);
    void performAction(Trigger& t, bool isDown) override;

    int weaponIndex;  // ship's weapon slot: 0, 1 or 2
};

class MegaBombFireAction : public Callback
{
public:
    explicit MegaBombFireAction(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

class RocketFireAction : public Callback
{
public:
    explicit RocketFireAction(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

// Writes a snapshot of the window on press.
class SnapshotAction : public Callback
{
public:
    explicit SnapshotAction(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

// The smoothed mouse motion moves the ship.
class MotionAction : public Callback
{
public:
    explicit MotionAction(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

// Key motion: the ship moves while the key is held.
class MotionRightAction : public Callback
{
public:
    explicit MotionRightAction(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

class MotionLeftAction : public Callback
{
public:
    explicit MotionLeftAction(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

class MotionUpAction : public Callback
{
public:
    explicit MotionUpAction(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

class MotionDownAction : public Callback
{
public:
    explicit MotionDownAction(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

// Toggles between the battle and the pause.
class PauseGame : public Callback
{
public:
    explicit PauseGame(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

class ConfirmAction : public Callback
{
public:
    explicit ConfirmAction(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

// Leaves the battle for the station, or, after the ship died, for the
// top level of the main menu.
class EscapeAction : public Callback
{
public:
    explicit EscapeAction(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

// Shows or hides the heads-up display's board.
class QuibbetBoard : public Callback
{
public:
    explicit QuibbetBoard(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

// Starts the hyperspace countdown when a jump is possible, else shows why
// not at the ship.
class HyperSpaceJump : public Callback
{
public:
    explicit HyperSpaceJump(const std::string& name) : Callback(name) {}
    void performAction(Trigger& t, bool isDown) override;
};

// Creates every action of the game's table (app/GameActionTable.h) in the
// table's order; each registers itself with the input object.
void createGameActions();
// Gives the input layer the game's actions (createGameActions), the one
// an unknown name falls back to ("TertiaryFire") and the default keys;
// every start-up calls it before Input::preinit.
void useGameActions();
