/*
 * Builds and stores cargo lists. create draws each good's base price and turns it into a planet's
 * price through priceOn. find and findItem look entries up by name, and save and load write the
 * entries as CargoItem tokens closed by CARGOEND.
 */
#include "galaxy/Cargo.h"

#include <istream>
#include <ostream>

#include "foundation/PerRun.h"
#include "foundation/Random.h"
#include "foundation/Trace.h"
#include "galaxy/CargoItemInfo.h"
#include "galaxy/Planet.h"
#include "galaxy/SaveTokens.h"

// The price of a good on a planet (null: the player's hold), p being the
// base price with its draw already added.
static int priceOn(Planet const* planet, const CargoItemInfo& good, float p)
{
    if (planet == nullptr) {
        return static_cast<int>(p);
    }
    // Goods illegal on this planet's side trade at half price. Goods illegal everywhere are the
    // exception and keep the full factor.
    double f =
        good.isIllegal(planet->isRebel()) && good.legality != CargoItemInfo::IllegalEverywhere
            ? 0.5
            : 1.0;
    // Goods illegal everywhere weigh tech three times. Narcotics (CheaperLowTech) at tech level 3
    // get f = 1 + (3 x 3 - 5) x 0.1 = 1.4.
    int k = good.legality == CargoItemInfo::IllegalEverywhere ? 3 : 1;
    if (good.priceType == CargoItemInfo::CheaperLowTech) {
        f = f + (k * planet->techLevel - 5) * 0.1;
    } else if (good.priceType == CargoItemInfo::CheaperHighTech) {
        f = f - (planet->techLevel - 5) * 0.1;
    }
    // Rounded to single precision before truncation: 0.6 x 200 must be 120.
    return static_cast<int>(static_cast<float>(p * f));
}

void Cargo::create(Planet* planet)
{
    if (!items.empty()) {
        return;
    }
    const std::vector<CargoItemInfo>& table = CargoItemInfo::getCargoInfo();
    for (const CargoItemInfo& good : table) {
        float p = static_cast<float>(good.basePrice);
        if (good.priceType == CargoItemInfo::RandomPrice) {
            // Jewelry, base 400: c = 320, so p = 240 + Random::mod(320).
            int c = static_cast<int>(good.basePrice * 0.8);
            p = static_cast<float>(good.basePrice * 0.6 + Random::mod(c));
        } else if (good.priceType == CargoItemInfo::CheaperLowTech ||
                   good.priceType == CargoItemInfo::CheaperHighTech) {
            p = static_cast<float>(good.basePrice + Random::mod(10));
        }
        items.push_back(CargoItem(good.name, 0, priceOn(planet, good, p)));
    }
}

const CargoItem* Cargo::find(std::string const& name) const
{
    for (const CargoItem& item : items) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

CargoItem* Cargo::find(std::string const& name)
{
    // The mutable lookup reuses the const search and drops the const from its result.
    return const_cast<CargoItem*>(static_cast<const Cargo*>(this)->find(name));
}

int Cargo::quantityOf(std::string const& name) const
{
    const CargoItem* item = find(name);
    return item != nullptr ? item->quantity : 0;
}

CargoItem& Cargo::findItem(std::string const& name)
{
    if (CargoItem* item = find(name)) {
        return *item;
    }
    Trace::Log(LOG_WARNING) << "CANNOT FIND CARGO ITEM " << name << std::endl;
    // Built once per run with quantity 10 and price 1000. Writes through it persist for every
    // later miss.
    static PerRun<CargoItem> fallback(CargoItem("MUNGIE", 10, 1000));
    return *fallback;
}

void Cargo::save(std::ostream& out) const
{
    for (const CargoItem& item : items) {
        item.save(out);
    }
    writeToken(out, std::string("CARGOEND"));
}

bool Cargo::load(std::istream& in, std::string* why)
{
    items.clear();
    CargoItem item;
    while (item.load(in)) {
        items.push_back(item);
        // Checked after the push, so a list of exactly COUNT entries loads and only the entry past
        // it is refused.
        if (items.size() > CargoItemInfo::COUNT) {
            return refuseLongList(in, "longer than the goods table", why);
        }
    }
    // False when CargoItem::load stopped on a bad number, which leaves the stream failed.
    return !in.fail();
}
