/*
 * Carries out the bound actions. Each performAction tests its own conditions, such as a press
 * rather than a release, the orbit battle being the current context or the ship being alive, then
 * calls the ship, the display or the game object. createGameActions builds every action from the
 * game's action table. useGameActions gives the input layer that builder, the fallback name, and
 * the default key table with its size.
 */
#include "app/ActionCallbacks.h"

#include <iterator>

#include "action/Hero.h"
#include "app/GameActionTable.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "menus/MenuManager.h"
#include "shell/ContextEnum.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/Video.h"
#include "shell/platform/CallbackManager.h"
#include "shell/platform/Input.h"
#include "shell/platform/Trigger.h"

// A "bind" line or a menu item naming no action gets this one.
static const char FALLBACK_ACTION[] = "TertiaryFire";

void createGameActions()
{
    // The order of creation shows in the log.
    for (const GameAction& action : GameActionTable::rows) {
        action.make(action.name);
    }
}

void useGameActions()
{
    CallbackManager::useActions(createGameActions, FALLBACK_ACTION);
    Input::useDefaultKeys(GameActionTable::defaultKeys, std::size(GameActionTable::defaultKeys));
}

static bool inBattle()
{
    // existing() gives null while no game object has been made, so an early action finds no battle
    // instead of creating the game.
    Game* game = Singleton<Game>::existing();
    return game != nullptr && game->getContext() == ContextInGame;
}

static Hero* hero()
{
    return Singleton<Hero>::instance();
}

WeaponFireAction::WeaponFireAction(const std::string& name, int weaponIndex_)
    : Callback(name), weaponIndex(weaponIndex_)
{
}

void WeaponFireAction::performAction(Trigger&, bool isDown)
{
    if (inBattle()) {
        // Both press and release are passed on, so one binding starts the slot's fire and stops
        // it.
        hero()->weaponFire(isDown, weaponIndex);
    }
}

void MegaBombFireAction::performAction(Trigger&, bool isDown)
{
    // A release does nothing, so each press asks for one bomb at most.
    if (isDown && inBattle() && hero()->alive) {
        hero()->fireMegaBomb();
    }
}

void RocketFireAction::performAction(Trigger&, bool isDown)
{
    if (isDown && inBattle() && hero()->alive) {
        hero()->fireRocket();
    }
}

void SnapshotAction::performAction(Trigger&, bool isDown)
{
    if (isDown) {
        Singleton<Video>::instance()->takeSnapshot();
    }
}

void MotionAction::performAction(Trigger& t, bool)
{
    if (inBattle()) {
        // The button state is ignored; only the trigger's fx and fy matter.
        hero()->move(t.fx, t.fy);
    }
}

void MotionRightAction::performAction(Trigger&, bool isDown)
{
    if (inBattle()) {
        hero()->move(Direction::Right, isDown);
    }
}

void MotionLeftAction::performAction(Trigger&, bool isDown)
{
    if (inBattle()) {
        hero()->move(Direction::Left, isDown);
    }
}

void MotionUpAction::performAction(Trigger&, bool isDown)
{
    if (inBattle()) {
        hero()->move(Direction::Up, isDown);
    }
}

void MotionDownAction::performAction(Trigger&, bool isDown)
{
    if (inBattle()) {
        hero()->move(Direction::Down, isDown);
    }
}

void PauseGame::performAction(Trigger&, bool isDown)
{
    if (!isDown) {
        return;
    }
    Game* game = Singleton<Game>::instance();
    // Any context other than the pause, menus included, switches to the pause on a press.
    if (game->getContext() == ContextPaused) {
        game->switchContext(ContextInGame);
    } else {
        // The switch gives the pointer back for the pause.
        game->switchContext(ContextPaused);
    }
}

void ConfirmAction::performAction(Trigger&, bool isDown)
{
    if (isDown) {
        Trace::Log(LOG_INFO) << "Yes Sir!" << std::endl;
    }
}

void EscapeAction::performAction(Trigger&, bool isDown)
{
    if (!isDown) {
        return;
    }
    Game* game = Singleton<Game>::instance();
    if (hero()->alive) {
        game->switchContext(ContextPlanet);
        return;
    }
    MenuManager* menu = Singleton<MenuManager>::instance();
    // Leaves menu levels until exitMenu reports none left, so the main menu opens at its top.
    while (menu->exitMenu(false)) {
    }
    game->switchContext(ContextMenu);
}

void QuibbetBoard::performAction(Trigger&, bool isDown)
{
    if (isDown) {
        Video* video = Singleton<Video>::instance();
        video->boardVisible = !video->boardVisible;
    }
}

void HyperSpaceJump::performAction(Trigger&, bool isDown)
{
    if (!isDown || !inBattle() || !hero()->alive) {
        return;
    }
    // Pressed again during a countdown, a jump still allowed starts anew.
    Game* game = Singleton<Game>::instance();
    std::string answer = game->getHyperspaceAvailable();
    if (answer == "OK") {
        // The start is stamped with the game clock, which stops whenever the context leaves the
        // battle.
        game->startJump(GameState::stopwatch.time());
    } else {
        hero()->popMessage(answer.c_str(), 1.0f, 0.0f, 0.0f);
    }
}
