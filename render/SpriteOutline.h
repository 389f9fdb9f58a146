#pragma once

#include <stdint.h>

#include <vector>

#include "render/GLBitmapCollection.h"

struct SDL_Surface;

// The part of a sheet's sprite that can show anything, as a convex polygon:
// the sprite's quad cut down to where linear filtering reaches a texel whose
// alpha is above zero. Drawn with blending, the polygon leaves every pixel
// as the whole quad would, and fills fewer of them. A sprite without an
// alpha channel, or one never measured, keeps its whole quad; a sprite
// without a visible texel has no polygon.
class SpriteOutline
{
public:
    // A corner, in fractions of the sprite from its top left.
    struct Point
    {
        float x, y;
    };

    // Measures the sprite from the sheet's kept image.
    void measure(const GLBitmapCollection& sheet, uint32_t index);
    // Measures the sprite at `info` in `image`, a square sheet drawn as a
    // repeating texture; no OpenGL.
    void measure(const SDL_Surface* image, const GLBitmapCollection::BitmapInfo& info);

    // As GLBitmapCollection::DrawC of the measured sprite; nothing when
    // index >= count.
    void drawC(const GLBitmapCollection& sheet, uint32_t index, float x, float y, float scaleX,
               float scaleY, float z) const;

    const std::vector<Point>& corners() const { return outline; }
    // The part of the sprite's area inside the polygon.
    float covered() const;

private:
    std::vector<Point> outline{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
};
