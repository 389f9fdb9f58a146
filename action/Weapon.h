#pragma once

#include <string>

class Model;

// Names under which the weapon depot keeps its five weapons.
inline constexpr const char* WeaponDOG = "GuardDog";
inline constexpr const char* WeaponSTINGER = "HeroStinger";
inline constexpr const char* WeaponFLANKBURST = "FlankBurst";
inline constexpr const char* WeaponICESPRAY = "IceSpray";
inline constexpr const char* WeaponWINGPHASER = "WingPhaser";

// What a weapon slot of the ship fires. The ship pays energyRequired()
// before launch() and reads reloadTime() after it, so a launch may change
// the cost and reload of later shots (and the reload of this one).
// One object per kind, owned by the weapon depot.
class Weapon
{
public:
    Weapon(float energyRequired, float reloadTime, std::string name, std::string description);
    virtual ~Weapon() {}

    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    // One shot from the ship's position.
    virtual void launch(float x, float y, float z) = 0;
    // The weapon's model; nothing by default.
    virtual void draw() {}

    float energyRequired() const { return energyCost; }
    float reloadTime() const { return reloadDelay; }
    void setDamageMultiplier(float m) { damageMultiplier = m; }

    float energyCost;        // weapon energy one shot costs
    float reloadDelay;       // game-clock seconds between shots
    float damageMultiplier;  // 1, or 2 with the armour-piercing upgrade
    std::string name;
    std::string description;

protected:
    // Draws the model when there is one.
    static void drawModel(Model* model);
};
