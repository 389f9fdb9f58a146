/*
 * The player's ship, both a particle type and a singleton. Input sets per-direction move deltas
 * and fire flags, and each update applies them with clamping. Update also refills weapon energy,
 * fires held weapons whose reload is over, and publishes x and y for the enemies' aiming. Hits
 * take shield first, then hull energy and random equipment, and the ship explodes at zero energy.
 * init() must load the model before init(ParticleInfo*) stores the particle in pInfo. Drawing
 * happens in draw(), outside the particle pass, and assignWeapons must fill the slots before
 * firing does anything.
 */
#include "action/Hero.h"

#include <cmath>
#include <cstdio>

#include <GL/gl.h>

#include "action/GroupLookup.h"
#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "action/Pickup.h"
#include "action/PieceCount.h"
#include "action/Weapon.h"
#include "action/WeaponDepot.h"
#include "foundation/Config.h"
#include "foundation/Constants.h"
#include "foundation/PerRun.h"
#include "foundation/Random.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "galaxy/Cargo.h"
#include "render/BitmapManager.h"
#include "render/GLBitmapCollection.h"
#include "render/GLTexture.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/platform/Audio.h"

// The ship's bounds on the play plane; the top is maxY.
static const float MIN_X = -63.0f;
static const float MAX_X = 63.0f;
static const float MIN_Y = -45.0f;

// Distance per update while a direction is held.
static const float MOVE_SPEED = 3.0f;
// Refill per update: from 0 to full 100 in 34 updates.
static const float WEAPON_ENERGY_PER_STEP = 3.0f;
// Sideways spacing of the two outer stinger rockets.
static const float ROCKET_OFFSET = 4.2f;
// The z at which rockets and grenades are spawned, instead of the ship's own z.
static const float PLAY_DEPTH = -100.0f;

// The equipment a hit on the hull may take away, in draw order.
static const char* const EQUIPMENT[] = {"Proton enhancer", "Wave emitter", "Shield upgrade"};

static CargoItem& cargoItem(const char* name)
{
    return Singleton<Game>::instance()->cargo.findItem(name);
}

static void play(const char* sample)
{
    Audio::play(sample);
}

static float clampX(float x)
{
    if (x < MIN_X) {
        return MIN_X;
    }
    return x > MAX_X ? MAX_X : x;
}

Hero::Hero()
    : ParticleType("Hero", true),
      x(0.0f),
      y(0.0f),
      model(nullptr),
      pInfo(nullptr),
      maxY(MIN_Y),
      needButtonUp(false)
{
    // One-degree tables for spawnSparks' ring of sparks.
    for (int d = 0; d < 360; d++) {
        float rad = static_cast<float>(d) * 0.017453292f;
        sinTable[d] = std::sin(rad);
        cosTable[d] = std::cos(rad);
    }
    // A full reset: energy and shield start at 100.
    reset(false);
}

Hero::~Hero()
{
    HashMap<std::string, ParticleType*>& types = ParticleGroup::_particleTypeMap;
    // Only removes the registration if the map still holds this object under its name.
    if (findHash(name, types) == this) {
        types.erase(name);
    }
}

void Hero::reset(bool keepStats)
{
    alive = true;
    moveLeft = moveRight = moveUp = moveDown = 0.0f;
    // keepStats carries energy and shield over; everything else below is reset.
    if (!keepStats) {
        energy = 100;
        shield = 100;
    }
    weaponEnergy = 100.0f;
    armorPierce = 1.0f;
    autofire = true;
    for (int i = 0; i < SLOTS; i++) {
        weapon[i] = nullptr;
        fireHeld[i] = false;
        nextFireTime[i] = 0.0f;
        // Ammo -1 means unlimited: weaponLoaded refuses only at 0, and firing counts down only
        // from above 0.
        ammo[i] = -1;
    }
}

bool Hero::init()
{
    // Needed before the ship's particle is made, whose radius comes from this model.
    model = Singleton<ModelManager>::instance()->getModel("models/Hero");
    return model != nullptr;
}

void Hero::init(ParticleInfo* p)
{
    // Later movement, firing and drawing all go through this stored particle.
    pInfo = p;
    p->position.y = MIN_Y;
    p->damage = 30;
    p->tod = -1.0f;
    p->radius = ParticleLooks::getPseudoRadius(model);
    updatePrevs(p);
}

float Hero::clampY(float value) const
{
    if (value < MIN_Y) {
        return MIN_Y;
    }
    // maxY is MIN_Y unless allowVerticalMovement(true), so by default y stays at -45.
    return value > maxY ? maxY : value;
}

bool Hero::update(ParticleInfo* p)
{
    if (!alive) {
        return false;
    }
    updatePrevs(p);

    weaponEnergy += WEAPON_ENERGY_PER_STEP;
    if (weaponEnergy > 100.0f) {
        weaponEnergy = 100.0f;
    } else if (weaponEnergy < 0.0f) {
        weaponEnergy = 0.0f;
    }

    // Each delta applies and is clamped on its own, left before right,
    // up before down.
    for (float dx : {moveLeft, moveRight}) {
        if (dx != 0.0f) {
            p->position.x = clampX(p->position.x + dx);
        }
    }
    for (float dy : {moveUp, moveDown}) {
        if (dy != 0.0f) {
            p->position.y = clampY(p->position.y + dy);
        }
    }

    for (int slot = 0; slot < SLOTS; slot++) {
        // Holding fire repeats shots as each reload ends; weaponFire still checks energy and the
        // button-up lock.
        if (fireHeld[slot] && weaponLoaded(slot)) {
            weaponFire(true, slot);
        }
    }

    // One spark per 3 shield points each update: 33 at shield 100, none below 3.
    spawnSparks(shield / 3, p->radius, *p);

    // Published after moving; the aimed bullets read these.
    x = p->position.x;
    y = p->position.y;
    return true;
}

// Intentionally empty in the particle pass; the ship is drawn by draw().
void Hero::draw(ParticleInfo*) {}

void Hero::hit(ParticleInfo* p, int damage, int)
{
    if (!alive) {
        return;
    }
    // A zero-damage hit is silent but still goes through the shield and energy logic.
    if (damage > 0) {
        play("sounds/bang.wav");
    }

    if (shield > 0) {
        // What the shield cannot take is lost; the hull stays whole.
        shield -= damage;
        if (shield <= 0) {
            shield = 0;
            popMessage("Shield lost", 1.0f, 0.8f, 0.0f);
        }
    } else {
        // The hull takes damage only when the shield was already empty at the time of the hit.
        energy -= damage;
        if (damage > 0) {
            // Two tries at most; a try on a good not held draws again.
            for (int tries = 0; tries < 2; tries++) {
                // Both tries may pick the same good, and nothing is lost if neither pick is held.
                const char* good = EQUIPMENT[Random::mod(3)];
                CargoItem& item = cargoItem(good);
                if (item.quantity > 0) {
                    item.quantity--;
                    char text[64];
                    std::snprintf(text, sizeof(text), "%s lost", good);
                    popMessage(text, 1.0f, 0.6f, 0.0f);
                    // The lost good may change slot 1's weapon or the damage multiplier.
                    assignWeapons();
                    break;
                }
            }
        }
    }

    if (energy > 0) {
        return;
    }
    static GroupLookup effects(EFFECTS_GROUP2);
    play("sounds/big_explosion.wav");
    // More debris on a more powerful machine; pieceCount decides the number.
    int pieces = pieceCount(GameState::horsePower / 1.5f);
    for (int i = 0; effects != nullptr && i < pieces; i++) {
        effects->newParticle("ExplosionPiece", p->position.x, p->position.y, p->position.z);
    }
    // The next update returns false, removing the ship's particle; draw, move and fire also stop.
    alive = false;
    // A jump or a docking under way is off.
    Game* game = Singleton<Game>::instance();
    game->cancelJump();
    game->cancelDocking();
}

void Hero::draw()
{
    if (!alive || pInfo == nullptr) {
        return;
    }
    ParticleInfo pi;
    interpolate(pInfo, pi);
    // The shield bubble is drawn without depth test or lighting, at the interpolated position.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glTranslatef(pi.position.x, pi.position.y, pi.position.z);

    GLBitmapCollection* sheet = Singleton<BitmapManager>::instance()->getResource("bitmaps/ammo");
    // The sheet of a run is looked into once.
    static PerRun<bool> wasInit(false);
    static PerRun<uint32_t> shieldIndex(GLBitmapCollection::NOT_FOUND);
    if (sheet != nullptr) {
        // The sprite index is looked up once per run and then reused for each frame.
        if (!*wasInit) {
            *shieldIndex = sheet->getIndex("Shield");
            *wasInit = true;
        }
        // A translucent bubble, opaque at a shield of 200.
        glEnable(GL_TEXTURE_2D);
        sheet->texture->bind();
        // Alpha is shield/200: 0.5 at shield 100, and above 200 the value exceeds 1.
        glColor4f(1.0f, 1.0f, 1.0f, static_cast<float>(shield) / 200.0f);
        // The bubble scales with the ship's collision radius.
        float s = pInfo->radius / 20.0f;
        sheet->DrawC(*shieldIndex, 0.0f, 0.0f, s, s, 0.0f);
    }

    // Lighting and depth test are restored before the model is drawn.
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    if (model != nullptr) {
        model->draw();
    }
}

// A direct displacement, clamped, that bypasses the held deltas; x and y are published only at the
// next update.
void Hero::move(float dx, float dy)
{
    if (!alive || pInfo == nullptr) {
        return;
    }
    pInfo->position.x = clampX(pInfo->position.x + dx);
    pInfo->position.y = clampY(pInfo->position.y + dy);
}

void Hero::move(Direction::DirectionEnum d, bool pressed)
{
    if (!alive) {
        return;
    }
    // Pressing sets that direction's delta and releasing zeroes it. Opposite directions are stored
    // apart, so releasing one leaves the other held.
    float s = pressed ? MOVE_SPEED : 0.0f;
    switch (d) {
    case Direction::Left:
        moveLeft = -s;
        break;
    case Direction::Up:
        moveUp = s;
        break;
    case Direction::Down:
        moveDown = -s;
        break;
    case Direction::Right:
        moveRight = s;
        break;
    }
}

void Hero::allowVerticalMovement(bool allow)
{
    // Allowed, the top is +45; otherwise it equals the bottom, pinning the ship at y -45.
    maxY = allow ? -MIN_Y : MIN_Y;
}

void Hero::weaponFire(bool isDown, int slot)
{
    if (!alive || pInfo == nullptr || slot < 0 || slot >= SLOTS) {
        return;
    }
    if (!isDown) {
        // Releasing the button always lifts the single-shot lock.
        needButtonUp = false;
    }
    // With autofire off, after a shot every press or held repeat is ignored until a release.
    if (needButtonUp) {
        return;
    }
    fireHeld[slot] = isDown;
    if (!isDown || !weaponLoaded(slot)) {
        return;
    }
    Weapon* w = weapon[slot];
    if (w == nullptr) {
        Trace::Log(LOG_WARNING) << "No weapon mounted in slot " << slot << std::endl;
        return;
    }
    float cost = w->energyRequired();
    // Too little weapon energy skips the shot without starting a reload.
    if (cost > weaponEnergy) {
        return;
    }
    // Autofire defaults to on before the "autofireOn" setting is read.
    autofire = true;
    Singleton<Config>::instance()->getBoolean("autofireOn", autofire);
    if (!autofire) {
        needButtonUp = true;
    }

    weaponEnergy -= cost;
    w->launch(pInfo->position.x, pInfo->position.y, pInfo->position.z);
    // The next shot from this slot waits one reload time from now.
    nextFireTime[slot] = GameState::stopwatch.time() + w->reloadTime();
    if (ammo[slot] > 0) {
        ammo[slot]--;
    }
}

void Hero::releaseControls()
{
    moveLeft = moveRight = moveUp = moveDown = 0.0f;
    for (bool& held : fireHeld) {
        held = false;
    }
    needButtonUp = false;
}

bool Hero::weaponLoaded(int slot) const
{
    // Slots out of range and empty ammo are never loaded; the time check is strict.
    if (slot < 0 || slot >= SLOTS || ammo[slot] == 0) {
        return false;
    }
    return GameState::stopwatch.time() > nextFireTime[slot];
}

void Hero::assignWeapons()
{
    WeaponDepot* depot = Singleton<WeaponDepot>::instance();
    // Slots 0 and 2 are fixed; slot 1 depends on the cargo.
    weapon[0] = depot->getWeapon(WeaponWINGPHASER);
    weapon[2] = depot->getWeapon(WeaponICESPRAY);
    weapon[1] =
        depot->getWeapon(cargoItem("Wave emitter").quantity > 0 ? WeaponFLANKBURST : WeaponDOG);
    // Any ArmorPierce pickup bonus is replaced here by the cargo's answer.
    setArmorPierce(cargoItem("Proton enhancer").quantity > 0 ? 2.0f : 1.0f);
}

void Hero::setArmorPierce(float f)
{
    armorPierce = f;
    // Empty slots are skipped, so a multiplier set before assignWeapons only reaches armorPierce.
    for (Weapon* w : weapon) {
        if (w != nullptr) {
            w->setDamageMultiplier(f);
        }
    }
}

void Hero::addEnergy(int n)
{
    energy += n;
    // Energy is capped at 100 on every addition.
    if (energy > 100) {
        energy = 100;
    }
}

void Hero::addShield(int n)
{
    // The cap is 100 plus 100 per "Shield upgrade": two upgrades allow 300.
    int most = 100 + 100 * cargoItem("Shield upgrade").quantity;
    shield += n;
    if (shield > most) {
        shield = most;
    }
}

// One unit of the good out of the cargo, with the launch sound; without
// stock a bark and false. Nothing before the ship's first particle.
bool Hero::takeFromStock(const char* good, const char* sound)
{
    if (pInfo == nullptr) {
        return false;
    }
    CargoItem& stock = cargoItem(good);
    if (stock.quantity <= 0) {
        play("sounds/bark.wav");
        return false;
    }
    stock.quantity--;
    play(sound);
    return true;
}

void Hero::fireRocket()
{
    if (!takeFromStock("Stinger rocket", "sounds/laser.wav")) {
        return;
    }
    static GroupLookup bullets(HERO_BULLETS_GROUP);
    // A centre rocket and two at ±4.2 on x.
    float px = pInfo->position.x;
    float py = pInfo->position.y;
    if (bullets != nullptr) {
        bullets->newParticle("HeroStinger", px, py, PLAY_DEPTH);
        bullets->newParticle("HeroStinger", px + ROCKET_OFFSET, py, PLAY_DEPTH);
        bullets->newParticle("HeroStinger", px - ROCKET_OFFSET, py, PLAY_DEPTH);
    }
}

void Hero::fireMegaBomb()
{
    if (!takeFromStock("Space grenade", "sounds/phaser1.wav")) {
        return;
    }
    static GroupLookup bonus(BONUS_GROUP);
    if (bonus != nullptr) {
        // The grenade appears at the ship as a "WeaponUpgrade" particle in the bonus group.
        bonus->newParticle("WeaponUpgrade", pInfo->position.x, pInfo->position.y, PLAY_DEPTH);
    }
}

void Hero::popMessage(const char* text, float r, float g, float b)
{
    // Negated so that a NaN horsePower also skips the message.
    if (!(GameState::horsePower > 90.0f) || pInfo == nullptr) {
        return;
    }
    static GroupLookup effects(EFFECTS_GROUP2);
    Pickup::highlight(effects, pInfo, r, g, b, text);
}

void Hero::spawnSparks(int count, float radius, ParticleInfo& at)
{
    static GroupLookup effects(EFFECTS_GROUP3);
    for (int i = 0; i < count; i++) {
        int pick = Random::mod(3);
        // 1 and 2 pick the second and third sparks; any other result picks "FireSpark1".
        const char* type = pick == 1 ? "FireSpark2" : pick == 2 ? "FireSpark3" : "FireSpark1";
        int d = Random::mod(360);
        if (effects != nullptr) {
            // sin is used for x and cos for y, so angle 0 puts the spark straight above the ship,
            // at the radius.
            effects->newParticle(type, at.position.x + radius * sinTable[d],
                                 at.position.y + radius * cosTable[d], at.position.z);
        }
    }
}

void Hero::drawWeapon(unsigned slot)
{
    // The unsigned slot needs only the upper bound; an empty slot draws nothing.
    if (slot < SLOTS && weapon[slot] != nullptr) {
        weapon[slot]->draw();
    }
}
