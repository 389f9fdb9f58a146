#include "action/ParticleTypeLibrary.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "action/BitmapParticleType.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "action/ParticleType.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "render/FontManager.h"
#include "render/GLBitmapCollection.h"
#include "render/GLBitmapFont.h"
#include "render/ModelManager.h"
#include "support/LogCapture.h"
#include "support/ParticleWorld.h"
#include "support/RandomScript.h"

namespace {

class ParticleTypeLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override { ParticleWorld::reset(); }
    void TearDown() override { ParticleWorld::reset(); }

    static ParticleGroup* effects() { return ParticleWorld::group(EFFECTS_GROUP2); }

    // Updates the group until it is empty; the number of steps it took.
    static int stepsToRemoval(ParticleGroup* g, int limit = 1000)
    {
        int steps = 0;
        while (g->aliveCount > 0 && steps < limit) {
            g->updateParticles();
            steps++;
        }
        return steps;
    }
};

// Half the width of a sprite of the shipped sheet.
float halfWidthOf(const char* sprite)
{
    const GLBitmapCollection* sheet = BitmapParticleType::_bitmaps;
    uint32_t i = sheet->getIndex(sprite);
    EXPECT_LT(i, sheet->count) << sprite;
    return i < sheet->count ? sheet->entry[i].width * 0.5f : 0.0f;
}

float pseudoRadiusOf(const char* model)
{
    return ParticleLooks::getPseudoRadius(Singleton<ModelManager>::instance()->getModel(model));
}

TEST_F(ParticleTypeLibraryTest, EveryTypeIsRegisteredOnceUnderItsName)
{
    ParticleWorld::manager();
    const char* names[] = {"Hero",         "HeroStinger",    "StingerTrail",   "SmokePuff",
                           "MiniSmoke",    "ExplosionPiece", "PlasmaBullet",   "SuperBonus",
                           "Bonus1",       "ScoreHighlight", "EnergyBlob",     "ShieldBoost",
                           "ArmorPierce",  "WeaponUpgrade",  "StatusMessage",  "Spark",
                           "BallOfFire",   "BallOfIce",      "BallOfPoison",   "SwarmLeader",
                           "SwarmElement", "WingPhaser1",    "FireSpark1",     "FireSpark2",
                           "FireSpark3",   "FlankBurstLeft", "FlankBurstRight"};
    LogCapture log;
    for (const char* name : names) {
        ParticleType* type = ParticleGroup::getParticleType(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->name, name);
    }
    EXPECT_EQ(log.text(), "");
    EXPECT_GE(ParticleGroup::_particleTypeMap.size(), sizeof(names) / sizeof(names[0]));
    ASSERT_NE(BitmapParticleType::_bitmaps, nullptr);
}

// What a type's init does with scripted draws: the draws it takes, the
// velocity and extra it leaves.
struct InitCase
{
    const char* type;
    std::vector<uint32_t> draws;
    float vx, vy, vz;
    float ex, ey, ez;
};

TEST_F(ParticleTypeLibraryTest, InitTakesItsDrawsInOrder)
{
    // Spawned from a template with velocity (5, 6, 7) and extra (8, 9, 10):
    // whatever init does not set stays as the template gave it.
    const InitCase cases[] = {
        {"SmokePuff", {}, 0, 0.27f, 0, 0.025f, 0.004f, 0.36f},
        {"MiniSmoke", {}, 5, 6, 7, 0.02f, 0.002f, 0.8f},
        {"FireSpark1", {0, 255}, -0.128f, 0.127f, 0, 0.1f, 9, 10},
        {"FireSpark3", {128, 0x100 + 129}, 0, 0.001f, 0, 0.1f, 9, 10},
        {"ExplosionPiece", {0, 255, 128, 89}, -0.256f, 0.254f, 0, 4.4f, 1, 0},
        {"ExplosionPiece", {0, 0, 0, 90 + 0}, -0.256f, -0.256f, -0.256f, -4.5f, 1, 0},
        {"Spark", {15, 0x10 + 15}, 12.3f, -9.3f, 0, 0.1f, 9, 10},
        {"StingerTrail", {0, 15, 7}, -0.14f, 0.16f, 0, 0.03f, 1, 0},
        {"ScoreHighlight", {0, 255, 128, 0x40000000}, -0.504f, 0.254f, 0, 0, 0.05f, 0.6f},
        {"ScoreHighlight", {168, 0, 0, 0}, 0, -0.256f, -0.256f, -20, 0.05f, 0.6f},
        {"StatusMessage", {}, -1, 6, 7, 0, 9, 10},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(c.type);
        RandomScript random;
        RandomScript::script(c.draws);
        ParticleInfo tmpl;
        tmpl.position = vec3(1, 2, -100);
        tmpl.velocity = vec3(5, 6, 7);
        tmpl.extra = vec3(8, 9, 10);
        ParticleInfo* p = effects()->newParticle(c.type, tmpl);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(RandomScript::taken(), static_cast<int>(c.draws.size()));
        EXPECT_FLOAT_EQ(p->velocity.x, c.vx);
        EXPECT_FLOAT_EQ(p->velocity.y, c.vy);
        EXPECT_FLOAT_EQ(p->velocity.z, c.vz);
        if (std::string(c.type) != "StatusMessage") {  // its extra.x is the text's width
            EXPECT_FLOAT_EQ(p->extra.x, c.ex);
        }
        EXPECT_FLOAT_EQ(p->extra.y, c.ey);
        EXPECT_FLOAT_EQ(p->extra.z, c.ez);
        // Every init ends with updatePrevs: the first frame draws the start.
        EXPECT_EQ(p->prevPosition.x, p->position.x);
        EXPECT_EQ(p->prevExtra.y, p->extra.y);
        effects()->reset();
    }
}

// How many updates a type lives, spawned from a template at (x, y).
struct LifeCase
{
    const char* type;
    float x, y;
    int updates;
};

TEST_F(ParticleTypeLibraryTest, EffectsAndTextsLiveTheirCountedSteps)
{
    const LifeCase cases[] = {
        {"SmokePuff", 0, 0, 10},
        {"MiniSmoke", 0, 0, 25},
        {"FireSpark1", 0, 0, 9},
        {"FireSpark2", 0, 0, 9},
        {"ExplosionPiece", 0, 0, 34},
        {"StingerTrail", 0, 0, 34},
        {"StingerTrail", 0, 50.5f, 1},  // above y 50 at once
        {"ScoreHighlight", 0, 0, 31},
        {"Spark", 0, 1e6f, 34},
        {"Spark", 0, 0, 1},            // falls below 0 in its first update
        {"StatusMessage", 0, 0, 141},  // empty title: until x < -70
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.type);
        ParticleInfo tmpl;
        tmpl.position = vec3(c.x, c.y, -100);
        tmpl.velocity = vec3(0, 0, 0);
        tmpl.text = "";
        ASSERT_NE(effects()->newParticle(c.type, tmpl), nullptr);
        EXPECT_EQ(stepsToRemoval(effects()), c.updates);
    }
}

TEST_F(ParticleTypeLibraryTest, EffectsMoveAsSpecified)
{
    // Rocket smoke rises 0.27 and grows 0.004 per step; its first alpha is 0.21.
    ParticleInfo* smoke = effects()->newParticle("SmokePuff", 3, 4, -100);
    effects()->updateParticles();
    EXPECT_FLOAT_EQ(smoke->extra.z, 0.21f);
    EXPECT_FLOAT_EQ(smoke->position.y, 4.27f);
    EXPECT_FLOAT_EQ(smoke->extra.x, 0.029f);
    EXPECT_EQ(smoke->position.x, 3);

    // Hit-enemy smoke keeps its template's velocity: still, it stays put.
    ParticleInfo tmpl;
    tmpl.position = vec3(1, 1, -100);
    tmpl.velocity = vec3(0, 0, 0);
    ParticleInfo* still = effects()->newParticle("MiniSmoke", tmpl);
    for (int i = 0; i < 10; i++) {
        effects()->updateParticles();
    }
    EXPECT_EQ(still->position.x, 1);
    EXPECT_EQ(still->position.y, 1);
    EXPECT_GT(still->extra.x, 0.02f);

    // Debris moves in all three axes and spins.
    effects()->reset();
    RandomScript random;
    RandomScript::script({0, 255, 0, 89});
    ParticleInfo* piece = effects()->newParticle("ExplosionPiece", 0, 0, -100);
    effects()->updateParticles();
    EXPECT_FLOAT_EQ(piece->position.x, -0.256f);
    EXPECT_FLOAT_EQ(piece->position.z, -100.256f);
    EXPECT_FLOAT_EQ(piece->extra.z, 4.4f);
    EXPECT_FLOAT_EQ(piece->extra.y, 0.97f);
}

TEST_F(ParticleTypeLibraryTest, StatusMessageMeasuresAtATenthAndLogsOnce)
{
    GLBitmapFont* font = Singleton<FontManager>::instance()->getResource("bitmaps/arial-small");
    ASSERT_NE(font, nullptr);
    ParticleInfo tmpl;
    tmpl.position = vec3(0, 0, -50);
    tmpl.text = "Wave of the Warden";
    tmpl.color = vec3(1, 1, 1);
    tmpl.extra = vec3(0, 0.3f, 0.3f);  // drawn larger than it is measured
    LogCapture log;
    ParticleInfo* p = effects()->newParticle("StatusMessage", tmpl);
    EXPECT_EQ(log.text(), "INFO: StatusMsg = [Wave of the Warden] \n");
    float width = font->GetWidth("Wave of the Warden", 0.1f);
    ASSERT_GT(width, 1.0f);
    EXPECT_EQ(p->extra.x, width);
    EXPECT_EQ(p->position.x, 70);
    EXPECT_EQ(p->extra.y, 0.3f);
    // x falls by 1 per step and the ticker goes once x < -(width + 70).
    EXPECT_EQ(stepsToRemoval(effects()), static_cast<int>(std::floor(140 + width)) + 1);
}

// The radius and damage a colliding type's init gives, and that init
// revives a slot whose previous particle was marked dead.
struct CollisionCase
{
    const char* type;
    float radius;
    int damage;  // -1: the spawner's (kept)
};

TEST_F(ParticleTypeLibraryTest, CollidingTypesSetRadiusDamageAndLife)
{
    const CollisionCase cases[] = {
        {"HeroStinger", pseudoRadiusOf("models/HeroStinger"), 100},
        {"PlasmaBullet", 0.05f * halfWidthOf("PlasmaBullet1"), 40},
        {"SuperBonus", pseudoRadiusOf("models/SuperBonus"), 0},
        {"Bonus1", pseudoRadiusOf("models/Bonus1"), 0},
        {"EnergyBlob", pseudoRadiusOf("models/EnergyBlob"), 0},
        {"ShieldBoost", pseudoRadiusOf("models/ShieldBoost"), 0},
        {"ArmorPierce", pseudoRadiusOf("models/ArmorPierce"), 0},
        {"WeaponUpgrade", pseudoRadiusOf("models/WeaponUpgrade"), 0},
        {"BallOfFire", 0.5f * halfWidthOf("BallOfFire"), 40},
        {"BallOfIce", 0.05f * halfWidthOf("BallOfIce"), -1},
        {"BallOfPoison", 0.05f * halfWidthOf("BallOfPoison"), -1},
        {"SwarmLeader", 0.5f * halfWidthOf("BallOfIce"), 0},
        {"SwarmElement", 1, 1},
        {"WingPhaser1", 0.05f * halfWidthOf("WingPhaser1"), -1},
        {"FlankBurstLeft", 0.04f * halfWidthOf("FlankBurstLeft"), 500},
        {"FlankBurstRight", 0.04f * halfWidthOf("FlankBurstRight"), 500},
    };
    ParticleGroup* g = ParticleWorld::group(SHOOTABLE_BONUS_GROUP);
    for (const CollisionCase& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_GT(c.radius, 0.0f);
        ParticleInfo tmpl;
        tmpl.position = vec3(0, 0, -100);
        tmpl.damage = 77;
        ParticleInfo* p = g->newParticle(c.type, tmpl);
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->radius, c.radius);
        EXPECT_EQ(p->damage, c.damage < 0 ? 77 : c.damage);
        EXPECT_EQ(p->tod, -1.0f);
        // Marked dead: the next update removes it ... except the ones that
        // hits do not stop. A swarm leader ignores its hits altogether (it
        // takes a tod of 0 for the reset of its group).
        const bool leader = std::string(c.type) == "SwarmLeader";
        if (leader) {
            p->particle->hit(p, 100, 0);
        } else {
            p->tod = 0.0f;
        }
        g->updateParticles();
        bool survives = leader || std::string(c.type).rfind("FlankBurst", 0) == 0;
        EXPECT_EQ(g->aliveCount, survives ? 1 : 0);
        g->reset();
        // The recycled slot, still marked dead, is alive again after init.
        ParticleInfo* again = g->newParticle(c.type, 0, 0, -100);
        EXPECT_EQ(again, p);
        EXPECT_EQ(again->tod, -1.0f);
        g->reset();
    }
}

}  // namespace
