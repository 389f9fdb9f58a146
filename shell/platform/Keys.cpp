/*
 * Builds a table from key code to name for each Keys object. The fixed list fills the named codes,
 * a loop names the international range, and every other code stays empty. Text becomes a trigger
 * by trying "MOTION", then the "MOUSEBUTTON" prefix with an optional number, then a linear search
 * of the names; convertTriggerToString produces those same forms.
 */
#include "shell/platform/Keys.h"

#include <cstdio>
#include <cstring>

#include "shell/platform/Trigger.h"

namespace {

// SDL 1.2's key constant names without their "SDLK_" prefix, upper case.
struct KeyName
{
    // Used directly as an index into names, so it must stay below NUM_KEYS; the largest listed
    // code is 321.
    int code;
    const char* name;
};

// clang-format off
const KeyName keyNames[] = {
    {0, "UNKNOWN"}, {8, "BACKSPACE"}, {9, "TAB"}, {12, "CLEAR"},
    {13, "RETURN"}, {19, "PAUSE"}, {27, "ESCAPE"},
    {32, "SPACE"}, {33, "EXCLAIM"}, {34, "QUOTEDBL"}, {35, "HASH"},
    {36, "DOLLAR"}, {38, "AMPERSAND"}, {39, "QUOTE"}, {40, "LEFTPAREN"},
    {41, "RIGHTPAREN"}, {42, "ASTERISK"}, {43, "PLUS"}, {44, "COMMA"},
    {45, "MINUS"}, {46, "PERIOD"}, {47, "SLASH"},
    {48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"},
    {53, "5"}, {54, "6"}, {55, "7"}, {56, "8"}, {57, "9"},
    {58, "COLON"}, {59, "SEMICOLON"}, {60, "LESS"}, {61, "EQUALS"},
    {62, "GREATER"}, {63, "QUESTION"}, {64, "AT"},
    {91, "LEFTBRACKET"}, {92, "BACKSLASH"}, {93, "RIGHTBRACKET"},
    {94, "CARET"}, {95, "UNDERSCORE"}, {96, "BACKQUOTE"},
    {97, "A"}, {98, "B"}, {99, "C"}, {100, "D"}, {101, "E"}, {102, "F"},
    {103, "G"}, {104, "H"}, {105, "I"}, {106, "J"}, {107, "K"}, {108, "L"},
    {109, "M"}, {110, "N"}, {111, "O"}, {112, "P"}, {113, "Q"}, {114, "R"},
    {115, "S"}, {116, "T"}, {117, "U"}, {118, "V"}, {119, "W"}, {120, "X"},
    {121, "Y"}, {122, "Z"},
    {127, "DELETE"},
    {256, "KP0"}, {257, "KP1"}, {258, "KP2"}, {259, "KP3"}, {260, "KP4"},
    {261, "KP5"}, {262, "KP6"}, {263, "KP7"}, {264, "KP8"}, {265, "KP9"},
    {266, "KP_PERIOD"}, {267, "KP_DIVIDE"}, {268, "KP_MULTIPLY"},
    {269, "KP_MINUS"}, {270, "KP_PLUS"}, {271, "KP_ENTER"}, {272, "KP_EQUALS"},
    {273, "UP"}, {274, "DOWN"}, {275, "RIGHT"}, {276, "LEFT"},
    {277, "INSERT"}, {278, "HOME"}, {279, "END"}, {280, "PAGEUP"},
    {281, "PAGEDOWN"},
    {282, "F1"}, {283, "F2"}, {284, "F3"}, {285, "F4"}, {286, "F5"},
    {287, "F6"}, {288, "F7"}, {289, "F8"}, {290, "F9"}, {291, "F10"},
    {292, "F11"}, {293, "F12"}, {294, "F13"}, {295, "F14"}, {296, "F15"},
    {300, "NUMLOCK"}, {301, "CAPSLOCK"}, {302, "SCROLLOCK"}, {303, "RSHIFT"},
    {304, "LSHIFT"}, {305, "RCTRL"}, {306, "LCTRL"}, {307, "RALT"},
    {308, "LALT"}, {309, "RMETA"}, {310, "LMETA"}, {311, "LSUPER"},
    {312, "RSUPER"}, {313, "MODE"},
    {315, "HELP"}, {316, "PRINT"}, {317, "SYSREQ"}, {318, "BREAK"},
    {319, "MENU"}, {320, "POWER"}, {321, "EURO"},
};
// clang-format on

// The international keys 160..255 are numbered "WORLD_0".."WORLD_95".
const int WORLD_FIRST = 160;
// 160 + 96 = 256, so the range ends just before KP0 and overlaps no listed code.
const int WORLD_COUNT = 96;

const char MOTION_TEXT[] = "MOTION";
const char BUTTON_TEXT[] = "MOUSEBUTTON";
// sizeof counts the terminating null, so this is the 11 letters of "MOUSEBUTTON".
const size_t BUTTON_TEXT_LEN = sizeof(BUTTON_TEXT) - 1;
const int MAX_BUTTON = 255;  // SDL 1.2 button numbers are 8 bits

// Reads the number after "MOUSEBUTTON". No digits at all means button 1;
// anything but a decimal number up to MAX_BUTTON is no button.
bool parseButton(const std::string& text, int& button)
{
    // The bare prefix "MOUSEBUTTON" means button 1.
    if (text.size() == BUTTON_TEXT_LEN) {
        button = 1;
        return true;
    }
    int value = 0;
    for (size_t i = BUTTON_TEXT_LEN; i < text.size(); i++) {
        char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
        // Checking after every digit keeps value from overflowing on a long digit string.
        // "MOUSEBUTTON03" gives 3, "MOUSEBUTTON999" fails at its third digit, and "MOUSEBUTTON3x"
        // fails at the x. "MOUSEBUTTON0" is accepted as 0.
        if (value > MAX_BUTTON) {
            return false;
        }
    }
    button = value;
    return true;
}

}  // namespace

Keys::Keys()
{
    for (const KeyName& k : keyNames) {
        names[k.code] = k.name;
    }
    for (int i = 0; i < WORLD_COUNT; i++) {
        // "WORLD_95" takes 9 bytes with its null, well within 16.
        char name[16];
        snprintf(name, sizeof(name), "WORLD_%d", i);
        names[WORLD_FIRST + i] = name;
    }
}

bool Keys::convertStringToTrigger(const std::string& text, Trigger& t) const
{
    // Exact and case-sensitive: "motion" is not matched here and also fails the search of the
    // upper-case names.
    if (text == MOTION_TEXT) {
        t = Trigger();
        t.type = TriggerMotion;
        return true;
    }
    // A text shorter than the prefix compares unequal. A text that starts with the prefix but has
    // a bad number returns false without trying the key names, and no key name starts with it.
    if (text.compare(0, BUTTON_TEXT_LEN, BUTTON_TEXT) == 0) {
        int button = 0;
        if (!parseButton(text, button)) {
            return false;
        }
        t = Trigger();
        t.type = TriggerMouseButton;
        t.data1 = button;
        return true;
    }
    // First equal name wins; since unnamed codes hold "", an empty text
    // gives code 1.
    for (int code = 0; code < NUM_KEYS; code++) {
        if (names[code] == text) {
            t = Trigger();
            t.type = TriggerKey;
            t.data1 = code;
            return true;
        }
    }
    return false;
}

std::string Keys::convertTriggerToString(const Trigger& t) const
{
    switch (t.type) {
    case TriggerKey:
        // Guards the array index; a code outside the table gives "".
        if (t.data1 < 0 || t.data1 >= NUM_KEYS) {
            return "";
        }
        return names[t.data1];
    case TriggerMouseButton:
        // Button 3 becomes "MOUSEBUTTON3", which parseButton reads back as 3; button 1 is written
        // with its number, not as the bare prefix.
        return BUTTON_TEXT + std::to_string(t.data1);
    case TriggerMotion:
        return MOTION_TEXT;
    default:
        // "UNKNOWN_" is not in the name table ("UNKNOWN" is), so a saved line holding it fails to
        // convert and handleLine skips it.
        return "UNKNOWN_";
    }
}

std::string Keys::getKeyAsString(SDLKey key) const
{
    int code = static_cast<int>(key);
    // The same bounds check as convertTriggerToString, applied to the enum's integer value.
    if (code < 0 || code >= NUM_KEYS) {
        return "";
    }
    return names[code];
}
