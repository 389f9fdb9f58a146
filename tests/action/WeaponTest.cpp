/*
 * Tests the weapon depot and what each hero weapon puts into the shared particle world when it
 * launches. The depot's construction, its answers to known and unknown names, and its handling of
 * null, repeated and replacing weapons are checked through its log and a counting Weapon subclass.
 * Launch tests read the shots back from the hero bullets group. A SoundRecorder probe records how
 * many shots were alive when a sound played, which shows whether a weapon's sound comes before or
 * after its particles. Every test starts and ends with ParticleWorld::reset.
 */
#include "action/Weapon.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "action/FlankBurster.h"
#include "action/GuardDog.h"
#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/ParticleType.h"
#include "action/WeaponDepot.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "support/LogCapture.h"
#include "support/ParticleWorld.h"
#include "support/SoundRecorder.h"

namespace {

class WeaponTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ParticleWorld::reset();
        // The recorder calls this at each sound, so probed[0] holds the hero bullets alive at the
        // first sound: 0 if it played before any shot, the shot count if after.
        sounds.probe = [] { return ParticleWorld::group(HERO_BULLETS_GROUP)->aliveCount; };
    }
    void TearDown() override { ParticleWorld::reset(); }

    // The shots in the order they were made (the live list is newest first).
    static std::vector<ParticleInfo*> shots()
    {
        std::vector<ParticleInfo*> out;
        for (ParticleInfo* p = ParticleWorld::group(HERO_BULLETS_GROUP)->usedHead.next; p;
             p = p->next) {
            // Inserting at the front reverses the newest-first list: a live list B then A, with A
            // made first, gives [A, B].
            out.insert(out.begin(), p);
        }
        return out;
    }

    SoundRecorder sounds;
};

TEST_F(WeaponTest, TheDepotAddsItsWeaponsInOrderAndAnswersEveryName)
{
    LogCapture log;
    // The depot logs one "New Weapon type" line per weapon while it is being built, so the
    // captured log holds the order in which it added them.
    WeaponDepot depot;
    // In this order (model loading lines may come between them).
    std::vector<std::string> added;
    std::istringstream lines(log.text());
    for (std::string line; std::getline(lines, line);) {
        if (line.find("New Weapon type") != std::string::npos) {
            added.push_back(line);
        }
    }
    EXPECT_EQ(added, (std::vector<std::string>{
                         "INFO: New Weapon type: [GuardDog] [This dog may bite!]",
                         "INFO: New Weapon type: [WingPhaser] [Vertical shot]",
                         "INFO: New Weapon type: [IceSpray] [Ice spray]",
                         "INFO: New Weapon type: [FlankBurst] [Horizontal plasma waves.]",
                         "INFO: New Weapon type: [HeroStinger] [Rockets]",
                     }));
    for (const char* name :
         {WeaponDOG, WeaponWINGPHASER, WeaponICESPRAY, WeaponFLANKBURST, WeaponSTINGER}) {
        ASSERT_NE(depot.getWeapon(name), nullptr);
        EXPECT_EQ(depot.getWeapon(name)->name, name);
    }
    EXPECT_FALSE(log.contains("never heard"));

    // An unknown name is logged as an error, yet a weapon still comes back.
    Weapon* other = depot.getWeapon("Slingshot");
    EXPECT_TRUE(log.contains("*ERROR*: Weapon Depot never heard of a Slingshot before!\n"));
    EXPECT_NE(other, nullptr);

    // A null weapon adds nothing, and the new GuardDog takes the WeaponDOG name, so the depot
    // still counts five weapons.
    depot.addWeapon(nullptr);
    GuardDog* dog = new GuardDog();
    depot.addWeapon(dog);
    EXPECT_EQ(depot.getWeapon(WeaponDOG), dog);
    EXPECT_EQ(depot.weapons.size(), 5u);
}

// A weapon replaced under its name may still be mounted on the ship: it
// lives, and fires, until the depot goes; adding the same one again keeps
// it once.
TEST_F(WeaponTest, AReplacedWeaponLivesAsLongAsTheDepot)
{
    // Each Probe raises the shared count when built and lowers it when destroyed, so the test sees
    // how many the depot has freed.
    struct Probe : Weapon
    {
        explicit Probe(int& alive) : Weapon(0, 1, "Probe", "probe"), alive(alive) { alive++; }
        ~Probe() override { alive--; }
        void launch(float, float, float) override { shots++; }
        int& alive;
        int shots = 0;
    };
    int alive = 0;
    {
        WeaponDepot depot;
        Probe* mounted = new Probe(alive);
        depot.addWeapon(mounted);
        // The same pointer added twice must be destroyed once: the count ending at 0 rather than
        // below it shows that.
        depot.addWeapon(mounted);
        Probe* second = new Probe(alive);
        depot.addWeapon(second);
        EXPECT_EQ(depot.getWeapon("Probe"), second);
        ASSERT_EQ(alive, 2);
        // The replaced Probe is still usable while the depot lives.
        mounted->launch(0, 0, 0);
        EXPECT_EQ(mounted->shots, 1);
        depot.addWeapon(new Probe(alive));
        EXPECT_EQ(alive, 3);
    }
    // Destroying the depot frees all three Probes, the two replaced ones included.
    EXPECT_EQ(alive, 0);
}

// A shot of each weapon from (1, -45, -100): what it launches, what it
// costs and how long it reloads afterwards, and whether its sound comes
// before or after its particles.
TEST_F(WeaponTest, EachWeaponLaunchesItsShots)
{
    struct Case
    {
        const char* weapon;
        float multiplier;
        std::vector<const char*> types;  // in launch order
        int damage;                      // of each shot
        float costBefore, costAfter, reloadAfter;
        const char* sound;
        bool soundFirst;
    };
    // At 1.98 the shots carry 50 × 1.98 = 99 damage with the usual type and cost. At 2.0 they
    // carry 100, the Phaser's cost after launch stays 35 and its reload becomes 0.3, and the Ice
    // Spray's shots become BallOfPoison with a cost after launch of 60.
    const Case cases[] = {
        {WeaponWINGPHASER,
         1.0f,
         {"WingPhaser1", "WingPhaser1"},
         50,
         35,
         25,
         0.2f,
         "sounds/phaser1.wav",
         false},
        {WeaponWINGPHASER,
         1.98f,
         {"WingPhaser1", "WingPhaser1"},
         99,
         35,
         25,
         0.2f,
         "sounds/phaser1.wav",
         false},
        {WeaponWINGPHASER,
         2.0f,
         {"WingPhaser1", "WingPhaser1"},
         100,
         35,
         35,
         0.3f,
         "sounds/phaser1.wav",
         false},
        {WeaponICESPRAY, 1.0f, std::vector<const char*>(5, "BallOfIce"), 50, 45, 45, 0.4f,
         "sounds/chrblub.wav", false},
        {WeaponICESPRAY, 1.98f, std::vector<const char*>(5, "BallOfIce"), 99, 45, 45, 0.4f,
         "sounds/chrblub.wav", false},
        {WeaponICESPRAY, 2.0f, std::vector<const char*>(5, "BallOfPoison"), 100, 45, 60, 0.4f,
         "sounds/chrblub.wav", false},
        {WeaponFLANKBURST,
         1.0f,
         {"FlankBurstLeft", "FlankBurstRight"},
         500,
         80,
         80,
         2.0f,
         "sounds/ieow.wav",
         true},
        {WeaponSTINGER, 1.0f, {"HeroStinger"}, 100, 30, 30, 0.2f, "sounds/laser.wav", true},
        {WeaponDOG, 1.0f, {}, 0, 0, 0, 5.0f, "sounds/bark.wav", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " x" + std::to_string(c.multiplier));
        // A fresh world, recorder and depot for each case, so that the multiplier and reload state
        // of one case cannot reach the next.
        ParticleWorld::reset();
        sounds.clear();
        WeaponDepot depot;
        Weapon* w = depot.getWeapon(c.weapon);
        w->setDamageMultiplier(c.multiplier);
        EXPECT_FLOAT_EQ(w->energyRequired(), c.costBefore);
        w->launch(1.0f, -45.0f, -100.0f);
        EXPECT_FLOAT_EQ(w->energyRequired(), c.costAfter);
        EXPECT_FLOAT_EQ(w->reloadTime(), c.reloadAfter);

        std::vector<ParticleInfo*> made = shots();
        ASSERT_EQ(made.size(), c.types.size());
        for (size_t i = 0; i < made.size(); i++) {
            EXPECT_EQ(made[i]->particle->name, c.types[i]) << i;
            EXPECT_EQ(made[i]->damage, c.damage) << i;
            EXPECT_FLOAT_EQ(made[i]->position.y, -45.0f) << i;
            EXPECT_FLOAT_EQ(made[i]->position.z, -100.0f) << i;
        }
        ASSERT_EQ(sounds.played, std::vector<std::string>{c.sound});
        // For example, the Ice Spray's sound plays after its 5 shots, so the probe reads 5; the
        // Flank Burst's plays first and reads 0.
        EXPECT_EQ(sounds.probed[0], c.soundFirst ? 0 : static_cast<int>(c.types.size()));
    }
}

TEST_F(WeaponTest, TheWingPhaserFiresFromBothWingsTintedByItsPower)
{
    WeaponDepot depot;
    Weapon* w = depot.getWeapon(WeaponWINGPHASER);
    w->launch(10.0f, -45.0f, -100.0f);
    // Raising the multiplier between the two launches changes only the second pair's tint, from
    // (0, 1, 1) to (1, 0.2, 0.2). Both pairs sit 4.2 either side of x = 10, the 14.2 shot made
    // first.
    w->setDamageMultiplier(2.0f);
    w->launch(10.0f, -45.0f, -100.0f);
    struct Want
    {
        float x, r, g, b;
    };
    const Want want[] = {
        {14.2f, 0, 1, 1}, {5.8f, 0, 1, 1}, {14.2f, 1, 0.2f, 0.2f}, {5.8f, 1, 0.2f, 0.2f}};
    std::vector<ParticleInfo*> made = shots();
    ASSERT_EQ(made.size(), 4u);
    for (size_t i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(made[i]->position.x, want[i].x) << i;
        EXPECT_FLOAT_EQ(made[i]->color.x, want[i].r) << i;
        EXPECT_FLOAT_EQ(made[i]->color.y, want[i].g) << i;
        EXPECT_FLOAT_EQ(made[i]->color.z, want[i].b) << i;
        EXPECT_FLOAT_EQ(made[i]->velocity.x, 0.0f) << i;
        EXPECT_FLOAT_EQ(made[i]->velocity.y, 4.0f) << i;
    }
}

TEST_F(WeaponTest, TheIceSprayFansOut)
{
    WeaponDepot depot;
    depot.getWeapon(WeaponICESPRAY)->launch(0.0f, -45.0f, -100.0f);
    // Five velocities of length 2, fanned at 90, 60, 120, 30 and 150 degrees; for example, (1,
    // 1.732) is 2 × (cos 60°, sin 60°).
    const float want[5][2] = {{0, 2}, {1, 1.732f}, {-1, 1.732f}, {1.732f, 1}, {-1.732f, 1}};
    std::vector<ParticleInfo*> made = shots();
    ASSERT_EQ(made.size(), 5u);
    for (size_t i = 0; i < 5; i++) {
        EXPECT_FLOAT_EQ(made[i]->velocity.x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(made[i]->velocity.y, want[i][1]) << i;
        EXPECT_FLOAT_EQ(made[i]->velocity.z, 0.0f) << i;
    }
}

// A full group only logs: the sound plays all the same.
TEST_F(WeaponTest, AFullGroupStillPlaysTheSound)
{
    ParticleGroup* bullets = ParticleWorld::group(HERO_BULLETS_GROUP);
    // Fills the hero bullets group to capacity first, so every shot the Flank Burst tries is
    // refused.
    while (bullets->aliveCount < bullets->numParticles) {
        ASSERT_NE(bullets->newParticle("BallOfIce", 0.0f, 0.0f, -100.0f), nullptr);
    }
    WeaponDepot depot;
    LogCapture log;
    depot.getWeapon(WeaponFLANKBURST)->launch(0.0f, 0.0f, -100.0f);
    // Each of the Flank Burst's two shots fails on its own and logs once.
    EXPECT_EQ(occurrences(log.text(), "*ERROR*: HeroBullets is out of particles!\n"), 2);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"sounds/ieow.wav"});
}

}  // namespace
