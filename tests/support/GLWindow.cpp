/*
 * Opens an SDL OpenGL window, reads back its pixels, saves it as PNG and captures draw calls
 * through OpenGL feedback mode. open() and recreate() set ok_; clear() resets the projection and
 * state that later drawing assumes, and battleScene() builds on clear() and gameView().
 * captureFeedback parses the raw feedback buffer into polygons and points, and Feedback::quads
 * joins triangle pairs back into quads.
 */
#include "support/GLWindow.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cmath>

#include "foundation/PNG.h"

GLWindow::GLWindow(int w, int h) : width(w), height(h)
{
    ok_ = open();
}

GLWindow::~GLWindow()
{
    // Quitting the video subsystem also closes the window and its context.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* GLWindow::error() const
{
    return SDL_GetError();
}

bool GLWindow::open()
{
    // Each failure returns false and leaves SDL's message for error().
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A depth of 0 takes the display's current bit depth.
    if (!SDL_SetVideoMode(width, height, 0, SDL_OPENGL)) {
        return false;
    }
    clear();
    return true;
}

bool GLWindow::recreate()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ok_ = open();
    return ok_;
}

void GLWindow::clear(float r, float g, float b)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel: a vertex drawn at (10, 20) lands on window pixel (10, 20).
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Rows read back are packed without padding; pixel() and pixels() read four RGBA bytes a
    // pixel.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GLWindow::Pixel GLWindow::pixel(int x, int y) const
{
    // glFinish makes every queued draw land before the read.
    glFinish();
    Pixel p = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return p;
}

std::vector<GLWindow::Pixel> GLWindow::pixels() const
{
    glFinish();
    std::vector<Pixel> out(static_cast<size_t>(width) * height);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

void GLWindow::gameView()
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    double t = 2.0 * std::tan(0.46364671579229366);
    // The extents grow linearly with distance, so at depth 100 they are 50 times those at the near
    // plane 2; the width is 4/3 of the height.
    glFrustum(-t * 4.0 / 3.0, t * 4.0 / 3.0, -t, t, 2.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLWindow::battleScene()
{
    clear();
    gameView();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    static const GLfloat light[] = {20.0f, 0.0f, -50.0f, 1.0f};
    // With w = 1 the light is a point; given while the modelview is identity, it stays in eye
    // coordinates.
    glLightfv(GL_LIGHT0, GL_POSITION, light);
}

bool GLWindow::save(const std::string& file) const
{
    glFinish();
    SDL_Surface* surface = SDL_CreateRGBSurface(0, width, height, 24, 0, 0, 0, 0);
    if (surface == nullptr) {
        return false;
    }
    // SDL pads the 24-bit surface's rows to multiples of four bytes, so the read uses that
    // alignment; it goes back to 1 for pixel() and pixels().
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, surface->pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    PNG png(false);
    bool saved = png.Save(surface, file);
    SDL_FreeSurface(surface);
    return saved;
}

static bool same(const FeedbackVertex& a, const FeedbackVertex& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.r == b.r && a.g == b.g && a.b == b.b &&
           a.a == b.a && a.s == b.s && a.t == b.t;
}

bool Feedback::quads(std::vector<FeedbackQuad>& out) const
{
    out.clear();
    for (size_t i = 0; i < polygons.size(); i++) {
        const auto& p = polygons[i];
        if (p.size() == 4) {
            out.push_back({p[0], p[1], p[2], p[3]});
            continue;
        }
        // A lone triangle, or a last one without a partner, makes the result false; out keeps the
        // quads found up to there.
        if (p.size() != 3 || i + 1 >= polygons.size()) {
            return false;
        }
        const auto& q = polygons[++i];
        if (q.size() != 3 || !same(p[1], q[0]) || !same(p[2], q[2])) {
            return false;
        }
        // Triangles (v0 v1 v3) and (v1 v2 v3) share v1 and v3 and give back v0 v1 v2 v3.
        out.push_back({p[0], p[1], q[1], p[2]});
    }
    return true;
}

Feedback captureFeedback(const std::function<void()>& draw)
{
    // Static, so the 65536-float buffer is allocated once and reused by every capture.
    static std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the count of floats written, negative when the buffer
    // overflowed.
    GLint n = glRenderMode(GL_RENDER);

    Feedback fb;
    if (n < 0) {
        fb.overflow = true;
        return fb;
    }
    const int per = 3 + 4 + 4;  // position, RGBA colour, texture s t r q
    auto vertexAt = [&](GLint i) {
        const GLfloat* f = &buffer[i];
        // Only nine of the eleven floats are kept: texture r and q are skipped.
        return FeedbackVertex{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]};
    };
    GLint i = 0;
    while (i < n) {
        GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            GLint count = static_cast<GLint>(buffer[i++]);
            std::vector<FeedbackVertex> polygon;
            for (GLint k = 0; k < count; k++, i += per) {
                polygon.push_back(vertexAt(i));
            }
            fb.polygons.push_back(polygon);
        } else if (token == GL_POINT_TOKEN) {
            fb.points.push_back(vertexAt(i));
            i += per;
        } else if (token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            i += per;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            // A line token carries two vertices; pass-through carries one float.
            i += 2 * per;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {
            // An unknown token stops the parse, since the size of what follows it is unknown.
            break;
        }
    }
    return fb;
}
