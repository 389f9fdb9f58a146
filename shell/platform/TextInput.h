#pragma once

#include <cstdint>
#include <string>

#include "shell/platform/InterceptorI.h"

// Collects a line of typed text while switched on: it is then the input's
// interceptor, so every key press reaches it instead of the bound actions
// or the current screen. The display owns one (limit 15); nothing in the
// game switches it on yet.
class TextInput : public InterceptorI
{
public:
    explicit TextInput(uint32_t limit);

    // Character codes on, this object the input's interceptor.
    void turnOn();
    // No interceptor, character codes off, and an Escape press queued for
    // whatever takes input next.
    void turnOff();

    // Key presses only: Return or Escape end the entry, Backspace or Delete
    // remove the last character, key codes 33 to 122 append one while the
    // text holds at most `limit` characters (so it can reach limit + 1).
    void input(const Trigger& t, const bool& isDown) override;

    uint32_t limit;
    std::string text;
    bool on;
};
