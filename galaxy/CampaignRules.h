#pragma once

#include <cstddef>

#include "galaxy/Planet.h"

class Cargo;
class CargoItemInfo;
class Game;

// The campaign's fixed rules that the station screens and the story apply:
// what a save costs, the ship a campaign (or an escape) starts with, and
// trading one unit of a good at the current planet. The screens only
// present the outcome.
class CampaignRules
{
public:
    // Credits a save costs.
    static const int SAVE_COST = 1000;
    // Hold units for trade goods; equipment and fuel take none.
    static const int HOLD_CAPACITY = 20;
    // The fresh ship: an empty hold but for the fuel, and the money.
    static const int FRESH_SHIP_FUEL = 30;
    static const int FRESH_SHIP_MONEY = 2000;
    // The quest targets a campaign has at most: TORRES, which it starts
    // with, and the planet that the answer to Uleg's offer adds.
    static constexpr size_t MAX_QUEST_TARGETS = 2;

    enum TradeOutcome
    {
        Traded,
        Refused,
    };

    // Refills the hold with the goods table at plain prices (its draws
    // included), adds the fuel and sets the money.
    static void fitFreshShip(Cargo& hold, int& money);

    // Hold units the trade goods in the hold take.
    static int usedSpace(Cargo const& hold);
    // What buying one unit of good at planet meets: the planet's answer
    // (Planet::canBuy, which reads the game's money), then AtMaximum when
    // the hold has the most that can be bought, then HoldFull when the good
    // takes room and the hold has none left.
    static Planet::BuyStatus buyStatus(Planet& planet, Cargo const& hold, CargoItemInfo& good);
    // One unit at the current planet's price: bought when buyStatus is
    // Affordable, sold when the hold has one; the money follows (a sale
    // saturates). Refused, with nothing changed, without a current planet
    // or when the hold lacks the good's entry.
    static TradeOutcome buy(Game& game, CargoItemInfo& good);
    static TradeOutcome sell(Game& game, CargoItemInfo const& good);
};
