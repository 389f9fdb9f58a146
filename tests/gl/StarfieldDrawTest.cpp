#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "enemies/Starfield.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "shell/ProcessState.h"
#include "support/GLWindow.h"
#include "support/LogCapture.h"
#include "support/RandomState.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

namespace {

// The sky drawn in the game's view; with DRAV_SNAPSHOT_DIR set the picture
// is also written there to be looked at.
class StarfieldDrawTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(window.ok()) << window.error(); }
    void TearDown() override { ProcessState::reset(); }

    void drawSky(Starfield& sky, bool stars, bool nebulas)
    {
        window.clear();
        window.gameView();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        sky.draw(stars, nebulas);
    }

    void keep(const char* name)
    {
        if (const char* dir = std::getenv("DRAV_SNAPSHOT_DIR")) {
            EXPECT_TRUE(window.save(std::string(dir) + "/" + name));
        }
    }

    RandomState random;
    GLWindow window{400, 300};
};

}  // namespace

TEST_F(StarfieldDrawTest, NebulasAreTranslucentQuadsInTheirColours)
{
    Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");
    Starfield sky;
    ASSERT_NE(sky.nebulaBitmaps, nullptr);
    EXPECT_EQ(sky.nebulaHalfWidth, 64.0f);
    sky.init(-150.0f);
    for (int i = 0; i < Starfield::NUM_NEBULAS; i++) {
        sky.nebulas[i].x = -40.0f + 40.0f * i;  // all three in view
        sky.nebulas[i].y = 0.0f;
    }
    sky.updatePrevs();
    drawSky(sky, true, true);
    keep("starfield.png");

    for (Starfield::Nebula& n : sky.nebulas) {
        n.sizeX = n.sizeY = 0.2f;  // small enough to stay unclipped
    }
    Feedback fb = captureFeedback([&] { drawSky(sky, false, true); });
    std::vector<FeedbackQuad> quads;
    ASSERT_TRUE(fb.quads(quads));
    ASSERT_EQ(quads.size(), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(quads[i][0].r, std::min(1.0f, sky.nebulas[i].r));  // GL clamps
        EXPECT_FLOAT_EQ(quads[i][0].g, std::min(1.0f, sky.nebulas[i].g));
        EXPECT_FLOAT_EQ(quads[i][0].a, 0.3f);
    }
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "lighting back on after the sky";
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // A star in the middle of the sky lights its pixel in its own colour.
    Starfield::Star& s = sky.stars[0];
    s = {0.0f, 0.0f, -150.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    sky.updatePrevs();
    drawSky(sky, true, false);
    GLWindow::Pixel p = window.pixel(200, 150);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.b, 255);
}

TEST_F(StarfieldDrawTest, WithoutTheNebulaSheetOnlyStarsAreDrawn)
{
    TempDir empty(true);
    LogCapture log;
    Starfield sky;
    EXPECT_EQ(sky.nebulaBitmaps, nullptr);
    EXPECT_TRUE(log.contains("Unable to load nebula"));
    sky.init(-150.0f);
    Feedback fb = captureFeedback([&] { drawSky(sky, true, true); });
    EXPECT_TRUE(fb.polygons.empty());
}
