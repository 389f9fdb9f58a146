#pragma once

#include <cstdint>
#include <string>

#include "menus/TextOnlySelectable.h"

// A slider for a number keyword: a knob dragged along a 140-unit track
// between minValue and maxValue. Its hit box is the whole screen, so it
// follows the pointer wherever it goes, and every button release stores
// the knob's value.
class FloatSelectable : public TextOnlySelectable
{
public:
    static constexpr float TRACK = 140.0f;

    FloatSelectable(const BoundingBox& box, const std::string& text, const std::string& info,
                    const std::string& variable, const std::string& range,
                    const std::string& sliderOffset);

    void input(const Trigger& t, const bool& isDown) override;
    void draw() override;

    // The value at the knob's place; minValue when the range is empty.
    float value() const;

    BoundingBox knobBox;  // the knob at position 0
    std::string variable;
    float maxValue;
    float minValue;
    float dragX;     // pointer x of the last drag step, -1 while not dragging
    float position;  // knob offset along the track, 0 to 140 once dragged
    uint32_t sliderIndex;
    uint32_t arrowIndex;
    int sliderOffset;  // extra distance of the slider from the label
};
