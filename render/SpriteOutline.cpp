#include "render/SpriteOutline.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/GLTexture.h"

namespace {

// Sides of the polygon besides the quad's own: one per direction.
const int DIRECTIONS = 16;

// A texel index of a repeating texture `size` texels long, wrapped into it.
int wrapped(int texel, int size)
{
    int m = texel % size;
    return m < 0 ? m + size : m;
}

struct Line
{
    double a, b, c;  // keeps a x + b y <= c
};

// The part of the polygon on the kept side of the line.
std::vector<SpriteOutline::Point> cut(const std::vector<SpriteOutline::Point>& poly, const Line& l)
{
    std::vector<SpriteOutline::Point> out;
    for (size_t i = 0; i < poly.size(); i++) {
        const SpriteOutline::Point& p = poly[i];
        const SpriteOutline::Point& q = poly[(i + 1) % poly.size()];
        double fp = l.a * p.x + l.b * p.y - l.c;
        double fq = l.a * q.x + l.b * q.y - l.c;
        if (fp <= 0.0) {
            out.push_back(p);
        }
        if ((fp < 0.0 && fq > 0.0) || (fp > 0.0 && fq < 0.0)) {
            double t = fp / (fp - fq);
            out.push_back({static_cast<float>(p.x + t * (q.x - p.x)),
                           static_cast<float>(p.y + t * (q.y - p.y))});
        }
    }
    return out;
}

}  // namespace

void SpriteOutline::measure(const GLBitmapCollection& sheet, uint32_t index)
{
    if (index < sheet.count && sheet.texture != nullptr) {
        measure(sheet.texture->surface, sheet.entry[index]);
    }
}

void SpriteOutline::measure(const SDL_Surface* image, const GLBitmapCollection::BitmapInfo& info)
{
    *this = SpriteOutline();
    if (image == nullptr || image->format->BytesPerPixel != 4 || image->format->Amask == 0 ||
        image->w != image->h || image->w <= 0) {
        return;
    }
    const int size = image->w;
    // A rectangle that does not lie inside the sheet (the data file is
    // outside input) keeps its quad rather than being walked texel by texel.
    if (info.width <= 0 || info.height <= 0 || info.texX < 0 || info.texY < 0 ||
        info.texX > size - info.width || info.texY > size - info.height) {
        return;
    }
    auto visible = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(image->pixels) +
                           static_cast<size_t>(wrapped(y, size)) * image->pitch +
                           4 * static_cast<size_t>(wrapped(x, size));
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return (v & image->format->Amask) != 0;
    };

    // Linear filtering reads texel j for texture positions (in texels) from
    // j - 0.5 to j + 1.5: a square of half side 1 around the texel's centre.
    // The texels just outside the sprite reach into its edge.
    Line side[DIRECTIONS];
    for (int d = 0; d < DIRECTIONS; d++) {
        double angle = 2.0 * M_PI * d / DIRECTIONS;
        side[d] = {std::cos(angle), std::sin(angle), -HUGE_VAL};
    }
    bool any = false;
    for (int y = -1; y <= info.height; y++) {
        for (int x = -1; x <= info.width; x++) {
            if (!visible(info.texX + x, info.texY + y)) {
                continue;
            }
            any = true;
            for (Line& l : side) {
                l.c = std::max(l.c,
                               l.a * (x + 0.5) + l.b * (y + 0.5) + std::fabs(l.a) + std::fabs(l.b));
            }
        }
    }
    if (!any) {
        outline.clear();
        return;
    }
    std::vector<Point> poly = {{0.0f, 0.0f},
                               {static_cast<float>(info.width), 0.0f},
                               {static_cast<float>(info.width), static_cast<float>(info.height)},
                               {0.0f, static_cast<float>(info.height)}};
    for (const Line& l : side) {
        poly = cut(poly, l);
    }
    outline.clear();
    for (const Point& p : poly) {
        outline.push_back({p.x / info.width, p.y / info.height});
    }
}

float SpriteOutline::covered() const
{
    double twice = 0.0;
    for (size_t i = 0; i < outline.size(); i++) {
        const Point& p = outline[i];
        const Point& q = outline[(i + 1) % outline.size()];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(std::fabs(twice) * 0.5);
}

void SpriteOutline::drawC(const GLBitmapCollection& sheet, uint32_t index, float x, float y,
                          float scaleX, float scaleY, float z) const
{
    if (index >= sheet.count || outline.size() < 3) {
        return;
    }
    GLBitmapCollection::Corner c[4];
    GLBitmapCollection::quadOfC(sheet.entry[index], sheet.sheetWidth, x, y, scaleX, scaleY, c);
    // c[0] is the quad's top left corner, c[2] its bottom right one.
    glBegin(GL_TRIANGLE_FAN);
    for (const Point& p : outline) {
        glTexCoord2f(c[0].u + (c[2].u - c[0].u) * p.x, c[0].t + (c[2].t - c[0].t) * p.y);
        glVertex3f(c[0].x + (c[2].x - c[0].x) * p.x, c[0].y + (c[2].y - c[0].y) * p.y, z);
    }
    glEnd();
}
