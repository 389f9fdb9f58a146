#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "action/ParticleType.h"
#include "foundation/Constants.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "shell/GameState.h"
#include "support/GLWindow.h"
#include "support/RandomState.h"
#include "support/SourceDir.h"

namespace {

// The effect and text particles drawn in the game's view with the shipped
// data. The types keep their sheet, models and font for the whole process,
// so this is the one test of its process that makes them; with
// DRAV_SNAPSHOT_DIR set the picture is also written there to be looked at.
class ParticleDrawTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(window.ok()) << window.error(); }

    // Window pixel of a point of the play plane (z -100): 3 pixels a unit.
    GLWindow::Pixel at(float x, float y) const
    {
        return window.pixel(static_cast<int>(200 + x * 3), static_cast<int>(150 + y * 3));
    }

    static bool lit(const GLWindow::Pixel& p, int least = 60) { return p.r + p.g + p.b > least; }

    // Whether any pixel of the window box [x0, x1) x [y0, y1) is lit.
    bool litIn(int x0, int y0, int x1, int y1) const
    {
        for (int y = y0; y < y1; y++) {
            for (int x = x0; x < x1; x++) {
                if (lit(window.pixel(x, y))) {
                    return true;
                }
            }
        }
        return false;
    }

    RandomState random;
    GLWindow window{400, 300};
};

ParticleInfo templateAt(float x, float y, float z, const char* text = "")
{
    ParticleInfo t;
    t.position = vec3(x, y, z);
    t.velocity = vec3(0, 0, 0);
    t.color = vec3(1, 1, 0.3f);
    t.text = text;
    t.extra = vec3(0, 0.1f, 0.1f);
    return t;
}

TEST_F(ParticleDrawTest, EffectsAndTextsShowInTheBattleView)
{
    Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");
    ParticleGroupManager* m = Singleton<ParticleGroupManager>::instance();
    m->addGameGroups();
    ParticleGroup* fx = m->getParticleGroup(EFFECTS_GROUP2);
    ASSERT_NE(fx, nullptr);

    ParticleGroup* ticker = m->getParticleGroup(EFFECTS_GROUP1);
    ticker->newParticle("StatusMessage", templateAt(0, 5, -50, "LEVEL ONE"));
    for (int i = 0; i < 4; i++) {
        fx->newParticle("SmokePuff", -45, 20 + i * 3.0f, -100);
        fx->updateParticles();
    }
    fx->newParticle("MiniSmoke", templateAt(-25, 20, -100));
    const char* sparks[] = {"FireSpark1", "FireSpark2", "FireSpark3"};
    for (int i = 0; i < 12; i++) {
        fx->newParticle(sparks[i % 3], 0, 20, -100);
    }
    for (int i = 0; i < 40; i++) {
        fx->newParticle("ExplosionPiece", 30, 20, -100);
    }
    fx->newParticle("ScoreHighlight", templateAt(-35, -25, -100, "+1000"));
    for (int i = 0; i < 5; i++) {
        m->update();  // pieces spread, the ticker moves in
    }
    for (int i = 0; i < 60; i++) {
        ticker->updateParticles();  // with the five steps above: x 70 to 5
    }
    GameState::frameFraction = 0.5f;
    window.battleScene();
    m->draw();
    if (const char* dir = std::getenv("DRAV_SNAPSHOT_DIR")) {
        EXPECT_TRUE(window.save(std::string(dir) + "/particles.png"));
    }

    EXPECT_FALSE(lit(at(-60, -45)));    // empty sky
    EXPECT_TRUE(lit(at(-44, 27), 15));  // the faint smoke column
    EXPECT_TRUE(lit(at(0, 20)));        // the sparks
    GLWindow::Pixel debris = at(30, 20);
    EXPECT_TRUE(lit(debris));
    EXPECT_GT(debris.r, debris.b);  // red-lit debris
    // The ticker at depth -50 (6 pixels a unit there) from x 5.5 (halfway
    // between its last two steps), y 5 on; the highlight's small text at
    // (-35, -25).
    EXPECT_TRUE(litIn(236, 180, 320, 200));
    EXPECT_FALSE(litIn(200, 180, 230, 200));
    EXPECT_TRUE(litIn(94, 73, 115, 80));
    m->reset();

    // A fire spark's colour takes the current alpha, a highlight's the
    // interpolated one (the frame halfway between two steps).
    ParticleInfo* spark = fx->newParticle("FireSpark1", 0, 0, -100);
    spark->prevExtra.z = 0.2f;
    spark->extra.z = 0.6f;
    ParticleInfo* text = fx->newParticle("ScoreHighlight", templateAt(0, 0, -100, "5"));
    text->prevExtra.z = 0.5f;
    text->extra.z = 0.3f;
    window.battleScene();
    Feedback sparkQuads = captureFeedback([&] { spark->particle->draw(spark); });
    Feedback textQuads = captureFeedback([&] { text->particle->draw(text); });
    ASSERT_FALSE(sparkQuads.polygons.empty());
    ASSERT_FALSE(textQuads.polygons.empty());
    EXPECT_FLOAT_EQ(sparkQuads.polygons[0][0].a, 0.6f);
    EXPECT_FLOAT_EQ(textQuads.polygons[0][0].a, 0.4f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));  // both put the frame's state back
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // "Spark" draws in the caller's matrix and state, at its position
    // interpolated by the real-time fraction, with the sheet's texture.
    ParticleInfo* falling = fx->newParticle("Spark", 0, 0, -100);
    falling->prevPosition = vec3(100, 100, 0);
    falling->position = vec3(120, 140, 0);
    GameState::frameFractionOther = 0.25f;
    window.clear();
    glEnable(GL_TEXTURE_2D);
    Feedback fallingQuads = captureFeedback([&] { falling->particle->draw(falling); });
    std::vector<FeedbackQuad> quads;
    ASSERT_TRUE(fallingQuads.quads(quads));
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ((quads[0][0].x + quads[0][2].x) / 2, 105.0f);
    EXPECT_FLOAT_EQ((quads[0][0].y + quads[0][2].y) / 2, 110.0f);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    m->reset();
}

}  // namespace
