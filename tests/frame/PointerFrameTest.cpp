#include <GL/gl.h>
#include <gtest/gtest.h>

#include "FrameWorld.h"
#include "menus/ScreenArt.h"
#include "menus/ScreenPointer.h"
#include "shell/Video.h"

namespace {

// The screens test their items at the pointer's position and draw the
// pointer's sprite anchored there: the arrow's drawn tip (its first light
// pixel from the top, and the leftmost of that row) is that point. The
// sprite starts at the anchor's x, so the tip, inside the sprite's rim,
// stands up to two units right of it.
TEST(PointerFrameTest, TheDrawnTipIsThePointThatClicks)
{
    FrameWorld& w = FrameWorld::get();
    ASSERT_TRUE(w.ok) << w.error;
    uint32_t index = 0;
    ASSERT_TRUE(ScreenArt::loadPointer(index));

    const float points[][2] = {{500, 400}, {250, 600}, {800, 100}, {121, 57}};
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p[0] << "," << p[1]);
        Video::overlayView();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ScreenPointer::draw(index, p[0], p[1]);
        glFinish();

        float tipX = -1.0f, tipY = -1.0f;
        for (float y = p[1] + 8.0f; y >= p[1] - 8.0f && tipY < 0.0f; y -= 1.0f) {
            for (float x = p[0] - 8.0f; x <= p[0] + 8.0f; x += 1.0f) {
                GLWindow::Pixel px = w.at(x, y);
                if (px.r + px.g + px.b > 300) {
                    tipX = x;
                    tipY = y;
                    break;
                }
            }
        }
        ASSERT_GE(tipY, 0.0f) << "no pointer drawn";
        EXPECT_NEAR(tipY, p[1], 1.0f);
        EXPECT_GE(tipX, p[0]);
        EXPECT_LE(tipX, p[0] + 2.0f);
    }
}

}  // namespace
