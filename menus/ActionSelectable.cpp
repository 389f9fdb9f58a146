#include "menus/ActionSelectable.h"

#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "menus/MenuManager.h"
#include "shell/Audio.h"
#include "shell/ContextEnum.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/Input.h"

// The saved-game slot browser and the message boxes (MessageBoxManager)
// and the station screens (PlanetManager) come with their own pieces; their
// calls go where the comments say.

static Game* game()
{
    return Singleton<Game>::instance();
}

static void newCampaign()
{
    game()->startNewCampaign();
}

static void newGame()
{
    Game* g = game();
    if (!g->docked) {
        g->switchContext(ContextInGame);  // back into the battle
        return;
    }
    // With illegal goods aboard the illegal-trading box opens instead.
    if (g->illegalTradeCheck()) {
        g->startNewGame();
    }
}

static void resetKeys()
{
    Singleton<Input>::instance()->defaultKeys();
}

static void loadGame()
{
    // MessageBoxManager::file(false): the slot browser for loading.
    game()->switchContext(ContextMessageBox);
}

static void saveGame()
{
    // MessageBoxManager::file(true): the slot browser for saving.
}

static void loadGameSlot()
{
    // Game::loadGame(MessageBoxManager::getSlot()) once the slot browser
    // exists; when it fails, the box "LOAD GAME" / "LOADING FAILED" with one
    // button "OK" / "MainMenu".
}

static void saveGameSlot()
{
    // name = MessageBoxManager::getSlotName(), "SAVED GAME" when empty;
    // Game::saveGame(name, MessageBoxManager::getSlot()) once the slot
    // browser exists; then the box "SAVE GAME" with "GAME SAVED
    // SUCCESSFULLY..." or "SAVE FAILED..." and one button "OK" / "PlanetMenu".
}

static void illegalTradeAccept()
{
    game()->illegalTradeDecision(true);
    game()->startNewGame();
}

static void illegalTradeRefuse()
{
    game()->illegalTradeDecision(false);
    game()->startNewGame();
}

static void planetMenu()
{
    game()->switchContext(ContextPlanet);
    game()->setPreviousContext(ContextPlanet);
}

static void ulegAccept()
{
    game()->ulegAccept();
}

static void ulegRefuse()
{
    game()->ulegRefuse();
}

static void quit()
{
    GameState::isAlive = false;
}

static void showMap()
{
    // PlanetManager::setActiveScreen(MapScreen)
}

static void showCargo()
{
    // PlanetManager::setActiveScreen(CargoScreen)
}

static void showQuests()
{
    // PlanetManager::setActiveScreen(QuestScreen)
}

static void mainMenu()
{
    game()->switchContext(ContextMenu);
    MenuManager* menu = Singleton<MenuManager>::instance();
    while (menu->exitMenu(false)) {
    }
}

static void keysSetupDone()
{
    Singleton<MenuManager>::instance()->exitMenu(false);
}

struct MenuAction
{
    const char* name;
    void (*run)();
    bool confirmSound;
};

// Compared case-sensitively, in this order.
static const MenuAction ACTIONS[] = {
    {"NewCampaign", newCampaign, true},
    {"NewGame", newGame, false},
    {"ResetKeys", resetKeys, true},
    {"LoadGame", loadGame, true},
    {"SaveGame", saveGame, true},
    {"LoadGameSlot", loadGameSlot, true},
    {"SaveGameSlot", saveGameSlot, true},
    {"IllegalTradeAccept", illegalTradeAccept, true},
    {"IllegalTradeRefuse", illegalTradeRefuse, true},
    {"PlanetMenu", planetMenu, true},
    {"UlegAccept", ulegAccept, true},
    {"UlegRefuse", ulegRefuse, true},
    {"Quit", quit, true},
    {"ShowMap", showMap, true},
    {"ShowCargo", showCargo, true},
    {"ShowQuests", showQuests, true},
    {"MainMenu", mainMenu, true},
    {"KeysSetupDone", keysSetupDone, true},
};

ActionSelectable::ActionSelectable(const BoundingBox& box, const std::string& action_,
                                   const std::string& text, const std::string& info,
                                   float maxSize)
    : TextSelectable(box, text, info, maxSize), action(action_)
{
}

void ActionSelectable::select()
{
    perform(action);
}

void ActionSelectable::perform(const std::string& action)
{
    Trace::Log(LOG_INFO) << "Selecting: " << action << std::endl;
    bool confirm = true;
    bool known = false;
    for (const MenuAction& row : ACTIONS) {
        if (action == row.name) {
            row.run();
            confirm = row.confirmSound;
            known = true;
            break;
        }
    }
    if (!known) {
        Trace::Log(LOG_ERROR) << "Unknown action" << action << std::endl;
    }
    if (confirm) {
        Singleton<Audio>::instance()->playSample("sounds/confirm.wav");
    }
}
