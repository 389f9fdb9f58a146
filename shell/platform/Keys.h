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
