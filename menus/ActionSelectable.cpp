/*
 * Turns menu action names into game operations. A table maps each name to a small function that
 * works through the Game, MessageBoxManager, PlanetManager, MenuManager and Input singletons.
 * ActionSelectable::select passes its stored name to perform. perform scans the table, runs the
 * matching entry, logs names it does not know, and plays the confirm sound unless the row turns it
 * off. Message boxes set up here name further actions, such as "UlegAccept", "MainMenu" and
 * "PlanetMenu", for their buttons, so those strings must match names in the table.
 */
#include "menus/ActionSelectable.h"

#include <string>

#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "galaxy/CampaignRules.h"
#include "menus/MenuManager.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "shell/ContextEnum.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/platform/Audio.h"
#include "shell/platform/Input.h"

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
    // Undocked, "NewGame" only returns to the battle context; if no battle was ever launched in
    // this run, it does nothing.
    if (!g->docked) {
        // Back into the battle; before the run's first one there is none.
        if (g->battleLaunched) {
            g->switchContext(ContextInGame);
        }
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

static MessageBoxManager* box()
{
    return Singleton<MessageBoxManager>::instance();
}

static PlanetManager* station()
{
    return Singleton<PlanetManager>::instance();
}

// Uleg's offer, word-wrapped into seven lines of the box.
static const char* const ULEG_TITLE = "ULEG'S OFFER";
// The fuel and credit figures come from the CampaignRules constants, so the text follows any
// change to them.
static std::string ulegText()
{
    return "Uleg, a leader of the rebels, has a job for a pilot who fights the Empire.\n\n"
           "Accept: the rebels forget your earlier illegal trade, and you must destroy the "
           "Empire's Armada. "
           "Your quest log tells the reward.\n\n"
           "Refuse: the rebels take your ship and cargo. You escape in an empty ship with " +
           std::to_string(CampaignRules::FRESH_SHIP_FUEL) + " units of fuel and " +
           std::to_string(CampaignRules::FRESH_SHIP_MONEY) +
           " credits, a traitor to the rebels from then on.";
}

// Into the station screens, or first Uleg's offer while it is pending.
static void openStation()
{
    Game* g = game();
    // The offer is a message box whose buttons lead to "UlegAccept" and "UlegRefuse" in the table
    // below; the planet context is not entered until one of them is chosen.
    if (g->ulegOfferPending()) {
        Trace::Log(LOG_INFO) << "Presenting Uleg's offer" << std::endl;
        box()->setup(ULEG_TITLE, ulegText(), "Accept", "UlegAccept", "Refuse", "UlegRefuse");
        g->switchContext(ContextMessageBox);
        return;
    }
    g->switchContext(ContextPlanet);
    g->setPreviousContext(ContextPlanet);
}

static void loadGame()
{
    // file(false) prepares the box for loading, and file(true) in saveGame prepares it for saving.
    // Loading is reached from a menu, so the context switch is needed to show the box; saving is
    // already inside the box and skips it.
    box()->file(false);
    game()->switchContext(ContextMessageBox);
}

static void saveGame()
{
    box()->file(true);  // already in the message box
}

static void loadGameSlot()
{
    // On failure the box's OK leads to "MainMenu". On success the station opens, with Uleg's offer
    // first if the loaded game has it pending.
    if (!game()->loadGame(box()->getSlot())) {
        box()->setup("LOAD GAME", "LOADING FAILED", "OK", "MainMenu", "", "");
        return;
    }
    openStation();
}

static void saveGameSlot()
{
    // The listed line ends with the word wrap's blank: trailing blanks are
    // not part of the description (each re-save would add one).
    std::string name = box()->getSlotName();
    // Example: "MY GAME \n" has its last non-blank at index 6, so erasing from 7 leaves "MY GAME".
    // An all-blank name gives npos, is erased to nothing, and becomes "SAVED GAME" below.
    size_t last = name.find_last_not_of(" \t\n");
    name.erase(last == std::string::npos ? 0 : last + 1);
    // An empty description would not load, and the placeholder of an empty
    // slot would list the saved game as empty.
    if (name.empty() || name == MessageBoxManager::EMPTY_SLOT ||
        name == MessageBoxManager::UNREADABLE_SLOT) {
        name = "SAVED GAME";
    }
    // Whether the save works or fails, OK leads to "PlanetMenu", which goes through openStation
    // again.
    if (game()->saveGame(name, box()->getSlot())) {
        box()->setup("SAVE GAME",
                     "GAME SAVED SUCCESSFULLY\n\nYou can load it from the main menu.\n\n", "OK",
                     "PlanetMenu", "", "");
    } else {
        box()->setup(
            "SAVE GAME",
            "SAVE FAILED\n\nPerhaps you don't have enough disk space or you can't write to "
            "game's directory.\n\nTry saving to a different save slot.",
            "OK", "PlanetMenu", "", "");
    }
}

static void illegalTradeAccept()
{
    // Both answers record the decision and then start the game that newGame held back while the
    // illegal-trading box was open.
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
    openStation();
}

// Either answer opens the quest screen, whose log tells what followed.
static void ulegAccept()
{
    game()->ulegAccept();
    station()->setActiveScreen(PlanetManager::QuestScreen);
}

static void ulegRefuse()
{
    game()->ulegRefuse();
    station()->setActiveScreen(PlanetManager::QuestScreen);
}

// Quit only clears GameState::isAlive; nothing else happens here.
static void quit()
{
    GameState::isAlive = false;
}

static void showMap()
{
    station()->setActiveScreen(PlanetManager::MapScreen);
}

static void showCargo()
{
    station()->setActiveScreen(PlanetManager::CargoScreen);
}

static void showQuests()
{
    station()->setActiveScreen(PlanetManager::QuestScreen);
}

static void mainMenu()
{
    game()->switchContext(ContextMenu);
    MenuManager* menu = Singleton<MenuManager>::instance();
    // Calls exitMenu(false) again and again until it returns false, so every open level is left,
    // not just one.
    while (menu->exitMenu(false)) {
    }
}

static void keysSetupDone()
{
    // Leaves a single menu level, unlike mainMenu.
    Singleton<MenuManager>::instance()->exitMenu(false);
}

// One table row: the action's name, the function it runs, and whether the confirm sound follows
// it.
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
                                   const std::string& text, const std::string& info, float maxSize)
    : TextSelectable(box, text, info, maxSize), action(action_)
{
}

void ActionSelectable::select()
{
    perform(action);
}

// Names are compared exactly, and only the first matching row runs. An unknown name runs nothing
// and is logged, but confirm keeps its starting true, so the sound still plays. Of all the rows,
// only "NewGame" sets confirm to false.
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
