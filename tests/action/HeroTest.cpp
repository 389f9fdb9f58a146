/*
 * Tests the Hero singleton driving one ship particle: movement and its bounds, firing with reload,
 * weapon energy, autofire and ammo, hits on the shield and the hull with the cargo lost to them,
 * destruction, caps on energy and shield, weapons mounted from the cargo, rockets and grenades,
 * messages, the shield's spark ring, calls made before a particle exists, and reset. Every test
 * starts from SetUp's fresh battle, and step advances the fake clock before calling hero->update.
 * RandomScript supplies the draws in the hit and ring tests, so each drawn good or spark can be
 * traced number by number.
 */
#include "action/Hero.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "action/PieceCount.h"
#include "action/Weapon.h"
#include "action/WeaponDepot.h"
#include "foundation/Config.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/Value.h"
#include "render/Model.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "support/FakeTime.h"
#include "support/LogCapture.h"
#include "support/ParticleWorld.h"
#include "support/RandomScript.h"
#include "support/SoundRecorder.h"

namespace {

// Game-clock time per step of the tests: a little short of a logic step,
// so that no reload ends exactly on a step.
const float STEP = 0.03f;

// The ship in a fresh battle with an empty hold (every good held 0 times),
// its weapons mounted from a new depot, on a game clock at 0 that only
// moves when the test advances the fake time.
class HeroTest : public ::testing::Test
{
protected:
    // The ship particle is spawned before its weapons are mounted, and the stopwatch is reset last
    // so that the game clock moves only by time.advance.
    void SetUp() override
    {
        ParticleWorld::reset();
        sounds.clear();
        // Tests call it again for every case of a table.
        GameState::horsePower = 100.0f;
        game = Singleton<Game>::instance();
        game->cargo.clear();
        game->cargo.create(nullptr);
        game->cancelJump();
        game->cancelDocking();

        hero = Singleton<Hero>::instance();
        hero->init();
        hero->reset(false);
        hero->allowVerticalMovement(false);
        // Spawned at the origin; the first test shows the Hero type then puts it on the bottom
        // line, y -45.
        ship = ParticleWorld::group(HERO_GROUP)->newParticle("Hero", 0.0f, 0.0f, -100.0f);
        ASSERT_NE(ship, nullptr);
        // Destroying the depot singleton means assignWeapons builds its weapons anew, so weapons
        // from earlier tests are not reused.
        Singleton<WeaponDepot>::destroy();
        hero->assignWeapons();
        for (int slot = 0; slot < Hero::SLOTS; slot++) {
            hero->weaponFire(false, slot);  // no button-up left from earlier tests
        }
        GameState::stopwatch.reset();
    }
    // Clears process-wide state, such as the singletons created here, for the next test.
    void TearDown() override { ProcessState::reset(); }

    // findItem returns the good's cargo entry by reference, so hold writes the quantity in place.
    void hold(const char* good, int quantity) { game->cargo.findItem(good).quantity = quantity; }
    int held(const char* good) { return game->cargo.findItem(good).quantity; }

    // One logic step of the ship alone, the game clock moved first.
    bool step()
    {
        // The clock moves before update, so a reload or fire time that ends within this step is
        // seen by the update.
        time.advance(STEP);
        // Returns false once the ship is destroyed, as the destruction test checks.
        return hero->update(ship);
    }

    // Counts one sample among all the sounds played, in any order.
    int count(const std::string& sample) const
    {
        int n = 0;
        for (const std::string& s : sounds.played) {
            n += s == sample;
        }
        return n;
    }

    static int alive(const char* group) { return ParticleWorld::group(group)->aliveCount; }

    FakeTime time{50.0f};
    SoundRecorder sounds;
    Game* game = nullptr;
    Hero* hero = nullptr;
    ParticleInfo* ship = nullptr;
};

// A fresh ship: full energy, shield and weapon energy, damage 30 to whatever it touches, and tod
// -1, so it is never set to expire.
TEST_F(HeroTest, ShipStartsOnTheBottomLineWithTheRadiusOfItsModel)
{
    EXPECT_FLOAT_EQ(ship->position.x, 0.0f);
    EXPECT_FLOAT_EQ(ship->position.y, -45.0f);
    EXPECT_FLOAT_EQ(ship->position.z, -100.0f);
    EXPECT_FLOAT_EQ(ship->prevPosition.y, -45.0f);
    EXPECT_EQ(ship->damage, 30);
    EXPECT_FLOAT_EQ(ship->tod, -1.0f);
    ASSERT_NE(hero->model, nullptr);
    // The model's half width along x.
    float radius = (hero->model->bboxMax.x - hero->model->bboxMin.x) * 0.5f;
    EXPECT_GT(radius, 0.0f);
    EXPECT_FLOAT_EQ(ship->radius, radius);
    EXPECT_EQ(hero->pInfo, ship);
    EXPECT_EQ(hero->energy, 100);
    EXPECT_EQ(hero->shield, 100);
    EXPECT_FLOAT_EQ(hero->weaponEnergy, 100.0f);
}

// Keys move 3 units a step and are clamped after every delta; the mouse
// moves by its motion, clamped the same way; the update publishes x, y.
TEST_F(HeroTest, MovementStaysInsideTheBounds)
{
    // Bounds are x -63..63 and y -45..45. Up for 5 steps gives -45 + 5 * 3 = -30, and a mouse
    // motion of 10.5, 20 gives 10.5, -45 + 20 = -25. With vertical movement off, y stays at -45
    // whatever is pressed.
    struct Case
    {
        const char* what;
        bool vertical;
        std::vector<Direction::DirectionEnum> keys;
        int steps;
        float mouseX, mouseY;
        float x, y;
    };
    const Case cases[] = {
        {"up held, bottom line only", false, {Direction::Up}, 20, 0, 0, 0, -45},
        {"up held, vertical allowed", true, {Direction::Up}, 40, 0, 0, 0, 45},
        {"up for 5 steps", true, {Direction::Up}, 5, 0, 0, 0, -30},
        {"down held", true, {Direction::Down}, 10, 0, 0, 0, -45},
        {"left held", false, {Direction::Left}, 30, 0, 0, -63, -45},
        {"right held", false, {Direction::Right}, 30, 0, 0, 63, -45},
        {"left and right", true, {Direction::Left, Direction::Right}, 10, 0, 0, 0, -45},
        {"mouse, bottom line only", false, {}, 1, 100, 100, 63, -45},
        {"mouse, vertical allowed", true, {}, 1, -200, 100, -63, 45},
        {"mouse within bounds", true, {}, 1, 10.5f, 20, 10.5f, -25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs a fresh ship at 0, -45 with no keys held.
        SetUp();
        hero->shield = 0;  // no spark ring
        hero->allowVerticalMovement(c.vertical);
        for (Direction::DirectionEnum d : c.keys) {
            hero->move(d, true);
        }
        // Called even with zero motion, which leaves the position alone.
        hero->move(c.mouseX, c.mouseY);
        for (int i = 0; i < c.steps; i++) {
            ASSERT_TRUE(step());
        }
        EXPECT_FLOAT_EQ(ship->position.x, c.x);
        EXPECT_FLOAT_EQ(ship->position.y, c.y);
        EXPECT_FLOAT_EQ(hero->x, c.x);
        EXPECT_FLOAT_EQ(hero->y, c.y);
    }
}

// Releasing the key stops the ship at once, with no drift: one step right gives x 3, and it stays
// 3 over two more steps.
TEST_F(HeroTest, AReleasedKeyStopsTheShip)
{
    hero->shield = 0;
    hero->move(Direction::Right, true);
    step();
    hero->move(Direction::Right, false);
    step();
    step();
    EXPECT_FLOAT_EQ(ship->position.x, 3.0f);
    // The previous position is the start of the step: drawing interpolates.
    hero->move(Direction::Left, true);
    step();
    EXPECT_FLOAT_EQ(ship->prevPosition.x, 3.0f);
    EXPECT_FLOAT_EQ(ship->position.x, 0.0f);
}

// Slot 0 holds the wing phaser: 35 for its first shot, 25 later, reload
// 0.2 s; weapon energy comes back at 3 per step.
TEST_F(HeroTest, HeldFireRepeatsWheneverTheSlotHasReloaded)
{
    // The first shot costs 35, leaving 65; nextFireTime is the shot's time 0.01 plus the 0.2 s
    // reload, 0.21.
    hero->shield = 0;
    time.advance(0.01f);
    hero->weaponFire(true, 0);
    EXPECT_EQ(count("sounds/phaser1.wav"), 1);
    EXPECT_FLOAT_EQ(hero->weaponEnergy, 65.0f);
    EXPECT_FLOAT_EQ(hero->nextFireTime[0], GameState::stopwatch.time() + 0.2f);

    int steps = 0;
    // The counter caps the steps at 100, so a slot that never reloads fails the test instead of
    // looping.
    while (count("sounds/phaser1.wav") < 2) {
        ASSERT_LT(++steps, 100);
        step();
    }
    // Loaded again once 0.2 s have passed: at the 7th step of 0.03 s.
    EXPECT_EQ(steps, 7);
    // 0.01 + 7 * 0.03 = 0.22 is the first step time past 0.21. Seven steps return 21 energy, and
    // the repeat costs 25: 65 + 21 - 25 = 61.
    EXPECT_FLOAT_EQ(hero->weaponEnergy, 65.0f + 7 * 3.0f - 25.0f);

    // Releasing the button ends the repeats: 30 more steps, 0.9 s, fire nothing.
    hero->weaponFire(false, 0);
    for (int i = 0; i < 30; i++) {
        step();
    }
    EXPECT_EQ(count("sounds/phaser1.wav"), 2);
}

// A press without enough energy is kept, and the shot goes off in the update that reaches 35; all
// of it is spent, leaving 0.
TEST_F(HeroTest, ShotsWaitForEnoughWeaponEnergy)
{
    hero->shield = 0;
    hero->weaponEnergy = 20.0f;
    time.advance(0.01f);
    hero->weaponFire(true, 0);  // 35 needed
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_FLOAT_EQ(hero->weaponEnergy, 20.0f);
    step();  // 23
    step();  // 26
    step();  // 29
    step();  // 32
    EXPECT_EQ(count("sounds/phaser1.wav"), 0);
    step();  // 35: fires
    EXPECT_EQ(count("sounds/phaser1.wav"), 1);
    EXPECT_FLOAT_EQ(hero->weaponEnergy, 0.0f);
}

// The press fires at once, and with autofire off 30 steps, 0.9 s, bring no repeat.
TEST_F(HeroTest, WithoutAutofireEachPressFiresOnceAndOtherSlotsWaitForARelease)
{
    hero->shield = 0;
    Singleton<Config>::instance()->updateKeyword("autofireOn", new Value(false));
    time.advance(0.01f);
    hero->weaponFire(true, 0);
    for (int i = 0; i < 30; i++) {
        step();
    }
    EXPECT_EQ(count("sounds/phaser1.wav"), 1);
    EXPECT_FALSE(hero->autofire);

    // While one slot's button is held, a press on another slot is dropped entirely: it neither
    // fires nor is marked held.
    hero->weaponFire(true, 2);  // ignored while slot 0 is held
    EXPECT_EQ(count("sounds/chrblub.wav"), 0);
    EXPECT_FALSE(hero->fireHeld[2]);

    hero->weaponFire(false, 0);
    hero->weaponFire(true, 2);
    EXPECT_EQ(count("sounds/chrblub.wav"), 1);

    // The keyword is read at every shot.
    Singleton<Config>::instance()->updateKeyword("autofireOn", new Value(true));
    // The clock goes to 1.91, and the press fires at once. The 12 steps, 0.36 s, hold one 0.2 s
    // reload but not a second, so the total is 1 + 2 = 3.
    hero->weaponFire(false, 2);
    time.advance(1.0f);
    hero->weaponFire(true, 0);
    step();
    step();
    for (int i = 0; i < 10; i++) {
        step();
    }
    EXPECT_EQ(count("sounds/phaser1.wav"), 3);
}

// An empty slot only logs a warning: no energy is spent, but the button still counts as held.
TEST_F(HeroTest, AnEmptySlotWarnsAndFiresNothing)
{
    LogCapture log;
    hero->weapon[1] = nullptr;
    time.advance(0.01f);
    hero->weaponFire(true, 1);
    EXPECT_TRUE(log.contains("WARNING: No weapon mounted in slot 1\n"));
    EXPECT_FLOAT_EQ(hero->weaponEnergy, 100.0f);
    EXPECT_TRUE(hero->fireHeld[1]);
}

// Each shot takes one ammo: the press fires at 2 leaving 1, and a repeat leaves 0. At 0 the slot
// is not loaded, so no third shot comes in the 60 steps.
TEST_F(HeroTest, AmmoCountsDownAndAnEmptySlotIsNeverLoaded)
{
    hero->shield = 0;
    hero->ammo[0] = 2;
    time.advance(0.01f);
    hero->weaponFire(true, 0);
    EXPECT_EQ(hero->ammo[0], 1);
    for (int i = 0; i < 60; i++) {
        step();
    }
    EXPECT_EQ(hero->ammo[0], 0);
    EXPECT_FALSE(hero->weaponLoaded(0));
    EXPECT_EQ(count("sounds/phaser1.wav"), 2);
}

// zeros makes every draw 0.
TEST_F(HeroTest, TheShieldTakesAWholeHitAndShowsItsLoss)
{
    RandomScript random;
    RandomScript::zeros();
    // A shield of 100 absorbs the whole 150: it drops to 0 while energy stays at 100.
    hero->hit(ship, 150, 0);
    EXPECT_EQ(hero->shield, 0);
    EXPECT_EQ(hero->energy, 100);
    EXPECT_TRUE(hero->alive);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"sounds/bang.wav"});
    ParticleGroup* effects = ParticleWorld::group(EFFECTS_GROUP2);
    ASSERT_EQ(effects->aliveCount, 1);
    ParticleInfo* text = effects->usedHead.next;
    // Shown only because this hit emptied the shield, in the colour 1, 0.8, 0.
    EXPECT_EQ(text->text, "Shield lost");
    EXPECT_EQ(text->particle->name, "ScoreHighlight");
    EXPECT_FLOAT_EQ(text->color.x, 1.0f);
    EXPECT_FLOAT_EQ(text->color.y, 0.8f);
    EXPECT_FLOAT_EQ(text->color.z, 0.0f);

    // A hit that leaves some shield shows nothing.
    hero->shield = 100;
    hero->hit(ship, 40, 0);
    EXPECT_EQ(hero->shield, 60);
    EXPECT_EQ(effects->aliveCount, 1);
}

// Without shield, a hit with damage takes one of the three goods: each try
// draws the good (draw mod 3), a good not held draws again, two tries at
// most.
TEST_F(HeroTest, HullHitsLoseEquipmentByTheirDraws)
{
    // The draws show which good each index takes: 1 is the wave emitter, 5 mod 3 = 2 is the shield
    // upgrade, and 0 misses both held goods. A hit of 0 takes no draw at all.
    struct Case
    {
        const char* what;
        std::vector<const char*> goods;  // held once each
        uint32_t draws[2];               // the second may go unused
        int damage;
        const char* lost;  // null: nothing
        int drawsTaken;    // by the ship (a message takes its own)
    };
    const Case cases[] = {
        {"first try hits", {"Wave emitter"}, {1, 0}, 10, "Wave emitter", 1},
        {"second try hits", {"Shield upgrade"}, {0, 5}, 10, "Shield upgrade", 2},
        {"both miss", {"Shield upgrade"}, {0, 4}, 10, nullptr, 2},
        {"nothing held", {}, {0, 1}, 10, nullptr, 2},
        {"no damage, no draw", {"Proton enhancer"}, {0, 0}, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const char* good : c.goods) {
            hold(good, 1);
        }
        // Mounted again after the cargo changes, so the weapons follow the goods held in this
        // case.
        hero->assignWeapons();
        hero->shield = 0;
        GameState::horsePower = 50.0f;  // messages off: the draws are the ship's
        RandomScript random;
        RandomScript::script({c.draws[0], c.draws[1]});
        hero->hit(ship, c.damage, 0);
        // taken counts the draws used, which tells whether the second try was made.
        EXPECT_EQ(RandomScript::taken(), c.drawsTaken);
        // With no shield, the whole damage comes off energy.
        EXPECT_EQ(hero->energy, 100 - c.damage);
        EXPECT_EQ(count("sounds/bang.wav"), c.damage > 0 ? 1 : 0);
        for (const char* good : c.goods) {
            bool lost = c.lost != nullptr && std::string(good) == c.lost;
            EXPECT_EQ(held(good), lost ? 0 : 1) << good;
        }
    }
}

// Losing the wave emitter mounts GuardDog in slot 1 in place of FlankBurst. The new weapon keeps
// the proton enhancer's multiplier of 2, since that good is still held.
TEST_F(HeroTest, LosingTheWaveEmitterRemountsTheSecondSlotAndShowsTheLoss)
{
    hold("Wave emitter", 1);
    hold("Proton enhancer", 1);
    hero->assignWeapons();
    EXPECT_EQ(hero->weapon[1]->name, "FlankBurst");
    EXPECT_FLOAT_EQ(hero->armorPierce, 2.0f);
    hero->shield = 0;
    RandomScript random;
    RandomScript::script({1});
    // The single scripted draw, 1, takes the wave emitter.
    hero->hit(ship, 5, 0);
    EXPECT_EQ(held("Wave emitter"), 0);
    EXPECT_EQ(hero->weapon[1]->name, "GuardDog");
    EXPECT_FLOAT_EQ(hero->weapon[1]->damageMultiplier, 2.0f);
    ParticleGroup* effects = ParticleWorld::group(EFFECTS_GROUP2);
    ASSERT_EQ(effects->aliveCount, 1);
    EXPECT_EQ(effects->usedHead.next->text, "Wave emitter lost");
    // The loss message is shown in the colour 1, 0.6, 0.
    EXPECT_FLOAT_EQ(effects->usedHead.next->color.y, 0.6f);
}

// Energy reaching exactly 0 destroys the ship; a hit of 0 at full energy does not. At horsePower
// 100 the burst has 66 pieces.
TEST_F(HeroTest, DestructionBurstsIntoPiecesAndCancelsAJumpOrDocking)
{
    hero->shield = 0;
    game->startJump(3.0f);
    game->startDocking(4.0f);
    // A hit with no damage plays no bang, so the two sounds below both come from the fatal hit.
    hero->hit(ship, 0, 0);  // no damage, but still tested for destruction
    EXPECT_TRUE(hero->alive);
    hero->energy = 10;
    hero->hit(ship, 10, 0);
    EXPECT_FALSE(hero->alive);
    EXPECT_EQ(sounds.played,
              (std::vector<std::string>{"sounds/bang.wav", "sounds/big_explosion.wav"}));
    ParticleGroup* effects = ParticleWorld::group(EFFECTS_GROUP2);
    EXPECT_EQ(effects->aliveCount, 66);
    for (ParticleInfo* p = effects->usedHead.next; p; p = p->next) {
        EXPECT_EQ(p->particle->name, "ExplosionPiece");
    }
    // Destruction ends a jump and a docking in progress, setting both start times back to 0.
    EXPECT_FLOAT_EQ(game->hyperspaceStartTime, 0.0f);
    EXPECT_FLOAT_EQ(game->stageClearedTime, 0.0f);

    // Dead: hits, moves and shots do nothing; the next update removes it.
    hero->hit(ship, 50, 0);
    EXPECT_EQ(sounds.played.size(), 2u);
    hero->move(5.0f, 5.0f);
    EXPECT_FLOAT_EQ(ship->position.x, 0.0f);
    // The dead ship's particle is removed by this update, so step reports false.
    EXPECT_FALSE(step());
    // Reset brings the ship back alive with full energy.
    hero->reset(false);
    EXPECT_TRUE(hero->alive);
    EXPECT_EQ(hero->energy, 100);
}

// However wild "horsePower" is, the ship's burst stays within 0..2048
// pieces (the pool of "Effects2" holds 1000 of them).
TEST_F(HeroTest, ExplosionPieceCountsAreCut)
{
    // pieceCount truncates toward zero (66.67 gives 66 and 2047.9 gives 2047), gives 0 for
    // negatives, NaN and -inf, and caps at 2048.
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float value;
        int pieces;
    };
    const Case cases[] = {
        {66.67f, 66},    {0.99f, 0},    {0.0f, 0},   {-5.0f, 0}, {2047.9f, 2047},
        {2048.0f, 2048}, {1e30f, 2048}, {inf, 2048}, {-inf, 0},  {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pieceCount(c.value), c.pieces) << c.value;
    }

    // horsePower 1 gives no pieces, and NaN fails the test hp > 1, so it gives none either;
    // infinity asks for 2048 pieces.
    for (float hp : {1.0f, std::nanf(""), inf}) {
        SCOPED_TRACE(hp);
        SetUp();
        LogCapture log;
        GameState::horsePower = hp;
        hero->shield = 0;
        hero->hit(ship, 200, 0);
        EXPECT_FALSE(hero->alive);
        // With 2048 pieces asked for, the group's 1000 are filled and the other 1048 spawns each
        // log an error.
        int want = hp > 1.0f ? 1000 : 0;
        EXPECT_EQ(alive(EFFECTS_GROUP2), want);
        Trace::flushRepeats();
        EXPECT_EQ(linesLogged(log.text(), "*ERROR*: Effects2 is out of particles!"),
                  hp > 1.0f ? 1048 : 0);
    }
}

// The shield cap is 100 plus 100 per shield upgrade held: 100, 200, 300. Neither value has a
// floor, so shield can go to -50 and energy to -150; energy is capped at 100.
TEST_F(HeroTest, EnergyAndShieldAreCapped)
{
    struct Case
    {
        int upgrades;
        int start;
        int add;
        int shield;
    };
    const Case shields[] = {{0, 100, 500, 100},
                            {1, 100, 500, 200},
                            {1, 20, 50, 70},
                            {2, 0, 1000, 300},
                            {0, 100, -150, -50}};
    for (const Case& c : shields) {
        // The upgrades held are set before addShield, which reads them to get the cap.
        hold("Shield upgrade", c.upgrades);
        hero->shield = c.start;
        hero->addShield(c.add);
        EXPECT_EQ(hero->shield, c.shield) << c.upgrades << " upgrades, +" << c.add;
    }
    hero->energy = 90;
    hero->addEnergy(50);
    EXPECT_EQ(hero->energy, 100);
    hero->addEnergy(-250);
    EXPECT_EQ(hero->energy, -150);
}

// Slot 0 is always WingPhaser and slot 2 always IceSpray. Slot 1 is FlankBurst with a wave
// emitter, else GuardDog. A proton enhancer sets a multiplier of 2 on armorPierce and on each
// mounted weapon.
TEST_F(HeroTest, WeaponsFollowTheCargo)
{
    struct Case
    {
        int waveEmitters, protonEnhancers;
        const char* second;
        float multiplier;
    };
    const Case cases[] = {
        {0, 0, "GuardDog", 1.0f},
        {1, 0, "FlankBurst", 1.0f},
        {0, 1, "GuardDog", 2.0f},
        {1, 1, "FlankBurst", 2.0f},
    };
    for (const Case& c : cases) {
        hold("Wave emitter", c.waveEmitters);
        hold("Proton enhancer", c.protonEnhancers);
        // Mounted again in each case, so the weapons follow the goods just set.
        hero->assignWeapons();
        EXPECT_EQ(hero->weapon[0]->name, "WingPhaser");
        EXPECT_EQ(hero->weapon[1]->name, c.second);
        EXPECT_EQ(hero->weapon[2]->name, "IceSpray");
        EXPECT_FLOAT_EQ(hero->armorPierce, c.multiplier);
        for (Weapon* w : hero->weapon) {
            EXPECT_FLOAT_EQ(w->damageMultiplier, c.multiplier);
        }
    }
}

// Mended: empty slots are skipped (reset leaves all three empty).
TEST_F(HeroTest, ArmorPierceSkipsEmptySlots)
{
    // Only slot 0 gets a weapon back after reset, so setArmorPierce has to pass over the null
    // slots 1 and 2.
    Weapon* phaser = hero->weapon[0];
    hero->reset(true);
    hero->weapon[0] = phaser;
    hero->setArmorPierce(2.0f);
    EXPECT_FLOAT_EQ(hero->armorPierce, 2.0f);
    EXPECT_FLOAT_EQ(phaser->damageMultiplier, 2.0f);
}

TEST_F(HeroTest, RocketsAndGrenadesComeFromTheCargo)
{
    hold("Stinger rocket", 1);
    hold("Space grenade", 1);
    // Mouse motion of 10, 0 puts the ship at x 10 on the bottom line.
    hero->move(10.0f, 0.0f);
    hero->fireRocket();
    EXPECT_EQ(held("Stinger rocket"), 0);
    ParticleGroup* bullets = ParticleWorld::group(HERO_BULLETS_GROUP);
    ASSERT_EQ(bullets->aliveCount, 3);
    // Newest first: left, right, middle.
    const float xs[] = {5.8f, 14.2f, 10.0f};
    int i = 0;
    for (ParticleInfo* p = bullets->usedHead.next; p; p = p->next, i++) {
        EXPECT_EQ(p->particle->name, "HeroStinger");
        EXPECT_FLOAT_EQ(p->position.x, xs[i]);
        EXPECT_FLOAT_EQ(p->position.y, -45.0f);
        EXPECT_FLOAT_EQ(p->position.z, -100.0f);
    }
    hero->fireMegaBomb();
    EXPECT_EQ(held("Space grenade"), 0);
    ParticleGroup* bonus = ParticleWorld::group(BONUS_GROUP);
    ASSERT_EQ(bonus->aliveCount, 1);
    EXPECT_EQ(bonus->usedHead.next->particle->name, "WeaponUpgrade");
    // The grenade starts at the ship's x.
    EXPECT_FLOAT_EQ(bonus->usedHead.next->position.x, 10.0f);

    // Out of stock: a bark and nothing else.
    hero->fireRocket();
    hero->fireMegaBomb();
    // The rocket plays laser and the grenade phaser1; each call with none in stock plays bark and
    // spawns nothing.
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"sounds/laser.wav", "sounds/phaser1.wav",
                                                       "sounds/bark.wav", "sounds/bark.wav"}));
    EXPECT_EQ(bullets->aliveCount, 3);
    EXPECT_EQ(bonus->aliveCount, 1);
    EXPECT_EQ(held("Stinger rocket"), 0);
}

// horsePower must be strictly above 90 for a message to show: exactly 90 shows nothing.
TEST_F(HeroTest, MessagesShowOnlyAboveHorsePower90)
{
    ParticleGroup* effects = ParticleWorld::group(EFFECTS_GROUP2);
    GameState::horsePower = 90.0f;
    hero->popMessage("Not yet", 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(effects->aliveCount, 0);
    GameState::horsePower = 90.5f;
    hero->popMessage("Now", 1.0f, 0.0f, 0.0f);
    ASSERT_EQ(effects->aliveCount, 1);
    EXPECT_EQ(effects->usedHead.next->text, "Now");
    // A message starts at the ship's height.
    EXPECT_FLOAT_EQ(effects->usedHead.next->position.y, -45.0f);
}

// The ring: per spark, a draw for its type (mod 3: 1, 2, else 1st kind)
// and a draw for its degree, then the spark's own two draws.
TEST_F(HeroTest, TheShieldRingSpawnsAThirdOfTheShieldInSparks)
{
    ParticleGroup* sparks = ParticleWorld::group(EFFECTS_GROUP3);
    // One spark per 3 points of shield: 11 / 3 is 3. A shield of 2 makes none and takes no draws.
    hero->shield = 11;  // 3 sparks
    RandomScript random;
    // Four draws per spark: type, degree, then the spark's own two. Types 1, 2 and 3 give
    // FireSpark2, FireSpark3 and, since 3 mod 3 is 0, FireSpark1.
    RandomScript::script({1, 90, 0, 0, 2, 180, 0, 0, 3, 360, 0, 0});
    step();
    EXPECT_EQ(RandomScript::taken(), 12);
    ASSERT_EQ(sparks->aliveCount, 3);
    struct Want
    {
        const char* type;
        float x, y;
    };
    const float r = ship->radius;
    // Sparks sit a radius from the ship: 90 degrees gives +x, 180 degrees gives -y, and 360
    // degrees gives +y.
    const Want want[] = {
        // newest first
        {"FireSpark1", 0.0f, -45.0f + r},
        {"FireSpark3", 0.0f, -45.0f - r},
        {"FireSpark2", r, -45.0f},
    };
    ParticleInfo* p = sparks->usedHead.next;
    for (const Want& w : want) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->particle->name, w.type);
        EXPECT_NEAR(p->position.x, w.x, 1e-5f);
        EXPECT_NEAR(p->position.y, w.y, 1e-5f);
        EXPECT_FLOAT_EQ(p->position.z, -100.0f);
        p = p->next;
    }

    hero->shield = 2;
    step();
    EXPECT_EQ(sparks->aliveCount, 3);
    EXPECT_EQ(RandomScript::taken(), 12);
}

// Mended: before its first particle the ship's operations do nothing.
TEST_F(HeroTest, OperationsBeforeTheFirstParticleDoNothing)
{
    hold("Stinger rocket", 5);
    hold("Space grenade", 5);
    // With no particle, none of the calls below may play a sound, use cargo, spawn or move
    // anything.
    hero->pInfo = nullptr;
    hero->fireRocket();
    hero->fireMegaBomb();
    hero->popMessage("Hello", 1, 1, 1);
    hero->move(5.0f, 5.0f);
    time.advance(1.0f);
    hero->weaponFire(true, 0);
    hero->draw();
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(held("Stinger rocket"), 5);
    EXPECT_EQ(held("Space grenade"), 5);
    // The ship's particle from SetUp is the only particle alive.
    EXPECT_EQ(ParticleWorld::manager()->getAliveCount(), 1);
    // Unlike an empty slot, a press with no particle is not even marked held.
    EXPECT_FALSE(hero->fireHeld[0]);
}

TEST_F(HeroTest, KeepStatsKeepsHullAndShieldOnly)
{
    hero->energy = 40;
    hero->shield = 7;
    hero->weaponEnergy = 3.0f;
    hero->armorPierce = 2.0f;
    hero->move(Direction::Left, true);
    // reset(true) keeps only energy and shield. It refills weapon energy, sets armorPierce to 1,
    // drops any held key and empties all three slots with ammo -1.
    hero->reset(true);
    EXPECT_EQ(hero->energy, 40);
    EXPECT_EQ(hero->shield, 7);
    EXPECT_FLOAT_EQ(hero->weaponEnergy, 100.0f);
    EXPECT_FLOAT_EQ(hero->armorPierce, 1.0f);
    EXPECT_FLOAT_EQ(hero->moveLeft, 0.0f);
    for (int slot = 0; slot < Hero::SLOTS; slot++) {
        EXPECT_EQ(hero->weapon[slot], nullptr);
        EXPECT_EQ(hero->ammo[slot], -1);
    }
    hero->reset(false);
    EXPECT_EQ(hero->energy, 100);
    EXPECT_EQ(hero->shield, 100);
}

}  // namespace
