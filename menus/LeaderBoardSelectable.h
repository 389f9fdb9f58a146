#pragma once

#include <string>

#include "menus/Selectable.h"

// A centred white caption whose click anywhere on the board's fixed area
// launches a battle.
class LeaderBoardSelectable : public Selectable
{
public:
    LeaderBoardSelectable(const BoundingBox& box, const std::string& text, const std::string& info);

    void input(const Trigger& t, const bool& isDown) override;
    void activate() override;
    void draw() override;

    std::string text;
    GLBitmapFont* shadowFont;  // "bitmaps/menuShadow", owned by the font cache
    float size;
};
