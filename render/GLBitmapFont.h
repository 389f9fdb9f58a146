#pragma once

#include <stdint.h>

#include <string>

#include "render/GLBitmapCollection.h"

// A sprite sheet whose entries are glyphs: the first character of an
// entry's name is the character it draws (" " for the blank, a name
// beginning with a tab for the tab). Draws one line of 8-bit text on the
// 2D overlay; the caller sets the colour, DrawString binds the texture and
// switches texturing on and off itself.
class GLBitmapFont : public GLBitmapCollection
{
public:
    enum TextAlignment
    {
        AlignLeft = 0,
        AlignRight = 1,
        AlignCenter = 2
    };

    // One glyph quad of a laid-out text (corners in drawing order).
    struct Quad
    {
        Corner corner[4];
    };

    GLBitmapFont();
    ~GLBitmapFont() override;

    // Loads the sheet, then builds the glyph table; logs
    // "Unable to load font..." when the sheet failed.
    bool Load(const char* imageName, const char* dataName) override;

    // Draws the text with y at the bottom of the line and returns its
    // width (GetWidth). Any alignment value other than right or centre
    // draws left-aligned.
    float DrawString(const char* text, float x, float y, float scaleX, float scaleY,
                     int alignment = AlignLeft);
    // Sum of the glyph widths (a tab counts as its glyph's width, not as
    // the distance to its stop) times scaleX.
    float GetWidth(const char* text, float scaleX) const;
    float GetHeight(float scaleY) const;

    // --- No OpenGL below. ---

    // Fills lineHeight and glyphIndex from the entries.
    void buildGlyphTable();
    // Lays the text out as DrawString draws it: calls emit for each glyph
    // quad in order and returns the width. A tab moves x to the next
    // multiple of the tab step (8 blank widths) beyond it; without a blank
    // glyph, or with a step that truncates to 0, a tab does not move.
    template <class Emit>
    float layout(const char* text, float x, float y, float scaleX, float scaleY, int alignment,
                 Emit emit) const;

    int32_t lineHeight = 2;
    int32_t glyphIndex[256];
};

template <class Emit>
float GLBitmapFont::layout(const char* text, float x, float y, float scaleX, float scaleY,
                           int alignment, Emit emit) const
{
    float W = GetWidth(text, scaleX);
    if (alignment == AlignCenter) {
        x = x - W * 0.5f;
    } else if (alignment == AlignRight) {
        x = x - W;
    }
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
        int32_t g = glyphIndex[*p];
        if (g < 0) {
            continue;
        }
        const BitmapInfo& info = entry[g];
        if (*p == ' ') {
            x = x + info.width * scaleX;
        } else if (*p == '\t') {
            int32_t blank = glyphIndex[static_cast<unsigned char>(' ')];
            float step = blank < 0 ? 0.0f : static_cast<float>(entry[blank].width) * 8 * scaleX;
            // Steps and positions beyond int range cannot be tab stops.
            if (step >= 1.0f && step < 2147483648.0f && x > -2147483648.0f && x < 2147483648.0f) {
                int32_t L = static_cast<int32_t>(step);
                int32_t H = static_cast<int32_t>(x);
                x = static_cast<float>(static_cast<int64_t>(H) - H % L + L);
            }
        } else {
            float top =
                y + (static_cast<float>(lineHeight) - static_cast<float>(info.yOffset)) * scaleY;
            float right = x + info.width * scaleX;
            float bottom = top - info.height * scaleY;
            float S = sheetWidth;
            float u0 = info.texX / S, u1 = u0 + info.width / S;
            float t0 = info.texY / S, t1 = t0 + info.height / S;
            Quad q = {{{u0, t0, x, top},
                       {u1, t0, right, top},
                       {u1, t1, right, bottom},
                       {u0, t1, x, bottom}}};
            emit(q);
            x = right;
        }
    }
    return W;
}
