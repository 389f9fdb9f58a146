#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "galaxy/CargoItem.h"

class Planet;

// A list with one entry per row of the goods table, in table order, or
// empty. A planet's list holds its prices (quantities 0); the player's hold
// holds quantities (its prices are never shown).
class Cargo
{
public:
    // Fills an empty list with one entry per good: quantity 0 and the price
    // on that planet, or with a null planet the plain price. Draws for
    // Food, Electronics, Jewelry and Narcotics, in that order. A list that
    // is not empty is left alone and nothing is drawn.
    void create(Planet* planet);
    // The first entry of that name. A miss logs a warning and hands out
    // one fallback entry shared by every miss for the rest of the run:
    // the ship reads its equipment counters before any campaign fills the
    // hold.
    CargoItem& findItem(std::string const& name);
    // The first entry of that name, or null; a miss is silent.
    CargoItem* find(std::string const& name);
    const CargoItem* find(std::string const& name) const;
    // Units of a good in the list; 0 for one it lacks.
    int quantityOf(std::string const& name) const;
    void clear() { items.clear(); }

    std::vector<CargoItem>::iterator begin() { return items.begin(); }
    std::vector<CargoItem>::iterator end() { return items.end(); }

    // Every entry, then "CARGOEND".
    void save(std::ostream& out) const;
    // Empties the list and reads entries up to "CARGOEND" or the end of the
    // stream; false when an entry was damaged. A list longer than the goods
    // table is damage too: the reading stops at the entry past it, with the
    // stream failed and why (when given) set to the reason.
    bool load(std::istream& in, std::string* why = nullptr);

    std::vector<CargoItem> items;
};
