#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FrameWorld.h"
#include "action/Hero.h"
#include "action/ParticleDrawState.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/Video.h"
#include "shell/platform/Camera.h"
#include "shell/platform/RealTime.h"

namespace {

// Whole battle frames drawn twice: with every particle setting and
// restoring its own state, and through the particle pass that keeps state
// and joins sprites. The pictures must agree to the rounding of the
// sprites' corners.
class ParticlePassFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(w.ok) << w.error;
        w.reset();
        GameState::frameFraction = 0.5f;
    }
    void TearDown() override
    {
        ParticleDrawState::cached = true;
        Singleton<Camera>::instance()->yaw = 0.0f;
        Singleton<Camera>::instance()->pitch = 0.0f;
        w.hero->weaponFire(false, 0);
        w.reset();
    }

    // The frame as FrameWorld::draw makes it; the scene's particle pass
    // must leave the state the overlay starts from.
    std::vector<GLWindow::Pixel> drawn(bool cached)
    {
        ParticleDrawState::cached = cached;
        w.video->drawScene();
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        w.video->drawOverlay(RealTime::now());
        glFinish();
        return w.pixels();
    }

    // Draws the frame both ways (after one frame that lets the rockets lay
    // their smoke) and compares them. A joined sprite's corners are
    // computed here rather than by the driver: each layer of translucent
    // sprites may then round one level apart, and where several overlap
    // (the shield's ring of sparks, smoke over a burning wreck) a few
    // pixels up to three; a wrong state, texture, colour or order changes
    // far more pixels by far more.
    void expectSamePicture(const std::string& name, int leastLit)
    {
        drawn(false);
        const std::vector<GLWindow::Pixel> own = drawn(false);
        const std::vector<GLWindow::Pixel> pass = drawn(true);
        w.keep(name);
        ASSERT_EQ(own.size(), pass.size());
        int lit = 0, offByTwo = 0, worst = 0;
        for (size_t i = 0; i < own.size(); i++) {
            const int d[3] = {std::abs(own[i].r - pass[i].r), std::abs(own[i].g - pass[i].g),
                              std::abs(own[i].b - pass[i].b)};
            const int most = std::max(d[0], std::max(d[1], d[2]));
            worst = std::max(worst, most);
            offByTwo += most > 1;
            lit += own[i].r + own[i].g + own[i].b > 60;
        }
        EXPECT_LE(worst, 3) << name << ": " << offByTwo << " pixels more than one level apart";
        EXPECT_LE(offByTwo, static_cast<int>(own.size() / 10000)) << name;
        EXPECT_GT(lit, leastLit) << name << ": too little drawn to compare";
    }

    FrameWorld& w = FrameWorld::get();
};

ParticleInfo textAt(float x, float y, float z, const char* text)
{
    ParticleInfo t;
    t.position = vec3(x, y, z);
    t.velocity = vec3(0, 0, 0);
    t.color = vec3(1, 0.8f, 0.3f);
    t.extra = vec3(0, 0.1f, 0.1f);
    t.text = text;
    return t;
}

// Every group full, its kinds interleaved so that sprites of several
// kinds, models, texts and swarm kites follow each other in one group.
void fillEveryGroup()
{
    ParticleGroupManager* m = Singleton<ParticleGroupManager>::instance();
    struct Fill
    {
        const char* group;
        std::vector<const char*> types;
    };
    const Fill fills[] = {
        {ENEMIES_GROUP, {"Bonus1", "SuperBonus"}},
        {EFFECTS_GROUP1, {"SmokePuff", "StatusMessage", "MiniSmoke"}},
        {EFFECTS_GROUP2,
         {"ExplosionPiece", "SmokePuff", "ScoreHighlight", "FireSpark2", "StingerTrail",
          "MiniSmoke"}},
        {EFFECTS_GROUP3, {"FireSpark1", "FireSpark3", "Spark"}},
        {HERO_BULLETS_GROUP,
         {"WingPhaser1", "BallOfIce", "FlankBurstLeft", "HeroStinger", "BallOfPoison",
          "FlankBurstRight"}},
        {BONUS_GROUP, {"EnergyBlob", "ShieldBoost", "WeaponUpgrade", "ArmorPierce"}},
        {SHOOTABLE_ENEMY_BULLETS_GROUP, {"BallOfFire", "PlasmaBullet"}},
        {SHOOTABLE_BONUS_GROUP, {"SuperBonus", "Bonus1"}},
    };
    int i = 0;
    for (const Fill& f : fills) {
        ParticleGroup* g = m->getParticleGroup(f.group);
        ASSERT_NE(g, nullptr) << f.group;
        for (size_t k = 0;; k++, i += 7) {
            const std::string type = f.types[k % f.types.size()];
            // Off the grid of pixel centres that whole units fall on.
            const float x = static_cast<float>(i % 120 - 60) + 0.291f;
            const float y = static_cast<float>(i % 90 - 45) + 0.173f;
            ParticleInfo* p = type == "StatusMessage" || type == "ScoreHighlight"
                                  ? g->newParticle(type, textAt(x, y, -100, "+250"))
                                  : g->newParticle(type, x, y, -100);
            if (p == nullptr) {
                break;
            }
        }
    }
    // Swarms: leaders with their kites.
    ParticleGroup* swarm = m->getParticleGroup(ENEMIES_BULLETS_GROUP);
    ParticleInfo t;
    t.position = vec3(0, 0, -100);
    t.velocity = vec3(1, -1, 0);
    for (int n = 0; n < 20; n++) {
        t.position = vec3(n * 6.0f - 60, 30, -100);
        ParticleInfo* leader = swarm->newParticle("SwarmLeader", t);
        ASSERT_NE(leader, nullptr);
        ParticleInfo e = t;
        e.related = leader;
        for (int k = 0; k < 10; k++) {
            e.position = vec3(n * 6.0f - 60 + k * 0.7f, 30 - k * 1.3f, -100);
            e.velocity = vec3(0.3f * k - 1.5f, -1, 0);
            if (swarm->newParticle("SwarmElement", e) == nullptr) {
                break;
            }
        }
    }
}

TEST_F(ParticlePassFrameTest, FullBattleFrameIsTheSameWithStateKept)
{
    fillEveryGroup();
    expectSamePicture("full-battle", 20000);
}

TEST_F(ParticlePassFrameTest, SpritesTurnWithTheCameraAsBefore)
{
    // Joined sprites take the billboard turn and their own angle on the
    // CPU: a turned camera and rotating bullets check both.
    fillEveryGroup();
    Singleton<Camera>::instance()->yaw = 12.0f;
    Singleton<Camera>::instance()->pitch = -7.0f;
    expectSamePicture("turned-camera", 10000);
}

TEST_F(ParticlePassFrameTest, TypicalBattleFrameIsTheSameWithStateKept)
{
    // A campaign's first battle 6 s in with fire held, as the game plays it.
    w.game->startNewCampaign();
    w.game->startNewGame();
    GameState::stopwatch.pause();
    w.hero->weaponFire(true, 0);
    for (int i = 0; i < 180; i++) {
        GameState::stopwatch.pausedTime += LOGIC_STEP;
        w.game->updateInGameLogic();
        w.game->updateOtherLogic();
    }
    GameState::frameFraction = 0.5f;
    ASSERT_GT(Singleton<ParticleGroupManager>::instance()->getAliveCount(), 100);
    expectSamePicture("typical-battle", 2000);
}

}  // namespace
