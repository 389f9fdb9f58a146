/*
 * Holds the fixed goods table, built once from a static array into a vector that is returned by
 * reference. Also decides whether a good is illegal on a planet's side.
 */
#include "galaxy/CargoItemInfo.h"

#include <iterator>

std::vector<CargoItemInfo>& CargoItemInfo::getCargoInfo()
{
    // iconScale, name, model, description,
    // techLevel, priceType, basePrice, legality, space, maxQuantity
    static const CargoItemInfo ROWS[] = {
        {4.0f, "Food", "models/Pumpkin", "Cheaper on planets with lower tech level", 1,
         CheaperLowTech, 50, Legal, 1, 0},
        {6.0f, "Electronics", "models/ArmorPierce", "Cheaper on planets with higher tech level", 5,
         CheaperHighTech, 195, Legal, 1, 0},
        {5.0f, "Alien artifacts", "models/SuperBonus", "Some of the aliens you shoot might drop it",
         -1, FixedPrice, 20, Legal, -1, 0},
        {6.0f, "Jewelry", "models/Bonus1", "Price of this item varies randomly", 3, RandomPrice,
         400, Legal, 1, 0},
        {1.0f, "Firearms", "GUN", "Trading this item is illegal on Empire planets", 4, FixedPrice,
         600, IllegalEmpire, 1, 0},
        {2.0f, "Narcotics", "models/Boss1_Teeth", "Trading this item is illegal on all planets", 3,
         CheaperLowTech, 395, IllegalEverywhere, 1, 0},
        {5.0f, "Slaves", "models/Boss1_Eye1", "Trading this item is illegal on Rebel planets", 1,
         FixedPrice, 400, IllegalRebel, 1, 0},
        {1.0f, "Proton enhancer", "models/IceSprayPierce",
         "Enhances primary and secondary weapon power", 6, FixedPrice, 900, Legal, 0, 1},
        {0.8f, "Wave emitter", "models/FlankBurster",
         "Tertiary weapon - use middle mouse button or left ALT key", 8, FixedPrice, 1200, Legal, 0,
         1},
        {5.0f, "Space grenade", "models/WeaponUpgrade",
         "Destroys multiple enemies - press key D to detonate", 8, FixedPrice, 1000, Legal, 0, 20},
        {1.0f, "Stinger rocket", "models/Stinger", "Ammo for rocket launcher - press key F to fire",
         1, FixedPrice, 50, Legal, 0, 20},
        {3.0f, "Shield upgrade", "models/ShieldBoost", "Allows your ship to have 200 shield energy",
         7, FixedPrice, 2000, Legal, 0, 1},
        {1.5f, "Fuel", "models/Boss1_Leg1", "Needed for hyperspace travel between planets", 1,
         FixedPrice, 20, Legal, 0, 40},
    };
    // The build stops when COUNT and the number of rows differ, which keeps Cargo::load's length
    // bound in step with the table.
    static_assert(std::size(ROWS) == COUNT, "one row per good");
    // A function-local static, copied from the rows on the first call. Every later call returns
    // the same vector, so a change made through the non-const reference lasts for the rest of the
    // run.
    static std::vector<CargoItemInfo> table(std::begin(ROWS), std::end(ROWS));
    return table;
}

bool CargoItemInfo::isIllegal(bool rebelPlanet) const
{
    // Slaves are illegal only when rebelPlanet is true and Firearms only when it is false.
    // Narcotics are illegal on either side, and Legal goods never are.
    return legality == IllegalEverywhere || (legality == IllegalEmpire && !rebelPlanet) ||
           (legality == IllegalRebel && rebelPlanet);
}
