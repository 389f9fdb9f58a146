#pragma once

#include <cstdint>

#include "menus/Selectable.h"

// The exit icon of every menu level: a click goes one level up, and at the
// top level ends the game.
class EscapeSelectable : public Selectable
{
public:
    EscapeSelectable(const BoundingBox& box, float scale);

    void input(const Trigger& t, const bool& isDown) override;
    void activate() override;
    void draw() override;

    float scale;
    GLBitmapCollection* icons;  // "bitmaps/menuIcons", owned by the bitmap cache
    uint32_t exitOnIndex;
    uint32_t exitOffIndex;
};
