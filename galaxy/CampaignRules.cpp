#include "galaxy/CampaignRules.h"

#include <string>

#include "foundation/Saturate.h"
#include "galaxy/Cargo.h"
#include "galaxy/CargoItemInfo.h"
#include "shell/Game.h"

// The hold's entry of a good, or null (Cargo::findItem would log a miss).
static const CargoItem* entry(Cargo const& hold, std::string const& name)
{
    for (const CargoItem& item : hold.items) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

static CargoItem* entry(Cargo& hold, std::string const& name)
{
    return const_cast<CargoItem*>(entry(static_cast<Cargo const&>(hold), name));
}

static int held(Cargo const& hold, std::string const& name)
{
    const CargoItem* item = entry(hold, name);
    return item != nullptr ? item->quantity : 0;
}

void CampaignRules::fitFreshShip(Cargo& hold, int& money)
{
    hold.clear();
    hold.create(nullptr);
    hold.findItem("Fuel").quantity += FRESH_SHIP_FUEL;
    money = FRESH_SHIP_MONEY;
}

int CampaignRules::usedSpace(Cargo const& hold)
{
    int used = 0;
    for (const CargoItemInfo& good : CargoItemInfo::getCargoInfo()) {
        if (good.space > 0) {
            used += good.space * held(hold, good.name);
        }
    }
    return used;
}

Planet::BuyStatus CampaignRules::buyStatus(Planet& planet, Cargo const& hold, CargoItemInfo& good)
{
    Planet::BuyStatus s = planet.canBuy(good);
    if (good.maxQuantity > 0 && held(hold, good.name) == good.maxQuantity) {
        s = Planet::AtMaximum;
    }
    if (good.space > 0 && usedSpace(hold) >= HOLD_CAPACITY) {
        s = Planet::HoldFull;
    }
    return s;
}

CampaignRules::TradeOutcome CampaignRules::buy(Game& game, CargoItemInfo& good)
{
    Planet* planet = game.currentPlanet;
    CargoItem* item = entry(game.cargo, good.name);
    if (planet == nullptr || item == nullptr || buyStatus(*planet, game.cargo, good) != Planet::Affordable) {
        return Refused;
    }
    item->quantity++;
    game.money -= planet->getPrice(good.name);
    return Traded;
}

CampaignRules::TradeOutcome CampaignRules::sell(Game& game, CargoItemInfo const& good)
{
    Planet* planet = game.currentPlanet;
    CargoItem* item = entry(game.cargo, good.name);
    if (planet == nullptr || item == nullptr || item->quantity <= 0) {
        return Refused;
    }
    item->quantity--;
    game.money = addSaturated(game.money, planet->getPrice(good.name));
    return Traded;
}
