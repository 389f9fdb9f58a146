#include "shell/ActionCallbacks.h"

#include "foundation/Trace.h"
#include "shell/Trigger.h"

// The ship (its weapons, bombs, rockets, movement and messages), the menu
// manager and the hyperspace rules arrive with the action engine, the menus
// and the campaign; the calls into them go where the comments say.

WeaponFireAction::WeaponFireAction(const std::string& name, int weaponIndex_)
    : Callback(name), weaponIndex(weaponIndex_)
{
}

void WeaponFireAction::performAction(Trigger&, bool)
{
    // battle: Hero::weaponFire(isDown, weaponIndex)
}

void MegaBombFireAction::performAction(Trigger&, bool)
{
    // press, battle, ship alive: Hero::fireMegaBomb()
}

void RocketFireAction::performAction(Trigger&, bool)
{
    // press, battle, ship alive: Hero::fireRocket()
}

void SnapshotAction::performAction(Trigger&, bool)
{
    // press: Video::takeSnapshot()
}

void MotionAction::performAction(Trigger&, bool)
{
    // battle: Hero::move(t.fx, t.fy)
}

void MotionRightAction::performAction(Trigger&, bool)
{
    // battle: Hero::move(Direction::Right, isDown)
}

void MotionLeftAction::performAction(Trigger&, bool)
{
    // battle: Hero::move(Direction::Left, isDown)
}

void MotionUpAction::performAction(Trigger&, bool)
{
    // battle: Hero::move(Direction::Up, isDown)
}

void MotionDownAction::performAction(Trigger&, bool)
{
    // battle: Hero::move(Direction::Down, isDown)
}

void PauseGame::performAction(Trigger&, bool)
{
}

void ConfirmAction::performAction(Trigger&, bool isDown)
{
    if (isDown) {
        Trace::Log(LOG_INFO) << "Yes Sir!" << std::endl;
    }
}

void EscapeAction::performAction(Trigger&, bool)
{
}

void QuibbetBoard::performAction(Trigger&, bool)
{
}

void HyperSpaceJump::performAction(Trigger&, bool)
{
}
