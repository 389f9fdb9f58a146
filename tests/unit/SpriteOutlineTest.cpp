#include "render/SpriteOutline.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// An RGBA sheet (or RGB without alpha), transparent black but for the
// listed texels, which are white with the alpha given; square unless a
// height is given.
struct Texel
{
    int x, y;
    uint8_t alpha;
};
Surface sheet(int width, int height, const std::vector<Texel>& texels, bool withAlpha = true)
{
    SDL_Surface* s = withAlpha ? SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x000000ff,
                                                      0x0000ff00, 0x00ff0000, 0xff000000)
                               : SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0x0000ff,
                                                      0x00ff00, 0xff0000, 0);
    SDL_FillRect(s, nullptr, 0);
    for (const Texel& t : texels) {
        uint8_t* p = static_cast<uint8_t*>(s->pixels) + t.y * s->pitch + t.x * 4;
        p[0] = p[1] = p[2] = 255;
        p[3] = t.alpha;
    }
    return Surface(s, SDL_FreeSurface);
}
Surface sheet(int size, const std::vector<Texel>& texels, bool withAlpha = true)
{
    return sheet(size, size, texels, withAlpha);
}

GLBitmapCollection::BitmapInfo sprite(int x, int y, int w, int h)
{
    return {0, 0, x, y, w, h, "Sprite"};
}

// The outline's extent in texels of the sprite: left, right, top, bottom.
std::vector<float> extent(const SpriteOutline& o, const GLBitmapCollection::BitmapInfo& info)
{
    std::vector<float> e = {1e9f, -1e9f, 1e9f, -1e9f};
    for (const SpriteOutline::Point& p : o.corners()) {
        e[0] = std::min(e[0], p.x * info.width);
        e[1] = std::max(e[1], p.x * info.width);
        e[2] = std::min(e[2], p.y * info.height);
        e[3] = std::max(e[3], p.y * info.height);
    }
    return e;
}

}  // namespace

TEST(SpriteOutline, KeepsTheWholeQuadUntilItKnowsBetter)
{
    SpriteOutline unmeasured;
    EXPECT_EQ(unmeasured.corners().size(), 4u);
    EXPECT_FLOAT_EQ(unmeasured.covered(), 1.0f);

    struct Case
    {
        const char* what;
        Surface image;
        GLBitmapCollection::BitmapInfo info;
    };
    Case cases[] = {
        {"no alpha channel", sheet(16, {}, false), sprite(0, 0, 16, 16)},
        {"every texel opaque", sheet(2, {{0, 0, 255}, {1, 0, 255}, {0, 1, 255}, {1, 1, 255}}),
         sprite(0, 0, 2, 2)},
        {"a sprite of no size", sheet(16, {{3, 3, 255}}), sprite(0, 0, 0, 16)},
        // From a damaged data file: never walked.
        {"a sprite beyond the sheet", sheet(16, {{3, 3, 255}}), sprite(8, 0, 9, 16)},
        {"a sprite before the sheet", sheet(16, {{3, 3, 255}}), sprite(0, -1, 4, 4)},
        {"a huge sprite", sheet(16, {{3, 3, 255}}), sprite(2147483600, 0, 2000000000, 2000000000)},
        // Sheets are square: drawn, both axes are divided by the width.
        {"a sheet wider than tall", sheet(32, 16, {{3, 3, 255}}), sprite(0, 0, 8, 8)},
        {"a sheet taller than wide", sheet(16, 32, {{3, 3, 255}}), sprite(0, 0, 8, 8)},
    };
    for (Case& c : cases) {
        SpriteOutline o;
        o.measure(c.image.get(), c.info);
        EXPECT_NEAR(o.covered(), 1.0f, 1e-6f) << c.what;
    }
    SpriteOutline none;
    none.measure(nullptr, sprite(0, 0, 16, 16));
    EXPECT_NEAR(none.covered(), 1.0f, 1e-6f) << "no image";
}

TEST(SpriteOutline, ATransparentSpriteHasNoPolygon)
{
    Surface image = sheet(16, {{2, 2, 255}});  // visible, but in another sprite
    SpriteOutline o;
    o.measure(image.get(), sprite(8, 8, 8, 8));
    EXPECT_TRUE(o.corners().empty());
    EXPECT_EQ(o.covered(), 0.0f);
}

TEST(SpriteOutline, HoldsWhatLinearFilteringReadsOfEachVisibleTexel)
{
    // Texel j is read from j - 0.5 to j + 1.5 texels; the faintest alpha counts.
    struct Case
    {
        const char* what;
        int size;
        std::vector<Texel> texels;
        GLBitmapCollection::BitmapInfo info;
        std::vector<float> extent;  // left, right, top, bottom in sprite texels
    };
    const Case cases[] = {
        {"one texel in the middle",
         16,
         {{8, 5, 1}},
         sprite(0, 0, 16, 16),
         {7.5f, 9.5f, 4.5f, 6.5f}},
        {"two corners span the sprite",
         16,
         {{1, 1, 9}, {14, 14, 9}},
         sprite(0, 0, 16, 16),
         {0.5f, 15.5f, 0.5f, 15.5f}},
        {"cut at the quad's edge", 16, {{0, 3, 255}}, sprite(0, 0, 8, 8), {0.0f, 1.5f, 2.5f, 4.5f}},
        // The texture repeats: the sheet's last column is read at its first.
        {"across the wrap", 16, {{15, 7, 255}}, sprite(0, 0, 16, 16), {0.0f, 16.0f, 6.5f, 8.5f}},
        // A neighbour's texel just beside the sprite reaches half a texel in.
        {"a neighbour's texel", 16, {{3, 10, 255}}, sprite(4, 8, 8, 8), {0.0f, 0.5f, 1.5f, 3.5f}},
        // Sprites not square, with a neighbour's texel in the row above or
        // in the column to the right.
        {"a wide sprite, a texel above",
         16,
         {{6, 7, 255}},
         sprite(4, 8, 8, 4),
         {1.5f, 3.5f, 0.0f, 0.5f}},
        {"a tall sprite, a texel to the right",
         16,
         {{8, 5, 255}},
         sprite(4, 2, 4, 8),
         {3.5f, 4.0f, 2.5f, 4.5f}},
    };
    for (const Case& c : cases) {
        Surface image = sheet(c.size, c.texels);
        SpriteOutline o;
        o.measure(image.get(), c.info);
        ASSERT_GE(o.corners().size(), 3u) << c.what;
        std::vector<float> e = extent(o, c.info);
        for (int i = 0; i < 4; i++) {
            EXPECT_NEAR(e[i], c.extent[i], 1e-4f) << c.what << ", side " << i;
        }
    }
}

TEST(SpriteOutline, ARoundCloudLosesItsCorners)
{
    // A round cloud fading out inside its square: its corners go.
    std::vector<Texel> disc;
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            if ((x - 31.5) * (x - 31.5) + (y - 31.5) * (y - 31.5) < 28.0 * 28.0) {
                disc.push_back({x, y, 40});
            }
        }
    }
    Surface image = sheet(64, disc);
    SpriteOutline o;
    o.measure(image.get(), sprite(0, 0, 64, 64));
    EXPECT_LT(o.covered(), 0.7f);
    EXPECT_GT(o.covered(), 3.1416f * 28 * 28 / 64 / 64);
}
