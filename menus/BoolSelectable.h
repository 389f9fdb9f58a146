#pragma once

#include <cstdint>
#include <string>

#include "menus/TextOnlySelectable.h"

// A switch: its label and a check mark showing a boolean keyword; a click
// stores the opposite value.
class BoolSelectable : public TextOnlySelectable
{
public:
    BoolSelectable(const BoundingBox& box, const std::string& text, const std::string& info,
                   const std::string& variable);

    void input(const Trigger& t, const bool& isDown) override;
    void draw() override;

    std::string variable;  // the keyword
    float checkX;          // left edge of the check mark
    uint32_t checkIndex;
    uint32_t uncheckIndex;
};
