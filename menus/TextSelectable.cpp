/*
 * Builds the pulsing button on the label: activate and deactivate set delta, update calls grow
 * once per step and widens hitBox about the label's centre, and draw blends the last two sizes so
 * the swelling looks smooth between steps.
 */
#include "menus/TextSelectable.h"

#include <algorithm>

#include "foundation/Singleton.h"
#include "shell/GameState.h"
#include "shell/platform/Audio.h"
#include "shell/platform/Trigger.h"

TextSelectable::TextSelectable(const BoundingBox& box, const std::string& text,
                               const std::string& info, float maxSize_)
    : TextOnlySelectable(box, text, info, true, 1.0f, 1.0f, 0.852f, 0.0f),
      delta(0.0f),
      prevSize(1.0f),
      maxSize(maxSize_)
{
}

void TextSelectable::input(const Trigger& t, const bool& isDown)
{
    // Releases are dropped, motion with them; a pressed button selects, and pressed motion
    // highlights.
    if (!isDown) {
        return;
    }
    if (t.type == TriggerMouseButton) {
        select();
    } else if (t.type == TriggerMotion) {
        activate();
    }
}

void TextSelectable::activate()
{
    // When takeHighlight returns false, delta stays as it is and no sound plays.
    if (!takeHighlight()) {
        return;
    }
    delta = 0.1f;
    Singleton<Audio>::instance()->playSample("sounds/beep.wav");
}

void TextSelectable::deactivate()
{
    delta = -0.1f;
}

void TextSelectable::grow()
{
    prevSize = size;
    size += delta;
    // With maxSize 1.5 the cap is 1.3: starting from 1, three steps of 0.1 reach it.
    if (size < 1.0f) {
        size = 1.0f;
    } else if (size > maxSize - 0.2f) {
        size = maxSize - 0.2f;
    }
}

void TextSelectable::update()
{
    grow();
    // The clickable area grows with the text, about its centre.
    float halfW = (posBox.max.x - posBox.min.x) * 0.5f * (size - 1.0f);
    float halfH = (posBox.max.y - posBox.min.y) * 0.5f * (size - 1.0f);
    hitBox.min = Point2D{posBox.min.x - halfW, posBox.min.y - halfH};
    hitBox.max = Point2D{posBox.max.x + halfW, posBox.max.y + halfH};
}

float TextSelectable::drawnSize() const
{
    // frameFractionOther blends the two sizes: prevSize 1.1, size 1.2 and a fraction of 0.5 draw
    // at 1.15.
    float s = prevSize + (size - prevSize) * GameState::frameFractionOther;
    return std::min(std::max(s, 1.0f), maxSize);
}

void TextSelectable::draw()
{
    Selectable::draw();
    float s = drawnSize();
    // Moved back by half its growth, the text keeps its centre.
    float hw = textWidth(text, s - 1.0f) * 0.5f;
    float hh = textHeight(s - 1.0f) * 0.5f;
    drawShadowed(shadowFont, text, posBox.min.x - hw, posBox.min.y - hh, s, 5.0f * s, red, green,
                 blue, 0.8f);
}
