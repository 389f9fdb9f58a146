#pragma once

#include <string>
#include <vector>

#include "menus/TextOnlySelectable.h"

// A choice among listed words: a click stores the next one (after the
// last, the first) as the keyword's text. The shown value is the
// keyword's own.
class EnumSelectable : public TextOnlySelectable
{
public:
    EnumSelectable(const BoundingBox& box, const std::string& text, const std::string& info,
                   const std::string& variable, const std::string& values);

    void input(const Trigger& t, const bool& isDown) override;
    void draw() override;

    std::string variable;  // the keyword
    float valueX;
    std::vector<std::string> values;
    // The shown choice; -1 while the stored value is none of them, so the
    // first click picks the first.
    int current;
};
