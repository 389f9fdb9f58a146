#pragma once

#include <cstdint>
#include <list>
#include <string>

// The place in the main menu where news of the update service would show.
// Held by the menu manager, which steps and draws it; nothing feeds it, so
// it shows nothing.
class OnlineUpdateDisplay
{
public:
    struct MessageInfo
    {
        std::string text;
        int32_t a = 0;
        int32_t b = 0;
        int32_t c = 0;
    };

    OnlineUpdateDisplay();
    ~OnlineUpdateDisplay();

    void update();
    void draw();

    float scrollX;
    int32_t speed;
    bool showing;
    std::list<MessageInfo> messages;
    std::list<MessageInfo>::iterator current;
};
