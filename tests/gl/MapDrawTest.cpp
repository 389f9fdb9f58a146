#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "foundation/Singleton.h"
#include "galaxy/Map.h"
#include "galaxy/Planet.h"
#include "shell/Game.h"
#include "shell/Video.h"
#include "support/CampaignTest.h"
#include "support/GLWindow.h"

namespace {

// The galaxy as the map screen draws it: origin (215, 65) of the 1000 x 750
// screen, here one window pixel per unit. With DRAV_SNAPSHOT_DIR set the
// picture is also written there to be looked at.
class MapDrawTest : public CampaignTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ok()) << window.error();
        Video* video = Singleton<Video>::instance();
        video->width = window.width;
        video->height = window.height;
        RandomScript::fresh();
        game().startNewCampaign();
    }
    void draw()
    {
        window.clear();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        game().map.draw(215.0f, 65.0f);
        glDisable(GL_BLEND);
    }

    GLWindow window{1000, 750};
};

}  // namespace

TEST_F(MapDrawTest, DotsInTheirColoursAndTheFuelDiscCutAtTheFrame)
{
    game().cargo.findItem("Fuel").quantity = 100;
    draw();
    if (const char* dir = std::getenv("DRAV_SNAPSHOT_DIR")) {
        // The map screen's frame, for the eye only.
        glColor3f(0.0f, 0.7f, 0.0f);
        glBegin(GL_LINE_LOOP);
        glVertex2f(980, 60);
        glVertex2f(980, 670);
        glVertex2f(210, 670);
        glVertex2f(210, 60);
        glEnd();
        EXPECT_TRUE(window.save(std::string(dir) + "/galaxy-map.png"));
    }

    // XEN at (30, 30) lies at (245, 95); the disc of radius 100 reaches
    // left of the frame and below it, where the scissor box cuts it.
    GLWindow::Pixel inside = window.pixel(230, 95);
    EXPECT_EQ(inside.r, 61);
    EXPECT_EQ(inside.g, 102);
    EXPECT_EQ(inside.b, 51);
    for (auto [x, y] : {std::pair{205, 95}, {245, 55}, {211, 95}, {245, 61}}) {
        GLWindow::Pixel cut = window.pixel(x, y);
        EXPECT_EQ(cut.r + cut.g + cut.b, 0) << x << ", " << y;
    }
    GLWindow::Pixel edge = window.pixel(212, 62);
    EXPECT_GT(edge.g, 0);

    // Feedback clips at the window; a disc of 60 stays inside it. Picture
    // numbers a saved game may hold beyond the seven draw white.
    game().cargo.findItem("Fuel").quantity = 60;
    game().map.planets[0]->texture = 7;
    game().map.planets[1]->texture = -2147483647 - 1;
    Feedback fb = captureFeedback([this] { draw(); });
    const Map& map = game().map;
    ASSERT_EQ(fb.points.size(), map.planets.size());
    struct Colour
    {
        float r, g, b;
    } colours[] = {{1, 1, 0},       {1, 1, 1}, {1, 0.4f, 0.3f}, {0, 0.8f, 1},
                   {1, 0.4f, 0.3f}, {1, 1, 0}, {0, 0.8f, 1}};
    for (size_t i = 0; i < map.planets.size(); ++i) {
        const Planet* p = map.planets[i];
        const FeedbackVertex& v = fb.points[i];
        ASSERT_FLOAT_EQ(v.x, 215 + p->x) << p->name;
        ASSERT_FLOAT_EQ(v.y, 65 + p->y) << p->name;
        const Colour& c = p->texture >= 0 && p->texture < 7 ? colours[p->texture] : Colour{1, 1, 1};
        ASSERT_FLOAT_EQ(v.r, c.r) << p->name;
        ASSERT_FLOAT_EQ(v.g, c.g) << p->name;
        ASSERT_FLOAT_EQ(v.b, c.b) << p->name;
    }
    // One polygon of 72 corners, 5 degrees apart (Mesa hands it back as a
    // fan of triangles).
    std::set<int> corners;
    for (const std::vector<FeedbackVertex>& polygon : fb.polygons) {
        for (const FeedbackVertex& v : polygon) {
            float degrees = std::atan2(v.y - 95, v.x - 245) * 180.0f / static_cast<float>(M_PI);
            int k = static_cast<int>(std::lround((degrees < 0 ? degrees + 360 : degrees) / 5)) % 72;
            corners.insert(k);
            float angle = static_cast<float>(k * 5 * M_PI / 180.0);
            EXPECT_NEAR(v.x, 245 + 60 * std::cos(angle), 1e-3) << k;
            EXPECT_NEAR(v.y, 95 + 60 * std::sin(angle), 1e-3) << k;
            EXPECT_FLOAT_EQ(v.a, 0.4f);
        }
    }
    EXPECT_EQ(corners.size(), 72u);

    // Without a current planet there is no disc.
    game().currentPlanet = nullptr;
    EXPECT_TRUE(captureFeedback([this] { draw(); }).polygons.empty());
}
