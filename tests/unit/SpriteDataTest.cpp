/*
 * Checks how a bitmap collection reads its sprite data and turns an entry into a drawable quad.
 * parseLine turns one text line into six integers (offsets, sheet position, size) and a name.
 * readData feeds a stream through parseLine line by line into at most 128 entries, filling a
 * by-name map as it goes. quadOf and quadOfC turn one entry into four textured corners, anchored
 * at the left or at the centre. The tests fix which line forms are accepted, how reading ends, and
 * the corner arithmetic with worked numbers.
 */
#include "render/GLBitmapCollection.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/LogCapture.h"

using Info = GLBitmapCollection::BitmapInfo;

// Each case pairs a line with the six numbers and the name parseLine must leave in BitmapInfo. The
// name starts after the first '[' that directly follows the numbers. A ']' is dropped only when it
// is the line's last character, so a trailing \r or text after it stays in the name. The name
// becomes a single blank when it is absent, empty or preceded by other text. It is cut at 31
// characters and stops at a non-ASCII byte. Numbers beyond int range clamp to INT_MAX and INT_MIN.
TEST(SpriteData, ParsesLines)
{
    struct Case
    {
        const char* line;
        // Expected xOffset, yOffset, texX, texY, width and height, in the order of got below.
        int v[6];
        const char* name;
    };
    const Case cases[] = {
        {"1 2 3 4 5 6 [Pointer]", {1, 2, 3, 4, 5, 6}, "Pointer"},
        {"1 2 3 4 5 6 [Pointer", {1, 2, 3, 4, 5, 6}, "Pointer"},
        {"  -1\t+2 3 4 5 6[a b]", {-1, 2, 3, 4, 5, 6}, "a b"},
        {"0 0 0 0 8 8", {0, 0, 0, 0, 8, 8}, " "},
        {"0 0 0 0 8 8 [", {0, 0, 0, 0, 8, 8}, " "},
        {"0 0 0 0 8 8 junk [x]", {0, 0, 0, 0, 8, 8}, " "},
        {"0 0 0 0 8 8 [Pointer]\r", {0, 0, 0, 0, 8, 8}, "Pointer]\r"},
        {"0 0 0 0 8 8 [a]b]", {0, 0, 0, 0, 8, 8}, "a]b"},
        {"0 0 0 0 8 8 [x]tail", {0, 0, 0, 0, 8, 8}, "x]tail"},
        {"0 0 0 0 8 8 [\t]", {0, 0, 0, 0, 8, 8}, "\t"},
        {"0 0 0 0 8 8 [ab\xe9z]", {0, 0, 0, 0, 8, 8}, "ab"},
        {"0 0 0 0 8 8 [0123456789012345678901234567890123456789]",
         {0, 0, 0, 0, 8, 8},
         "0123456789012345678901234567890"},
        {"0 0 0 0 99999999999 -99999999999", {0, 0, 0, 0, 2147483647, -2147483647 - 1}, " "},
    };
    for (const Case& c : cases) {
        Info info;
        // ASSERT ends the test at the first rejected line, since info's fields would then mean
        // nothing.
        ASSERT_TRUE(GLBitmapCollection::parseLine(c.line, info)) << c.line;
        const int got[6] = {info.xOffset, info.yOffset, info.texX,
                            info.texY,    info.width,   info.height};
        for (int i = 0; i < 6; i++) {
            EXPECT_EQ(got[i], c.v[i]) << c.line;
        }
        EXPECT_STREQ(info.name, c.name) << c.line;
    }
}

// A line is rejected when fewer than six numbers start it, when a number runs into letters, or
// when a lone sign stands in a number's place. It is also rejected when anything but whitespace
// comes before the numbers, so '#' gives no comment syntax. Empty and blank lines fail too.
TEST(SpriteData, RejectsLines)
{
    const char* bad[] = {"",
                         "   ",
                         "1 2 3 4 5",
                         "1 2 3 4 5x 6",
                         "[a] 1 2 3 4 5 6",
                         "1 2 3 4 5 - 6",
                         "a 1 2 3 4 5 6",
                         "# 1 2 3 4 5 6"};
    for (const char* line : bad) {
        Info info;
        EXPECT_FALSE(GLBitmapCollection::parseLine(line, info)) << '"' << line << '"';
    }
}

// Builds n valid lines: entry i sits at sheet column i and is named e<i>. Each line ends in a line
// feed so that readData takes every one.
static std::string lines(int n)
{
    std::string s;
    for (int i = 0; i < n; i++) {
        s += "0 0 " + std::to_string(i) + " 0 1 1 [e" + std::to_string(i) + "]\n";
    }
    return s;
}

// The blank third line fails to parse, so reading stops there with a warning naming the file. The
// two entries before it stay; the one after is never read.
TEST(SpriteData, ReadStopsAtBadLineAndKeepsEntries)
{
    GLBitmapCollection sheet;
    LogCapture log;
    std::istringstream in("0 0 0 0 1 1 [a]\n0 0 1 0 1 1 [b]\n\n0 0 2 0 1 1 [c]\n");
    sheet.readData(in, "bitmaps/x.data");
    EXPECT_EQ(sheet.count, 2u);
    EXPECT_TRUE(log.contains("WARNING: Data file [bitmaps/x.data] has incorrect format."));
}

// Only lines ended by a line feed are taken. The unterminated second line is dropped without any
// warning.
TEST(SpriteData, LastLineWithoutLineFeedIsNotRead)
{
    GLBitmapCollection sheet;
    LogCapture log;
    std::istringstream in("0 0 0 0 1 1 [a]\n0 0 1 0 1 1 [b]");
    sheet.readData(in, "x.data");
    EXPECT_EQ(sheet.count, 1u);
    EXPECT_EQ(log.text(), "");
}

// 128 lines fill the collection exactly and log nothing. A 129th is refused with the message. In
// both runs the last kept entry is e127 at index 127, and e128 is unknown.
TEST(SpriteData, AtMost128Entries)
{
    for (int n : {128, 129}) {
        GLBitmapCollection sheet;
        LogCapture log;
        std::istringstream in(lines(n));
        sheet.readData(in, "x.data");
        EXPECT_EQ(sheet.count, 128u);
        EXPECT_EQ(log.contains("Maximum number (128) of bitmaps per collection exceeded."),
                  n == 129);
        EXPECT_EQ(sheet.getIndex("e127"), 127u);
        EXPECT_EQ(sheet.getIndex("e128"), GLBitmapCollection::NOT_FOUND);
    }
}

// With two entries named a, getIndex returns the first position while byName points at the second
// entry. A nameless line gets the blank name, and lookups are case-sensitive.
TEST(SpriteData, DuplicateNamesIndexFirstMapLast)
{
    GLBitmapCollection sheet;
    std::istringstream in("0 0 0 0 1 1 [a]\n0 0 5 0 1 1 [a]\n0 0 0 0 8 8\n");
    sheet.readData(in, "x.data");
    EXPECT_EQ(sheet.getIndex("a"), 0u);
    EXPECT_EQ(sheet.byName.find("a")->second, &sheet.entry[1]);
    EXPECT_EQ(sheet.getIndex(" "), 2u);
    EXPECT_EQ(sheet.getIndex("A"), GLBitmapCollection::NOT_FOUND);
}

static void expectCorners(const GLBitmapCollection::Corner got[4],
                          const GLBitmapCollection::Corner want[4])
{
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(got[i].u, want[i].u) << "corner " << i;
        EXPECT_FLOAT_EQ(got[i].t, want[i].t) << "corner " << i;
        EXPECT_FLOAT_EQ(got[i].x, want[i].x) << "corner " << i;
        EXPECT_FLOAT_EQ(got[i].y, want[i].y) << "corner " << i;
    }
}

// Texture coordinates are sheet pixels divided by the sheet size. u runs from 32/128 = 0.25 to
// 42/128 = 0.328125, and t from 64/128 = 0.5 to 84/128 = 0.65625. Corners run top-left, top-right,
// bottom-right, bottom-left, with y growing upwards.
TEST(SpriteData, QuadGeometry)
{
    // A 10 x 20 rectangle at (32, 64) of a 128-pixel sheet, yOffset 4,
    // drawn at (100, 200) with scale (2, 0.5).
    Info info = {0, 4, 32, 64, 10, 20, "r"};
    GLBitmapCollection::Corner got[4];

    // Left-anchored: top = y + (h - yOffset) * sy = 208, bottom = 198.
    const GLBitmapCollection::Corner left[4] = {{0.25f, 0.5f, 100, 208},
                                                {0.328125f, 0.5f, 120, 208},
                                                {0.328125f, 0.65625f, 120, 198},
                                                {0.25f, 0.65625f, 100, 198}};
    // x runs from 100 to 100 + 10 * 2 = 120; the bottom is 208 - 20 * 0.5 = 198.
    GLBitmapCollection::quadOf(info, 128, 100, 200, 2, 0.5f, got);
    expectCorners(got, left);

    // Centred: yOffset plays no part.
    const GLBitmapCollection::Corner centred[4] = {{0.25f, 0.5f, 90, 205},
                                                   {0.328125f, 0.5f, 110, 205},
                                                   {0.328125f, 0.65625f, 110, 195},
                                                   {0.25f, 0.65625f, 90, 195}};
    // x is 100 ± 10 * 2 / 2, giving 90 and 110; y is 200 ± 20 * 0.5 / 2, giving 195 and 205. The
    // texture coordinates are unchanged.
    GLBitmapCollection::quadOfC(info, 128, 100, 200, 2, 0.5f, got);
    expectCorners(got, centred);
}
