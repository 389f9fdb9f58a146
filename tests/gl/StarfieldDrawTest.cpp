#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "enemies/Starfield.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "render/GLBitmapCollection.h"
#include "render/GLTexture.h"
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

TEST_F(StarfieldDrawTest, NebulasAreTranslucentInTheirColours)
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
    // Each nebula is its outline, a fan of triangles.
    const size_t fan = sky.nebulaOutline.corners().size() - 2;
    ASSERT_GE(fan, 1u);
    ASSERT_EQ(fb.polygons.size(), 3 * fan);
    for (int i = 0; i < 3; i++) {
        const FeedbackVertex& v = fb.polygons[i * fan][0];
        EXPECT_FLOAT_EQ(v.r, std::min(1.0f, sky.nebulas[i].r));  // GL clamps
        EXPECT_FLOAT_EQ(v.g, std::min(1.0f, sky.nebulas[i].g));
        EXPECT_FLOAT_EQ(v.a, 0.3f);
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

// The nebula is drawn as its outline; with blending that must leave every
// pixel as the sprite's whole quad would, whatever its turn and size, for
// sprites not square, and for texels the repeating texture brings in from
// the sheet's far edge.
TEST_F(StarfieldDrawTest, TheOutlineLeavesEveryPixelAsTheWholeQuad)
{
    Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");
    Starfield sky;
    ASSERT_NE(sky.nebulaBitmaps, nullptr);

    // Sheets of our own: 32 texels square, transparent but for the white
    // texels given.
    auto makeSheet = [](GLBitmapCollection& sheet, std::initializer_list<std::pair<int, int>> lit,
                        std::initializer_list<GLBitmapCollection::BitmapInfo> sprites) {
        SDL_Surface* image =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 32, 32, 32, 0xff, 0xff00, 0xff0000, 0xff000000);
        SDL_FillRect(image, nullptr, 0);
        for (const auto& texel : lit) {
            static_cast<uint32_t*>(image->pixels)[texel.second * 32 + texel.first] = 0xffffffff;
        }
        SDL_SetAlpha(image, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
        sheet.texture = new GLTexture(GL_TEXTURE_2D, image, false);
        for (const GLBitmapCollection::BitmapInfo& info : sprites) {
            sheet.entry[sheet.count++] = info;
        }
        sheet.sheetWidth = 32;
    };
    // A few texels at its edges, the sprite the whole sheet.
    GLBitmapCollection edges;
    makeSheet(edges, {{5, 0}, {31, 13}, {5, 31}}, {{0, 0, 0, 0, 32, 32, "Edges"}});
    SpriteOutline edgesOutline;
    edgesOutline.measure(edges, 0);
    ASSERT_LT(edgesOutline.covered(), 1.0f);
    // Sprites not square: one wider than tall with a texel in the row
    // above it, one taller than wide with a texel in the column to its
    // right, each with texels of its own.
    GLBitmapCollection shapes;
    makeSheet(shapes, {{12, 3}, {9, 6}, {22, 10}, {10, 20}, {5, 15}, {3, 28}},
              {{0, 0, 8, 4, 16, 8, "Wide"}, {0, 0, 2, 14, 8, 16, "Tall"}});
    SpriteOutline wide, tall;
    wide.measure(shapes, 0);
    tall.measure(shapes, 1);
    EXPECT_LT(wide.covered(), 1.0f);
    EXPECT_LT(tall.covered(), 1.0f);

    struct Case
    {
        GLBitmapCollection* sheet;
        uint32_t index;
        const SpriteOutline* outline;
        float x, y, angle, sizeX, sizeY;
    };
    const Case cases[] = {
        {sky.nebulaBitmaps, sky.nebulaIndex, &sky.nebulaOutline, 0, 0, 0, 1, 1},
        {sky.nebulaBitmaps, sky.nebulaIndex, &sky.nebulaOutline, 20, -10, 37, 0.45f, 0.8f},
        {sky.nebulaBitmaps, sky.nebulaIndex, &sky.nebulaOutline, -30, 25, 200, 1.6f, 1.2f},
        {&edges, 0, &edgesOutline, 5, 5, 15, 3, 2.5f},
        {&shapes, 0, &wide, -20, 10, 25, 2.5f, 2.0f},
        {&shapes, 1, &tall, 25, -5, -40, 2.0f, 2.5f},
    };
    auto frame = [&](const Case& c, bool whole) {
        window.clear(0.2f, 0.5f, 0.7f);
        window.gameView();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
        c.sheet->texture->bind();
        glColor4f(1.0f, 0.6f, 0.2f, 0.3f);
        glTranslatef(c.x, c.y, -150.0f);
        glRotatef(c.angle, 0.0f, 0.0f, 1.0f);
        if (whole) {
            c.sheet->DrawC(c.index, 0.0f, 0.0f, c.sizeX, c.sizeY, 0.0f);
        } else {
            c.outline->drawC(*c.sheet, c.index, 0.0f, 0.0f, c.sizeX, c.sizeY, 0.0f);
        }
        glDisable(GL_TEXTURE_2D);
        return window.pixels();
    };
    for (const Case& c : cases) {
        std::vector<GLWindow::Pixel> quad = frame(c, true);
        std::vector<GLWindow::Pixel> outline = frame(c, false);
        // Texture coordinates interpolated between other corners may round
        // a filter weight the other way: one level at most.
        int step = 0, lit = 0;
        for (size_t i = 0; i < quad.size(); i++) {
            step =
                std::max({step, std::abs(quad[i].r - outline[i].r),
                          std::abs(quad[i].g - outline[i].g), std::abs(quad[i].b - outline[i].b)});
            lit += quad[i].r != quad[0].r || quad[i].g != quad[0].g;
        }
        EXPECT_LE(step, 1) << "at angle " << c.angle;
        EXPECT_GT(lit, 0) << "at angle " << c.angle << ": something was drawn";
    }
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
