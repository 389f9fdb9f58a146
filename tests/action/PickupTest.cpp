#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/ParticleType.h"
#include "action/Weapon.h"
#include "enemies/ScoreKeeper.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "galaxy/Cargo.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "support/ParticleWorld.h"
#include "support/RandomScript.h"
#include "support/SoundRecorder.h"

namespace {

const char* const PICKUPS[] = {"Bonus1", "SuperBonus", "EnergyBlob", "ShieldBoost", "ArmorPierce"};

// The pickups in the group "Bonus", collected by a ship with its weapons
// mounted from an empty hold.
class PickupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests call it again for every case of a table.
        ParticleWorld::reset();
        GameState::horsePower = 100.0f;
        game = Singleton<Game>::instance();
        game->cargo.clear();
        game->cargo.create(nullptr);
        hero = Singleton<Hero>::instance();
        hero->reset(false);
        hero->assignWeapons();
        score = Singleton<ScoreKeeper>::instance();
        score->resetCurrentScore();
    }
    void TearDown() override { ProcessState::reset(); }

    static ParticleGroup* bonus() { return ParticleWorld::group(BONUS_GROUP); }
    static ParticleGroup* effects() { return ParticleWorld::group(EFFECTS_GROUP2); }

    // Collects a pickup of the type spawned at (x, y).
    ParticleInfo* collect(const char* type, float x = 7.0f, float y = 20.0f)
    {
        ParticleInfo* p = bonus()->newParticle(type, x, y, -100.0f);
        EXPECT_NE(p, nullptr);
        sounds.clear();
        p->particle->hit(p, 30, 0);
        EXPECT_EQ(p->tod, 0.0f);
        return p;
    }

    SoundRecorder sounds;
    Game* game = nullptr;
    Hero* hero = nullptr;
    ScoreKeeper* score = nullptr;
};

// Two draws set the angle (U * 60 - 30) and the spin ((U * 30 + 20) / 10);
// from y 50 a pickup falls 1.3 a step and is gone with the 78th update.
TEST_F(PickupTest, PickupsTumbleDownAndLeaveBelowTheField)
{
    for (const char* type : PICKUPS) {
        SCOPED_TRACE(type);
        ParticleWorld::reset();
        RandomScript random;
        RandomScript::script({0, 0x40000000});
        ParticleInfo* p = bonus()->newParticle(type, 3.0f, 50.0f, -100.0f);
        EXPECT_EQ(RandomScript::taken(), 2);
        EXPECT_FLOAT_EQ(p->extra.x, -30.0f);
        EXPECT_FLOAT_EQ(p->extra.y, 3.5f);
        EXPECT_FLOAT_EQ(p->velocity.y, -1.3f);
        EXPECT_EQ(p->damage, 0);
        EXPECT_GT(p->radius, 0.0f);
        int updates = 0;
        while (bonus()->aliveCount > 0 && updates < 200) {
            bonus()->updateParticles();
            updates++;
        }
        EXPECT_EQ(updates, 78);
        EXPECT_NEAR(p->position.y, 50.0f - 77 * 1.3f, 1e-3f);
        EXPECT_NEAR(p->extra.x, -30.0f + 77 * 3.5f, 1e-2f);
        EXPECT_FLOAT_EQ(p->position.x, 3.0f);
    }
}

TEST_F(PickupTest, ACollectedPickupIsRemovedByItsNextUpdate)
{
    collect("ShieldBoost");
    bonus()->updateParticles();
    EXPECT_EQ(bonus()->aliveCount, 0);
}

// Rewards above horsePower 90 (texts shown) and at 90 (texts only for a
// super bonus).
TEST_F(PickupTest, RewardsAndTheirTexts)
{
    struct Case
    {
        const char* type;
        float horsePower;
        int energy, shield;  // before
        int energyAfter, shieldAfter, score;
        float multiplier;
        const char* sound;
        const char* text;  // null: none
        float r, g, b;
    };
    const Case cases[] = {
        {"Bonus1", 100, 100, 100, 100, 100, 100, 1, "sounds/pop.wav", "100", 1, 1, 1},
        {"Bonus1", 90, 100, 100, 100, 100, 100, 1, "sounds/pop.wav", nullptr, 0, 0, 0},
        {"SuperBonus", 90, 100, 100, 100, 100, 1000, 1, "sounds/bonus.wav", "1000", 1, 0.2f, 0.2f},
        {"EnergyBlob", 100, 30, 0, 80, 0, 0, 1, "sounds/voiceEnergy.wav", "Energy", 0.5f, 0.5f, 1},
        {"EnergyBlob", 90, 100, 0, 100, 0, 0, 1, "sounds/voiceEnergy.wav", nullptr, 0, 0, 0},
        {"ShieldBoost", 100, 100, 80, 100, 100, 0, 1, "sounds/voiceShield.wav", "Shield", 1, 1, 0},
        {"ShieldBoost", 100, 100, 0, 100, 50, 0, 1, "sounds/voiceShield.wav", "Shield", 1, 1, 0},
        {"ArmorPierce", 100, 100, 100, 100, 100, 1000, 2, "sounds/prriarr.wav", "ArmorPierce", 0, 1,
         1},
        {"ArmorPierce", 80, 100, 100, 100, 100, 1000, 2, "sounds/prriarr.wav", nullptr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.horsePower));
        SetUp();
        GameState::horsePower = c.horsePower;
        hero->energy = c.energy;
        hero->shield = c.shield;
        collect(c.type);
        EXPECT_EQ(hero->energy, c.energyAfter);
        EXPECT_EQ(hero->shield, c.shieldAfter);
        EXPECT_EQ(score->getCurrentScore(), c.score);
        EXPECT_FLOAT_EQ(hero->armorPierce, c.multiplier);
        for (int slot = 0; slot < Hero::SLOTS; slot++) {
            EXPECT_FLOAT_EQ(hero->weapon[slot]->damageMultiplier, c.multiplier);
        }
        EXPECT_EQ(sounds.played, std::vector<std::string>{c.sound});
        if (c.text == nullptr) {
            EXPECT_EQ(effects()->aliveCount, 0);
            continue;
        }
        ASSERT_EQ(effects()->aliveCount, 1);
        ParticleInfo* t = effects()->usedHead.next;
        EXPECT_EQ(t->particle->name, "ScoreHighlight");
        EXPECT_EQ(t->text, c.text);
        EXPECT_FLOAT_EQ(t->color.x, c.r);
        EXPECT_FLOAT_EQ(t->color.y, c.g);
        EXPECT_FLOAT_EQ(t->color.z, c.b);
        EXPECT_FLOAT_EQ(t->position.x, 7.0f);
        EXPECT_FLOAT_EQ(t->position.y, 20.0f);
    }
}

// A super bonus drops one new pickup at the top, above the collected one,
// and adds one "Alien artifacts". Its draws: two for its own spawn, four
// for the text, then the one whose low byte picks the next pickup (above
// 127 energy, else shield), then two for that pickup.
TEST_F(PickupTest, ASuperBonusDropsTheNextPickupAndAnArtifact)
{
    for (uint32_t draw : {128u, 127u, 0x1ffu}) {
        SCOPED_TRACE(draw);
        SetUp();
        RandomScript random;
        RandomScript::script({0, 0, 0, 0, 0, 0, draw});
        collect("SuperBonus", -12.0f, -3.0f);
        EXPECT_EQ(RandomScript::taken(), 2 + 4 + 1 + 2);
        EXPECT_EQ(game->cargo.findItem("Alien artifacts").quantity, 1);
        ASSERT_EQ(bonus()->aliveCount, 2);
        ParticleInfo* next = bonus()->usedHead.next;
        EXPECT_EQ(next->particle->name, (draw & 255) > 127 ? "EnergyBlob" : "ShieldBoost");
        EXPECT_FLOAT_EQ(next->position.x, -12.0f);
        EXPECT_FLOAT_EQ(next->position.y, 50.0f);
        EXPECT_FLOAT_EQ(next->position.z, -100.0f);
    }

    // A hold with every artifact there is keeps its count.
    SetUp();
    RandomScript random;
    game->cargo.findItem("Alien artifacts").quantity = INT32_MAX;
    collect("SuperBonus", -12.0f, -3.0f);
    EXPECT_EQ(game->cargo.findItem("Alien artifacts").quantity, INT32_MAX);
}

TEST_F(PickupTest, ArmorPierceLastsUntilTheWeaponsAreAssignedAgain)
{
    collect("ArmorPierce");
    EXPECT_FLOAT_EQ(hero->weapon[0]->damageMultiplier, 2.0f);
    hero->assignWeapons();  // no "Proton enhancer" in the hold
    EXPECT_FLOAT_EQ(hero->armorPierce, 1.0f);
    EXPECT_FLOAT_EQ(hero->weapon[0]->damageMultiplier, 1.0f);
}

}  // namespace
