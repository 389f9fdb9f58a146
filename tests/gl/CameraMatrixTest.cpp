/*
 * Checks the modelview matrix that Camera::place and Camera::billboard leave in a live GL context.
 */
#include "shell/platform/Camera.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "support/GLWindow.h"

static void expectIdentity(const char* what)
{
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; i++) {
        // Indices 0, 5, 10 and 15 are the diagonal of the column-major 4 by 4 matrix.
        EXPECT_NEAR(m[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-5f) << what << " element " << i;
    }
}

TEST(CameraMatrix, BillboardUndoesTheViewRotation)
{
    GLWindow window;
    ASSERT_TRUE(window.ok()) << window.error();
    glMatrixMode(GL_MODELVIEW);

    Camera still;
    glLoadIdentity();
    still.place();
    expectIdentity("place at rest");
    still.billboard();
    expectIdentity("billboard at rest");

    Camera turned;
    turned.yaw = 30.0f;
    turned.pitch = -20.0f;
    glLoadIdentity();
    turned.place();
    turned.billboard();
    expectIdentity("place then billboard");

    // The view moves the world opposite to the camera.
    Camera moved;
    moved.x = 3.0f;
    moved.z = -7.0f;
    glLoadIdentity();
    moved.place();
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // Elements 12 and 14 hold the x and z translation: a camera at x 3, z -7 shifts the world by
    // -3 and 7.
    EXPECT_FLOAT_EQ(m[12], -3.0f);
    EXPECT_FLOAT_EQ(m[14], 7.0f);
}
