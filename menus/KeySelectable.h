#pragma once

#include <string>

#include "menus/TextSelectable.h"

// Rebinds the keyboard key of one named action: shows the action's label
// and, at keyBox.min, the name of its key. A click makes it wait (the menu
// then sends it every pressed key and drops other presses); the next named
// key replaces the action's first key binding, Escape gives up.
class KeySelectable : public TextSelectable
{
public:
    KeySelectable(const BoundingBox& box, const BoundingBox& keyBox, const std::string& text,
                  const std::string& info, const std::string& bindingName);

    void input(const Trigger& t, const bool& isDown) override;
    void select() override;
    void update() override;
    void draw() override;

    // A key while waiting: binds it, or gives up on Escape; a key without
    // a name is passed over.
    void keypress(int key);
    void stopWaiting();

    BoundingBox keyBox;       // min: anchor of the key name
    std::string bindingName;  // the action, as in "bind" lines
    bool waiting;
};
