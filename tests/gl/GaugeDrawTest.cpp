#include "menus/Gauge.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/GLWindow.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {

// The gauge's bar in a real context: one polygon from green at its left
// end to red at its right, hanging below the line y; the line width left
// at the thinnest supported one of at least 2. No font here: the texts
// are left out.
TEST(GaugeDraw, BarRunsGreenToRedAndTheLineWidthStaysSet)
{
    TempDir dir(true);
    GLWindow window(256, 256);
    ProcessReset reset;
    ASSERT_TRUE(window.ok()) << window.error();
    window.clear();

    struct Case
    {
        float value, maxValue, right;
    };
    const Case cases[] = {{50, 100, 35}, {0, 100, 10}, {300, 100, 160}};
    for (const Case& c : cases) {
        Feedback fb = captureFeedback([&] { gauge("", 10, 100, 50, 20, c.value, c.maxValue, ""); });
        ASSERT_FALSE(fb.polygons.empty()) << c.value;
        // The polygon comes back as a pair of triangles or one 4-gon; its
        // corners, in order, are all among these.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& polygon : fb.polygons) {
            for (const FeedbackVertex& v : polygon) {
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
                if (c.right != 10.0f) {  // a bar of width 0 has both colours at x 10
                    bool left = v.x == 10.0f;
                    EXPECT_FLOAT_EQ(v.g, left ? 1.0f : 0.0f) << c.value;
                    EXPECT_FLOAT_EQ(v.r, left ? 0.0f : 1.0f) << c.value;
                }
                EXPECT_FLOAT_EQ(v.b, 0.0f);
            }
        }
        EXPECT_FLOAT_EQ(minX, 10.0f) << c.value;
        EXPECT_FLOAT_EQ(maxX, c.right) << c.value;  // not limited by maxValue
        EXPECT_FLOAT_EQ(minY, 79.0f);
        EXPECT_FLOAT_EQ(maxY, 99.0f);
    }

    GLfloat range[2], step, width;
    glGetFloatv(GL_LINE_WIDTH_RANGE, range);
    glGetFloatv(GL_LINE_WIDTH_GRANULARITY, &step);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, chooseLineWidth(2.0f, range[0], range[1], step));
}

}  // namespace
