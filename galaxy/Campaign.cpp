// The game object's campaign rules: the illegal-trade check at launch and
// its outcome, Uleg's offer, quest-target arrivals and hyperspace travel.

#include "galaxy/CampaignRules.h"
#include "shell/Game.h"

#include <climits>
#include <cmath>
#include <vector>

#include "enemies/StageManager.h"
#include "foundation/Singleton.h"
#include "galaxy/CargoItemInfo.h"
#include "galaxy/Planet.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"

// Fuel units for a jump of d light years (d has one decimal). A jump
// farther than any hold can fuel needs INT_MAX, which no hold reaches.
static int fuelNeeded(float d)
{
    double need = std::trunc(d + 0.92);
    return need < INT_MAX ? static_cast<int>(need) : INT_MAX;
}

// The goods of the table that are illegal on the planet's side.
static std::vector<const CargoItemInfo*> illegalGoods(const Planet& planet)
{
    std::vector<const CargoItemInfo*> goods;
    for (const CargoItemInfo& good : CargoItemInfo::getCargoInfo()) {
        if (good.isIllegal(planet.isRebel())) {
            goods.push_back(&good);
        }
    }
    return goods;
}

bool Game::illegalTradeCheck()
{
    // Launching without a campaign (a battle from the main menu).
    if (currentPlanet == nullptr) {
        return true;
    }
    bool rebel = currentPlanet->isRebel();
    // A fugitive of that side is not stopped again.
    if ((rebel && rebelStatus != 0) || (!rebel && empireStatus != 0)) {
        return true;
    }

    std::string names;
    for (const CargoItemInfo* good : illegalGoods(*currentPlanet)) {
        if (cargo.findItem(good->name).quantity >= 1) {
            names += (names.empty() ? "" : ", ") + good->name;
        }
    }
    if (names.empty()) {
        return true;
    }

    std::string side = rebel ? "Rebel" : "Empire";
    std::string text = side + " agents discovered that you are trading illegal goods (" + names +
                       "). If you do not surrender, you will become a fugitive, and " + side +
                       " fleet will attack you whenever you are in orbit of " + side +
                       " planets.\n\nWill you surrender and give up your cargo?";
    Singleton<MessageBoxManager>::instance()->setup("ILLEGAL TRADING", text, "Surrender",
                                                    "IllegalTradeAccept", "Let's fight",
                                                    "IllegalTradeRefuse");
    switchContext(ContextMessageBox);
    return false;
}

void Game::illegalTradeDecision(bool surrender)
{
    if (currentPlanet == nullptr) {
        return;
    }
    if (surrender) {
        // Nothing is paid back.
        for (const CargoItemInfo* good : illegalGoods(*currentPlanet)) {
            cargo.findItem(good->name).quantity = 0;
        }
    } else if (currentPlanet->isRebel()) {
        rebelStatus = 1;
        Singleton<StageManager>::instance()->rebelsAreNext();
    } else {
        empireStatus = 1;
        Singleton<StageManager>::instance()->empireIsNext();
    }
}

bool Game::ulegOfferPending() const
{
    // Docked at TORRES until one of the answers has added its planet.
    if (currentPlanet == nullptr || !docked || currentPlanet->name != "TORRES") {
        return false;
    }
    for (const std::string& target : questTargets) {
        if (target == "ARMADA" || target == "CYROS") {
            return false;
        }
    }
    // The answer adds a planet and a quest target. A loaded galaxy or list
    // already at its bound (a slot the game did not write) has no room for
    // them: its next save would not load.
    return questTargets.size() < CampaignRules::MAX_QUEST_TARGETS &&
           map.planets.size() < Map::MAX_PLANETS;
}

void Game::ulegAccept()
{
    PlanetManager* station = Singleton<PlanetManager>::instance();
    if (rebelStatus != 0) {
        station->addEvent(QuestEvent::LogEntry,
                          "Rebels agreed to forget my previous illegal trading.");
    }
    rebelStatus = 0;

    Planet* armada = new Planet(30.0f, 150.0f, "ARMADA");
    armada->rebelSentiment = 0;
    armada->techLevel = 9.0f;
    armada->alienActivity = 0;
    map.addPlanet(armada);
    questTargets.push_back("ARMADA");

    switchContext(ContextPlanet);
    setPreviousContext(ContextPlanet);
    station->addEvent(QuestEvent::LogEntry,
                      "I accepted Uleg's offer, and must now try to destroy the Armada.");
    station->addEvent(QuestEvent::LogEntry,
                      "Uleg will give me 50000 credits when I return to Jothan.");
}

void Game::ulegRefuse()
{
    rebelStatus = 2;
    CampaignRules::fitFreshShip(cargo, money);

    Planet* cyros = new Planet(30.0f, 570.0f, "CYROS");
    cyros->rebelSentiment = 90;
    map.addPlanet(cyros);
    questTargets.push_back("CYROS");

    switchContext(ContextPlanet);
    setPreviousContext(ContextPlanet);
    PlanetManager* station = Singleton<PlanetManager>::instance();
    station->addEvent(QuestEvent::LogEntry,
                      "I managed to find an empty ship and escape the rebels.");
    station->addEvent(QuestEvent::LogEntry, "Rebels consider me a traitor of their cause now.");
}

void Game::reachedSpecialPlanet()
{
    Singleton<MessageBoxManager>::instance()->setup("", "", "OK", "PlanetMenu", "", "");
    switchContext(ContextMessageBox);
}

std::string Game::getHyperspaceAvailable()
{
    if (dockingUnderWay()) {
        return "Docking to space station";
    }
    Planet* target = Singleton<PlanetManager>::instance()->getHyperspaceTarget();
    if (currentPlanet == nullptr || target == nullptr || target == currentPlanet) {
        return "No hyperspace target";
    }
    const int fuel = cargo.findItem("Fuel").quantity;
    const int need = fuelNeeded(currentPlanet->getDistance(target->x, target->y));
    if (fuel < need || need == INT_MAX) {
        return "Not enough fuel";
    }
    return "OK";
}

void Game::hyperspaceJump()
{
    Planet* target = Singleton<PlanetManager>::instance()->getHyperspaceTarget();
    if (currentPlanet == nullptr || target == nullptr) {
        return;
    }
    CargoItem& fuel = cargo.findItem("Fuel");
    const int need = fuelNeeded(currentPlanet->getDistance(target->x, target->y));
    fuel.quantity = fuel.quantity > need ? fuel.quantity - need : 0;
    currentPlanet = target;
    cancelDocking();
    startNewGame();
    // The target stays the planet just reached: the next jump needs a new one.
    Singleton<PlanetManager>::instance()->addEvent(QuestEvent::LogEntry,
                                                   "Jumped hyperspace to planet " + target->name);
}
