/*
 * Applies the campaign's fixed rules to a Cargo hold and the game's money. A fresh ship refills
 * the hold through Cargo::create. buy and sell move one unit only after buyStatus, or the hold's
 * count, allows it, charging or paying the current planet's price.
 */
#include "galaxy/CampaignRules.h"

#include "foundation/Saturate.h"
#include "galaxy/Cargo.h"
#include "galaxy/CargoItemInfo.h"
#include "shell/Game.h"

void CampaignRules::fitFreshShip(Cargo& hold, int& money)
{
    // Emptied first, because create leaves a list that is not empty untouched and would draw no
    // new prices.
    hold.clear();
    hold.create(nullptr);
    // Added after create, which sets every quantity to 0, so the fresh ship ends with exactly
    // FRESH_SHIP_FUEL.
    hold.findItem("Fuel").quantity += FRESH_SHIP_FUEL;
    money = FRESH_SHIP_MONEY;
}

int CampaignRules::usedSpace(Cargo const& hold)
{
    int used = 0;
    for (const CargoItemInfo& good : CargoItemInfo::getCargoInfo()) {
        if (good.space > 0) {
            used += good.space * hold.quantityOf(good.name);
        }
    }
    return used;
}

Planet::BuyStatus CampaignRules::buyStatus(Planet& planet, Cargo const& hold, CargoItemInfo& good)
{
    Planet::BuyStatus s = planet.canBuy(good);
    // A maxQuantity of 0 (the trade goods) sets no bound.
    if (good.maxQuantity > 0 && hold.quantityOf(good.name) == good.maxQuantity) {
        s = Planet::AtMaximum;
    }
    // Checked last, so HoldFull replaces AtMaximum. Goods with space 0 or -1 (equipment, fuel,
    // alien artifacts) never fill the hold.
    if (good.space > 0 && usedSpace(hold) >= HOLD_CAPACITY) {
        s = Planet::HoldFull;
    }
    return s;
}

CampaignRules::TradeOutcome CampaignRules::buy(Game& game, CargoItemInfo& good)
{
    Planet* planet = game.currentPlanet;
    CargoItem* item = game.cargo.find(good.name);
    if (planet == nullptr || item == nullptr ||
        buyStatus(*planet, game.cargo, good) != Planet::Affordable) {
        return Refused;
    }
    item->quantity++;
    game.money -= planet->getPrice(good.name);
    return Traded;
}

CampaignRules::TradeOutcome CampaignRules::sell(Game& game, CargoItemInfo const& good)
{
    Planet* planet = game.currentPlanet;
    CargoItem* item = game.cargo.find(good.name);
    if (planet == nullptr || item == nullptr || item->quantity <= 0) {
        return Refused;
    }
    item->quantity--;
    // A sale saturates, so a large balance cannot wrap negative.
    game.money = addSaturated(game.money, planet->getPrice(good.name));
    return Traded;
}
