#pragma once

#include <stdint.h>

#include <functional>
#include <vector>

// A real SDL 1.2 OpenGL window for tests that draw (tests/gl, run under
// the test command's private Xvfb with Mesa's software renderer). The
// projection maps x 0..width and y 0..height to window pixels and depth
// -1..1 to window depth 1..0, so feedback coordinates equal drawn ones.
class GLWindow
{
public:
    GLWindow(int width = 64, int height = 64);
    // Closes the window and quits SDL's video subsystem.
    ~GLWindow();

    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    // True when the window and its context exist; otherwise error() says why.
    bool ok() const { return ok_; }
    const char* error() const;

    // Closes the window and the video subsystem and opens them again: the
    // old context goes, and with it every texture and display list.
    bool recreate();

    // Clears to the colour and resets the fixed projection and state.
    void clear(float r = 0, float g = 0, float b = 0);

    struct Pixel
    {
        uint8_t r, g, b, a;
    };
    // The pixel at window coordinates (x, y), y counted from the bottom.
    Pixel pixel(int x, int y) const;

    int width, height;

private:
    bool open();
    bool ok_ = false;
};

// One vertex of OpenGL's feedback (GL_3D_COLOR_TEXTURE): window position,
// colour and texture coordinate.
struct FeedbackVertex
{
    float x, y, z;
    float r, g, b, a;
    float s, t;
};

// What a draw call produced, as reported by feedback mode: every polygon
// (a quad may come back as two triangles), in drawing order.
struct Feedback
{
    std::vector<std::vector<FeedbackVertex>> polygons;
    bool overflow = false;
    // The distinct vertices in order of first appearance.
    std::vector<FeedbackVertex> corners() const;
};

// Runs draw in feedback mode (nothing reaches the screen).
Feedback captureFeedback(const std::function<void()>& draw);
