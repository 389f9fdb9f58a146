#pragma once

#include <string>

#include "menus/Selectable.h"

// A text label with a shadow. The pointer highlights it silently; it
// cannot be clicked. The base of the text button, the settings items and
// the resolution item, which draw their label through draw().
class TextOnlySelectable : public Selectable
{
public:
    // centred: the box's x is the label's centre rather than its left edge.
    TextOnlySelectable(const BoundingBox& box, const std::string& text, const std::string& info,
                       bool centred, float size, float r, float g, float b);

    void input(const Trigger& t, const bool& isDown) override;
    void activate() override;
    void draw() override;

    // s drawn in white with shadow at (x + offset, y - offset), then in the
    // colour with font at (x, y), scale by scale, left-aligned.
    void drawShadowed(GLBitmapFont* shadow, const std::string& s, float x, float y, float scale,
                      float offset, float r, float g, float b, float a);
    // A settings value at x: the label style, in gold.
    void drawValue(GLBitmapFont* shadow, const std::string& s, float x);
    // Width and height of a text in the item's font, 0 without one.
    float textWidth(const std::string& s, float scale) const;
    float textHeight(float scale) const;
    // The index of a named entry of icons (NOT_FOUND when there is none)
    // and its width in pixels (0 for none).
    uint32_t iconIndex(const char* name) const;
    float iconWidth(uint32_t index) const;

    std::string text;
    GLBitmapFont* shadowFont;   // "bitmaps/menuShadow", owned by the font cache
    GLBitmapCollection* icons;  // "bitmaps/menuIcons", owned by the bitmap cache
    float red, green, blue;
    float size;
};
