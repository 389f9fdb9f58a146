#pragma once

#include <string>

#include "menus/TextOnlySelectable.h"

// The pulsing gold text button that menu entries, station buttons and
// message box buttons are made of: highlighted, it swells by 0.1 per step
// up to maxSize - 0.2 (its clickable area with it) and shrinks back to 1
// once the highlight goes. Any button press selects it.
class TextSelectable : public TextOnlySelectable
{
public:
    TextSelectable(const BoundingBox& box, const std::string& text, const std::string& info,
                   float maxSize);

    void input(const Trigger& t, const bool& isDown) override;
    void activate() override;
    void deactivate() override;
    void update() override;
    void draw() override;

    // One step of the swelling: size moves by delta within [1, maxSize - 0.2].
    void grow();
    // The drawn size between the last two steps, within [1, maxSize].
    float drawnSize() const;

    float delta;     // 0 at first, +0.1 highlighted, -0.1 after
    float prevSize;  // size one step earlier
    float maxSize;
};
