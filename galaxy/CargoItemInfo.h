#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One row of the fixed goods table. The table's order is used everywhere:
// price lists, the player's hold, the trade screen's rows and the list of
// illegal goods in messages.
class CargoItemInfo
{
public:
    enum PriceType
    {
        FixedPrice = 0,
        CheaperLowTech = 1,   // cheaper on planets of lower tech level
        CheaperHighTech = 2,  // cheaper on planets of higher tech level
        RandomPrice = 3,
    };
    enum Legality
    {
        Legal = 0,
        IllegalEmpire = 1,
        IllegalRebel = 2,
        IllegalEverywhere = 3,
    };

    // The goods of the table. A price list and the hold hold one entry per
    // good, so no list of goods the game writes is longer.
    static constexpr size_t COUNT = 13;

    // The table of COUNT goods, built on the first call and kept until
    // exit.
    static std::vector<CargoItemInfo>& getCargoInfo();

    // Whether the good is illegal on a planet of that side.
    bool isIllegal(bool rebelPlanet) const;

    float iconScale;
    std::string name;
    std::string model;        // icon model; "GUN" is drawn by code
    std::string description;  // the trade screen's help line
    int techLevel;            // lowest tech level that sells it; -1 never sold
    int priceType;            // PriceType
    int basePrice;            // credits
    int legality;             // Legality
    int space;                // hold units per unit; 0 equipment, -1 never counts
    int maxQuantity;          // most units held; 0 no limit
};
