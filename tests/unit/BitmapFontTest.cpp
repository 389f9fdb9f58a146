#include "render/GLBitmapFont.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// A font read from data lines, on a 100-pixel sheet, without a texture.
static void makeFont(GLBitmapFont& font, const std::string& data)
{
    std::istringstream in(data);
    font.readData(in, "test.data");
    font.sheetWidth = 100;
    font.buildGlyphTable();
}

// Blank 10 wide, 'A' 20 wide and 30 high with yOffset 0, 'B' 30 wide and
// a tab glyph 4 wide. Names cannot hold bytes above '~', so no byte from
// 128 up has a glyph.
static const char* const FONT =
    "0 0 0 0 10 12\n"
    "0 0 10 0 20 30 [A]\n"
    "0 5 30 0 30 20 [B]\n"
    "0 0 60 0 4 4 [\t]\n";

struct DrawnText
{
    std::vector<GLBitmapFont::Quad> quads;
    float width;
};

static DrawnText layout(const GLBitmapFont& font, const char* text, float x, int align,
                        float sx = 1, float sy = 1)
{
    DrawnText d;
    d.width = font.layout(text, x, 0, sx, sy, align,
                          [&](const GLBitmapFont::Quad& q) { d.quads.push_back(q); });
    return d;
}

TEST(BitmapFont, GlyphTableAndLineHeight)
{
    GLBitmapFont font;
    makeFont(font, FONT);
    EXPECT_EQ(font.lineHeight, 32);  // tallest yOffset + height is 30
    EXPECT_FLOAT_EQ(font.GetHeight(0.5f), 16);
    EXPECT_EQ(font.glyphIndex[static_cast<unsigned char>(' ')], 0);
    EXPECT_EQ(font.glyphIndex[static_cast<unsigned char>('A')], 1);
    EXPECT_EQ(font.glyphIndex[9], 3);
    EXPECT_EQ(font.glyphIndex[0xe9], -1);
    EXPECT_EQ(font.glyphIndex[static_cast<unsigned char>('C')], -1);

    GLBitmapFont empty;
    makeFont(empty, "");
    EXPECT_EQ(empty.lineHeight, 2);
}

TEST(BitmapFont, WidthCountsGlyphsOnly)
{
    GLBitmapFont font;
    makeFont(font, FONT);
    EXPECT_FLOAT_EQ(font.GetWidth("AB", 1), 50);
    EXPECT_FLOAT_EQ(font.GetWidth("A B", 2), 120);
    EXPECT_FLOAT_EQ(font.GetWidth("A\tB", 1), 54);  // the tab's own glyph width
    EXPECT_FLOAT_EQ(font.GetWidth("A\xe9\xff", 1), 20);
    EXPECT_FLOAT_EQ(font.GetWidth("CCC", 1), 0);
    EXPECT_TRUE(layout(font, "CCC", 0, GLBitmapFont::AlignLeft).quads.empty());
}

TEST(BitmapFont, Alignment)
{
    GLBitmapFont font;
    // 'A' 50 and 'B' 50 wide: "AB" is 100 units.
    makeFont(font, "0 0 0 0 50 10 [A]\n0 0 50 0 50 10 [B]\n");
    struct Case
    {
        int align;
        float left, right;
    };
    const Case cases[] = {{GLBitmapFont::AlignLeft, 500, 600},
                          {GLBitmapFont::AlignRight, 400, 500},
                          {GLBitmapFont::AlignCenter, 450, 550},
                          {7, 500, 600}};
    for (const Case& c : cases) {
        DrawnText d = layout(font, "AB", 500, c.align);
        ASSERT_EQ(d.quads.size(), 2u);
        EXPECT_FLOAT_EQ(d.width, 100);
        EXPECT_FLOAT_EQ(d.quads[0].corner[0].x, c.left) << c.align;
        EXPECT_FLOAT_EQ(d.quads[1].corner[1].x, c.right) << c.align;
    }
}

TEST(BitmapFont, GlyphQuad)
{
    GLBitmapFont font;
    makeFont(font, FONT);
    // 'B': yOffset 5, 30 x 20 at texX 30; scale (2, 0.5) at y = 10.
    DrawnText d;
    d.width = font.layout("B", 7, 10, 2, 0.5f, GLBitmapFont::AlignLeft,
                          [&](const GLBitmapFont::Quad& q) { d.quads.push_back(q); });
    ASSERT_EQ(d.quads.size(), 1u);
    // top = y + (lineHeight - yOffset) * sy = 10 + 27 * 0.5
    const GLBitmapFont::Corner want[4] = {
        {0.3f, 0, 7, 23.5f}, {0.6f, 0, 67, 23.5f}, {0.6f, 0.2f, 67, 13.5f}, {0.3f, 0.2f, 7, 13.5f}};
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(d.quads[0].corner[i].u, want[i].u);
        EXPECT_FLOAT_EQ(d.quads[0].corner[i].t, want[i].t);
        EXPECT_FLOAT_EQ(d.quads[0].corner[i].x, want[i].x);
        EXPECT_FLOAT_EQ(d.quads[0].corner[i].y, want[i].y);
    }
}

TEST(BitmapFont, BlankAdvancesAndTabStops)
{
    GLBitmapFont font;
    makeFont(font, FONT);  // blank 10 wide: tab step 80
    struct Case
    {
        float x;
        const char* text;
        float nextX;  // where the 'A' after the blank or tab starts
    };
    const Case cases[] = {
        {0, " A", 10},  {100, "\tA", 160},  {160, "\tA", 240},
        {0, "\tA", 80}, {79.9f, "\tA", 80}, {-10, "\tA", 80},  // the remainder takes the sign of x
    };
    for (const Case& c : cases) {
        DrawnText d = layout(font, c.text, c.x, GLBitmapFont::AlignLeft);
        ASSERT_EQ(d.quads.size(), 1u) << c.x;
        EXPECT_FLOAT_EQ(d.quads[0].corner[0].x, c.nextX) << c.x;
    }
}

TEST(BitmapFont, TabWithoutStepDoesNotMove)
{
    struct Case
    {
        const char* data;
        float scale;
    };
    const Case cases[] = {
        {"0 0 0 0 10 10 [A]\n0 0 0 0 4 4 [\t]\n", 1},                         // no blank glyph
        {"0 0 0 0 0 10\n0 0 0 0 10 10 [A]\n0 0 0 0 4 4 [\t]\n", 1},           // blank 0 wide
        {"0 0 0 0 10 10\n0 0 0 0 10 10 [A]\n0 0 0 0 4 4 [\t]\n", 0.01f},      // step 0.8
        {"0 0 0 0 2147483647 10\n0 0 0 0 10 10 [A]\n0 0 0 0 4 4 [\t]\n", 1},  // beyond int
    };
    for (const Case& c : cases) {
        GLBitmapFont font;
        makeFont(font, c.data);
        DrawnText d = layout(font, "\tA", 33, GLBitmapFont::AlignLeft, c.scale, 1);
        ASSERT_EQ(d.quads.size(), 1u);
        EXPECT_FLOAT_EQ(d.quads[0].corner[0].x, 33);
    }
}

TEST(BitmapFont, TabWithoutGlyphIsSkipped)
{
    GLBitmapFont font;
    makeFont(font, "0 0 0 0 10 10\n0 0 0 0 10 10 [A]\n");
    DrawnText d = layout(font, "\tA", 100, GLBitmapFont::AlignLeft);
    ASSERT_EQ(d.quads.size(), 1u);
    EXPECT_FLOAT_EQ(d.quads[0].corner[0].x, 100);
}
