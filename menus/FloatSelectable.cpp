/*
 * Maps a number keyword onto a knob offset from 0 to TRACK units and back. The constructor reads
 * the range's two leading numbers and the slider offset, turns the stored value into a position,
 * and places the knob's box at position 0. input moves the knob by pointer steps, clamped to the
 * track, and every button release writes value() back to Config. draw places the slider and the
 * arrow from the same position.
 */
#include "menus/FloatSelectable.h"

#include <algorithm>

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/Tokenizer.h"
#include "foundation/Trace.h"
#include "foundation/Value.h"
#include "menus/SelectableFactory.h"
#include "render/GLBitmapCollection.h"
#include "shell/platform/Trigger.h"

FloatSelectable::FloatSelectable(const BoundingBox& box, const std::string& text,
                                 const std::string& info, const std::string& variable_,
                                 const std::string& range, const std::string& offset)
    : TextOnlySelectable(box, text, info, false, 0.7f, 1.0f, 1.0f, 1.0f),
      variable(variable_),
      dragX(-1.0f),
      position(0.0f)
{
    Tokenizer ends(range, " \t\n\r");
    minValue = SelectableFactory::leadingNumber(ends.next());
    maxValue = SelectableFactory::leadingNumber(ends.next());
    sliderOffset = SelectableFactory::leadingInteger(offset);

    float v = minValue;
    Singleton<Config>::instance()->getFloat(variable, v);
    // An empty range has one place for the knob: its left end.
    if (maxValue != minValue) {
        // Example: with range "0 10" and a stored 5, position is 5*140/10 = 70. A stored value
        // outside the range gives a position outside 0 to 140 until the first drag clamps it.
        position = (v - minValue) * TRACK / (maxValue - minValue);
    }

    hitBox = BoundingBox{Point2D{0.0f, 0.0f}, Point2D{1000.0f, 750.0f}};
    float x0 = posBox.min.x + 102.0f + static_cast<float>(sliderOffset);
    // The knob box is 20 by 30 units and starts 102 units right of the label, plus sliderOffset;
    // input shifts it by position.
    knobBox = BoundingBox{Point2D{x0, posBox.min.y}, Point2D{x0 + 20.0f, posBox.min.y + 30.0f}};

    sliderIndex = iconIndex("Slider");
    if (sliderIndex == GLBitmapCollection::NOT_FOUND) {
        Trace::Log(LOG_ERROR) << "Slider not found" << std::endl;
    }
    arrowIndex = iconIndex("DoubleArrow");
    if (arrowIndex == GLBitmapCollection::NOT_FOUND) {
        Trace::Log(LOG_ERROR) << "DoubleArrow not found" << std::endl;
    }
}

float FloatSelectable::value() const
{
    return minValue + (maxValue - minValue) * position / TRACK;
}

void FloatSelectable::input(const Trigger& t, const bool& isDown)
{
    if (t.type == TriggerMouseButton) {
        if (isDown) {
            BoundingBox knob = knobBox;
            knob.min.x += position;
            knob.max.x += position;
            // A drag starts only from a press on the knob where it currently stands.
            if (knob.contains(t.fx, t.fy)) {
                dragX = t.fx;
            }
        } else {
            // Any release anywhere stores the value, dragged or not.
            dragX = -1.0f;
            Singleton<Config>::instance()->updateKeyword(variable, new Value(value()));
        }
    } else if (t.type == TriggerMotion && isDown) {
        if (dragX >= 0.0f) {
            // Example: with position 130, dragX 400 and the pointer at 420, the sum is 150,
            // clamped to 140. dragX becomes 420, so the next step counts from there.
            position = std::min(std::max(position + t.fx - dragX, 0.0f), TRACK);
            dragX = t.fx;
        }
        if (posBox.contains(t.fx, t.fy)) {
            activate();
        }
    }
}

void FloatSelectable::draw()
{
    TextOnlySelectable::draw();
    float x = posBox.min.x + static_cast<float>(sliderOffset);
    float y = posBox.min.y + 15.0f;
    drawIcon(icons, sliderIndex, x + 180.0f, y, 1.6f, 0.4f, true);
    // 112 is the middle of the knob box's 102-to-122 span, so the arrow sits where presses are
    // tested.
    drawIcon(icons, arrowIndex, x + 112.0f + position, y, 0.8f, 0.8f, true);
}
