#pragma once

#include <string>
#include <vector>

#include "foundation/HashMap.h"

class Weapon;

// The five weapons, once each, by name. The ship mounts them by name.
// Process-wide (Singleton<WeaponDepot>): created on first use, deleted with
// its weapons by the game object's shut-down.
class WeaponDepot
{
public:
    // Adds the guard dog, wing phaser, ice spray, flank burster and stinger.
    WeaponDepot();
    ~WeaponDepot();

    WeaponDepot(const WeaponDepot&) = delete;
    WeaponDepot& operator=(const WeaponDepot&) = delete;

    // Owns w from then on; a later weapon of the same name takes the
    // earlier one's place, which is kept (the ship may still hold it) and
    // deleted with the depot. Null is ignored.
    void addWeapon(Weapon* w);
    // The weapon of that name; on a miss an ERROR line and the map's first
    // weapon (null only when the depot is empty).
    Weapon* getWeapon(const std::string& name);

    HashMap<std::string, Weapon*> weapons;

private:
    std::vector<Weapon*> replaced_;
};
