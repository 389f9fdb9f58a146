#pragma once

#include <stdint.h>

#include <array>
#include <functional>
#include <string>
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
    // Every pixel of the window, the bottom row first.
    std::vector<Pixel> pixels() const;

    // The game's 3D view: its fixed 4:3 frustum, where the play plane
    // z = -100 shows x -66.7..66.7 and y -50..50; modelview identity.
    void gameView();
    // Clears, then the game view with the frame's 3D state as the display
    // sets it before the ship and the particles: depth test, lighting with
    // the frame's point light, blending and colour material.
    void battleScene();
    // Writes the back buffer to a PNG file; false when that fails.
    bool save(const std::string& file) const;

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

using FeedbackQuad = std::array<FeedbackVertex, 4>;

// What a draw call produced, as reported by feedback mode: every polygon
// and every point in drawing order. Mesa hands a quad v0 v1 v2 v3 back as the triangles
// (v0 v1 v3) and (v1 v2 v3).
struct Feedback
{
    std::vector<std::vector<FeedbackVertex>> polygons;
    std::vector<FeedbackVertex> points;
    bool overflow = false;
    // The polygons taken as quads in their original corner order: each a
    // 4-gon or such a pair of triangles. False when they are not.
    bool quads(std::vector<FeedbackQuad>& out) const;
};

// Runs draw in feedback mode (nothing reaches the screen).
Feedback captureFeedback(const std::function<void()>& draw);
