#pragma once

#include <string>

#include "menus/TextSelectable.h"

// A text button that carries one of the program's named menu actions: the
// one place where a click in a menu, a message box or on a station button
// becomes game operations.
class ActionSelectable : public TextSelectable
{
public:
    ActionSelectable(const BoundingBox& box, const std::string& action, const std::string& text,
                     const std::string& info, float maxSize);

    // Logs "Selecting: " and the action, carries it out and, for every
    // action but "NewGame", plays the confirm sound.
    void select() override;

    // The same for any action name, without an item.
    static void perform(const std::string& action);

    std::string action;
};
