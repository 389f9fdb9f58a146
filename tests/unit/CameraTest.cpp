/*
 * Tests Camera's mouse look, which clamps pitch to -90..90 and wraps yaw into 0..360, and its
 * movement. While a direction is held, each update steps 0.3 along the heading.
 */
#include <gtest/gtest.h>

#include "shell/platform/Camera.h"

TEST(Camera, MouseLookClampsPitchAndWrapsYaw)
{
    Camera c;
    c.mouseLook(0.0f, 0.0f);
    EXPECT_EQ(c.pitch, 0.0f);
    EXPECT_EQ(c.yaw, 0.0f);

    // A horizontal move of -30 turns yaw to 30, and a vertical move of 100 is cut to the pitch
    // limit.
    c.mouseLook(-30.0f, 100.0f);
    EXPECT_FLOAT_EQ(c.pitch, 90.0f);
    EXPECT_FLOAT_EQ(c.yaw, 30.0f);

    c.mouseLook(0.0f, -500.0f);
    EXPECT_FLOAT_EQ(c.pitch, -90.0f);

    struct Case
    {
        float yaw;
        float wrapped;
    };
    // A tiny negative yaw must wrap to 0, not to 360; a huge yaw must still land in range.
    const Case cases[] = {{-10.0f, 350.0f}, {360.0f, 0.0f}, {725.0f, 5.0f}, {-1e-9f, 0.0f}};
    for (const Case& k : cases) {
        c.yaw = k.yaw;
        c.clampCamera();
        EXPECT_NEAR(c.yaw, k.wrapped, 1e-4f) << "yaw " << k.yaw;
    }
    c.yaw = 1e30f;  // must not take forever
    c.clampCamera();
    EXPECT_GE(c.yaw, 0.0f);
    EXPECT_LT(c.yaw, 360.0f);
}

TEST(Camera, MovementFollowsHeadingAndPitch)
{
    struct Case
    {
        Direction::DirectionEnum d;
        float pitch;
        float x, y, z;
    };
    // Forward and back tilt with the pitch, while left and right ignore it.
    const Case cases[] = {
        {Direction::Up, 0.0f, 0.0f, 0.0f, -0.3f},  // forward is -z
        {Direction::Down, 0.0f, 0.0f, 0.0f, 0.3f},
        {Direction::Left, 0.0f, -0.3f, 0.0f, 0.0f},
        {Direction::Right, 0.0f, 0.3f, 0.0f, 0.0f},
        {Direction::Up, 90.0f, 0.0f, 0.3f, 0.0f},  // looking straight up
        {Direction::Down, 90.0f, 0.0f, -0.3f, 0.0f},
        {Direction::Left, 90.0f, -0.3f, 0.0f, 0.0f},  // sideways stays level
    };
    for (const Case& k : cases) {
        Camera c;
        c.pitch = k.pitch;
        c.move(k.d, true);
        c.update();
        EXPECT_NEAR(c.x, k.x, 1e-5f) << k.d << " pitch " << k.pitch;
        EXPECT_NEAR(c.y, k.y, 1e-5f) << k.d << " pitch " << k.pitch;
        EXPECT_NEAR(c.z, k.z, 1e-5f) << k.d << " pitch " << k.pitch;
        // Releasing the direction stops the motion, so the next update leaves the position where
        // it is.
        c.move(k.d, false);
        c.update();
        EXPECT_NEAR(c.z, k.z, 1e-5f) << "stopped";
    }
}
