/*
 * Builds the depot's weapons once, hands them out by name and, on destruction, deletes every
 * weapon in the map and every one that a same-named addWeapon displaced.
 */
#include "action/WeaponDepot.h"

#include "action/FlankBurster.h"
#include "action/GuardDog.h"
#include "action/IceSpray.h"
#include "action/Stinger.h"
#include "action/WingPhaser.h"
#include "foundation/Trace.h"

WeaponDepot::WeaponDepot() : weapons(100)
{
    addWeapon(new GuardDog());
    addWeapon(new WingPhaser());
    addWeapon(new IceSpray());
    addWeapon(new FlankBurster());
    addWeapon(new Stinger());
}

WeaponDepot::~WeaponDepot()
{
    for (auto& entry : weapons) {
        delete entry.second;
    }
    weapons.clear();
    for (Weapon* w : replaced_) {
        delete w;
    }
    replaced_.clear();
}

void WeaponDepot::addWeapon(Weapon* w)
{
    if (w == nullptr) {
        return;
    }
    Trace::Log(LOG_INFO) << "New Weapon type: [" << w->name << "] [" << w->description << "]"
                         << std::endl;
    Weapon*& slot = weapons[w->name];
    // Adding the very same object again leaves replaced_ alone, so that object is deleted only
    // once, with the map.
    if (slot != nullptr && slot != w) {
        replaced_.push_back(slot);
    }
    slot = w;
}

Weapon* WeaponDepot::getWeapon(const std::string& name)
{
    Weapon* found = findHash(name, weapons);
    if (found != nullptr) {
        return found;
    }
    Trace::Log(LOG_ERROR) << "Weapon Depot never heard of a " << name << " before!" << std::endl;
    // The fallback is whichever weapon the map's iteration yields first, not necessarily the first
    // one added.
    return weapons.empty() ? nullptr : weapons.begin()->second;
}
