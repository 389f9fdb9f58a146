#pragma once

#include <string>

#include <SDL_keysym.h>

struct Trigger;

// Names of the SDL key codes and the text form of triggers used by the
// configuration file ("bind" lines) and the key-binding menu.
class Keys
{
public:
    static const int NUM_KEYS = 323;

    // The key codes screens and text entry act on by themselves.
    static const int KEY_BACKSPACE = SDLK_BACKSPACE;
    static const int KEY_RETURN = SDLK_RETURN;
    static const int KEY_ESCAPE = SDLK_ESCAPE;
    static const int KEY_DELETE = SDLK_DELETE;
    static const int KEY_UP = SDLK_UP;
    static const int KEY_DOWN = SDLK_DOWN;
    static const int KEY_F12 = SDLK_F12;

    Keys();

    // Parses "MOTION", "MOUSEBUTTON<n>" or a key name into t; false when
    // the text names nothing (t is then untouched).
    bool convertStringToTrigger(const std::string& text, Trigger& t) const;

    // The text form of t; "UNKNOWN_" for a trigger of no known kind.
    std::string convertTriggerToString(const Trigger& t) const;

    // The name of an SDL key code, "" for a code without one.
    std::string getKeyAsString(SDLKey key) const;

    // Indexed by SDL key code; codes without a name hold "".
    std::string names[NUM_KEYS];
};
