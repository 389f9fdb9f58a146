/*
 * Works as a line editor that intercepts input. turnOn makes it the Input's interceptor and
 * switches SDL's Unicode translation on. input edits the text from key presses, and Return or
 * Escape calls turnOff, which detaches it and queues an Escape press.
 */
#include "shell/platform/TextInput.h"

#include <cctype>

#include <SDL.h>

#include "foundation/Singleton.h"
#include "shell/platform/Input.h"
#include "shell/platform/Keys.h"
#include "shell/platform/Trigger.h"

static const int FIRST_TYPED_KEY = 33;
static const int LAST_TYPED_KEY = 122;
static const int SHIFT_BITS = 0x0003;  // left and right Shift

TextInput::TextInput(uint32_t limit) : limit(limit), on(false) {}

void TextInput::turnOn()
{
    SDL_EnableUNICODE(1);
    Singleton<Input>::instance()->interceptor = this;
    on = true;
}

void TextInput::turnOff()
{
    // The interceptor is cleared before the Escape is pushed, so that press cannot come back into
    // input here and end the entry a second time.
    Singleton<Input>::instance()->interceptor = nullptr;
    SDL_EnableUNICODE(0);

    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = static_cast<SDLKey>(Keys::KEY_ESCAPE);
    SDL_PushEvent(&event);
    on = false;
}

void TextInput::input(const Trigger& t, const bool& isDown)
{
    if (!isDown || t.type != TriggerKey) {
        return;
    }
    int key = t.data1;
    if (key == Keys::KEY_RETURN || key == Keys::KEY_ESCAPE) {
        turnOff();
        return;
    }
    if (key == Keys::KEY_BACKSPACE || key == Keys::KEY_DELETE) {
        if (!text.empty()) {
            text.erase(text.size() - 1);
        }
        return;
    }
    if (text.size() > limit || key < FIRST_TYPED_KEY || key > LAST_TYPED_KEY) {
        return;
    }
    char c;
    // A code above 255 is no single-byte character, so the case is taken from the Shift bits
    // applied to the key code: key 97 with Shift gives 'A', and without it gives 'a'.
    if (t.data3 <= 255) {
        c = static_cast<char>(t.data3);
    } else if (t.data2 & SHIFT_BITS) {
        c = static_cast<char>(std::toupper(key));
    } else {
        c = static_cast<char>(std::tolower(key));
    }
    text += c;
}
