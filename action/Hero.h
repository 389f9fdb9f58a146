#pragma once

#include "action/ParticleType.h"
#include "shell/platform/Direction.h"

class Model;
class Weapon;
struct ParticleInfo;

// The player's ship: the particle type of the one particle in the group
// "Hero", and the ship's state (hull, shield, weapon energy, three weapon
// slots, movement). The named actions drive it, the collision pass hurts it
// through hit(), pickups add to it, assignWeapons() arms it from the cargo,
// and the display draws it with draw() and reads alive, energy and shield.
// Enemies and aimed bullets steer at x and y, published by every update.
//
// Singleton<Hero>: created by the first particle group's init (or earlier
// by the game object's start-up), deleted last by the game object's
// shut-down, after the particle group manager, which does not delete it.
class Hero : public ParticleType
{
public:
    enum
    {
        SLOTS = 3
    };

    Hero();
    // Takes the ship's entry out of the type registry.
    ~Hero() override;

    // A ship for a new battle; keepStats (arrival by hyperspace) keeps
    // hull and shield. The weapons are mounted again by assignWeapons().
    void reset(bool keepStats);
    // Takes the ship's model; false when there is none.
    bool init();

    // The ship's particle: at y -45, radius from the model.
    void init(ParticleInfo* p) override;
    // Weapon energy, movement, auto-fire, the shield's sparks; false once
    // destroyed.
    bool update(ParticleInfo* p) override;
    // The group's draw pass draws nothing for the ship: the display calls
    // draw() instead.
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;
    using ParticleType::hit;
    // The ship with its shield bubble, at the interpolated position.
    virtual void draw();

    // Mouse motion, clamped to the ship's bounds.
    void move(float dx, float dy);
    // Movement keys: the ship moves 3 units a step while pressed.
    void move(Direction::DirectionEnum d, bool pressed);
    // Lets the ship leave the bottom line (up to y 45) or holds it there.
    void allowVerticalMovement(bool allow);
    // A fire button of a slot pressed or released; the update repeats the
    // shot while it is held.
    void weaponFire(bool isDown, int slot);
    // Lets go of every fire button and movement key. The bound actions
    // act only in the battle, so once it has lost the input their releases
    // would never reach the ship.
    void releaseControls();
    bool weaponLoaded(int slot) const;
    // Mounts the weapons the cargo allows and the armour-piercing upgrade.
    void assignWeapons();
    // Damage multiplier for the mounted weapons; empty slots are skipped.
    void setArmorPierce(float f);
    void addEnergy(int n);
    // At most 100 plus 100 per "Shield upgrade" in the cargo.
    void addShield(int n);
    // Three rockets from the cargo's "Stinger rocket" stock.
    void fireRocket();
    // The space grenade from the cargo's "Space grenade" stock.
    void fireMegaBomb();
    // A floating text at the ship, shown only above horsePower 90.
    void popMessage(const char* text, float r, float g, float b);
    // The shield's ring: count sparks on a circle of the radius about at.
    void spawnSparks(int count, float radius, ParticleInfo& at);
    void drawWeapon(unsigned slot);
    void upgradeWeapons() {}

    float x;  // position published at the end of every update
    float y;
    Model* model;         // "models/Hero", from the model cache
    ParticleInfo* pInfo;  // the ship's particle; null before the first one
    float moveLeft;       // keyboard deltas per step
    float moveRight;
    float moveUp;
    float moveDown;
    float maxY;  // -45 (bottom line only) or 45
    bool alive;
    int energy;  // hull, 100 when full
    int shield;
    float weaponEnergy;         // 0..100, paid per shot, regained each step
    float nextFireTime[SLOTS];  // game-clock time after which a slot may fire
    bool fireHeld[SLOTS];
    Weapon* weapon[SLOTS];  // mounted weapons, owned by the depot
    int ammo[SLOTS];        // shots left; -1 unlimited, 0 blocks the slot
    float armorPierce;      // damage multiplier: 1 or 2
    bool autofire;          // "autofireOn", read at every shot
    float sinTable[360];
    float cosTable[360];

private:
    bool takeFromStock(const char* good, const char* sound);
    // y cut to MIN_Y..maxY.
    float clampY(float value) const;

    // Set by a shot without autofire: presses of every slot are ignored
    // until a fire button is released.
    bool needButtonUp;
};
