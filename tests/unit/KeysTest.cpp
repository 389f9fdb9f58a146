/*
 * Checks the Keys name table, its conversions between text and Trigger in both directions, and the
 * Trigger hash and equality. The table is indexed by key code, holding an empty string for codes
 * without a name. convertStringToTrigger looks text up there and also reads MOTION and MOUSEBUTTON
 * forms; the round-trip loops tie both directions together over every named code and every button
 * from 0 to 255.
 */
#include "shell/platform/Keys.h"

#include <gtest/gtest.h>

#include "shell/platform/Trigger.h"

namespace {

TEST(KeysTest, TableNamesEveryListedCodeAndNoOther)
{
    Keys keys;
    int named = 0;
    for (const std::string& name : keys.names) {
        named += name.empty() ? 0 : 1;
    }
    // 230 codes carry a name; gaps such as 37 and 297 hold empty strings.
    EXPECT_EQ(230, named);

    struct Case
    {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {0, "UNKNOWN"},  {8, "BACKSPACE"}, {27, "ESCAPE"},    {32, "SPACE"}, {37, ""},
        {48, "0"},       {64, "AT"},       {96, "BACKQUOTE"}, {97, "A"},     {122, "Z"},
        {127, "DELETE"}, {160, "WORLD_0"}, {255, "WORLD_95"}, {256, "KP0"},  {272, "KP_EQUALS"},
        {276, "LEFT"},   {282, "F1"},      {296, "F15"},      {297, ""},     {302, "SCROLLOCK"},
        {313, "MODE"},   {314, ""},        {321, "EURO"},     {322, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.name, keys.names[c.code]) << "code " << c.code;
        // getKeyAsString gives the same text as the table, empty for unnamed codes.
        EXPECT_EQ(c.name, keys.getKeyAsString(static_cast<SDLKey>(c.code)));
    }
}

TEST(KeysTest, TextToTrigger)
{
    Keys keys;
    struct Case
    {
        const char* text;
        bool ok;
        int type;
        int data1;
    };
    // Matching is exact and case-sensitive. Bare MOUSEBUTTON means button 1; numbers run to 255,
    // and a sign, letter or trailing character rejects the text.
    const Case cases[] = {
        {"SPACE", true, TriggerKey, 32},
        {"LCTRL", true, TriggerKey, 306},
        {"F", true, TriggerKey, 102},
        {"space", false, 0, 0},
        {"NOSUCHKEY", false, 0, 0},
        {"", true, TriggerKey, 1},  // the first code without a name
        {"MOTION", true, TriggerMotion, 0},
        {"MOUSEBUTTON", true, TriggerMouseButton, 1},
        {"MOUSEBUTTON3", true, TriggerMouseButton, 3},
        {"MOUSEBUTTON4", true, TriggerMouseButton, 4},
        // The whole number counts, not only its last digit.
        {"MOUSEBUTTON10", true, TriggerMouseButton, 10},
        {"MOUSEBUTTON12", true, TriggerMouseButton, 12},
        {"MOUSEBUTTON255", true, TriggerMouseButton, 255},
        {"MOUSEBUTTON256", false, 0, 0},
        {"MOUSEBUTTONX", false, 0, 0},
        {"MOUSEBUTTON1a", false, 0, 0},
        {"MOUSEBUTTON-1", false, 0, 0},
    };
    for (const Case& c : cases) {
        Trigger t;
        // A successful conversion must clear this stale data2.
        t.data2 = 7;
        EXPECT_EQ(c.ok, keys.convertStringToTrigger(c.text, t)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.type, t.type) << c.text;
            EXPECT_EQ(c.data1, t.data1) << c.text;
            EXPECT_EQ(0, t.data2) << c.text;
        }
    }
}

TEST(KeysTest, TriggerToTextAndBack)
{
    Keys keys;
    struct Case
    {
        int type;
        int data1;
        const char* text;
    };
    // Unnamed or out-of-table key codes give an empty string; unknown types give UNKNOWN_.
    const Case cases[] = {
        {TriggerKey, 32, "SPACE"},
        {TriggerKey, 293, "F12"},
        {TriggerKey, 37, ""},
        {TriggerKey, -5, ""},
        {TriggerKey, 5000, ""},
        {TriggerMouseButton, 1, "MOUSEBUTTON1"},
        {TriggerMouseButton, 4, "MOUSEBUTTON4"},
        {TriggerMouseButton, 11, "MOUSEBUTTON11"},
        {TriggerMotion, 0, "MOTION"},
        {TriggerNone, 0, "UNKNOWN_"},
        {42, 0, "UNKNOWN_"},
    };
    for (const Case& c : cases) {
        Trigger t;
        t.type = c.type;
        t.data1 = c.data1;
        EXPECT_EQ(c.text, keys.convertTriggerToString(t));
    }

    // Every named key and the button numbers read back as themselves.
    for (int code = 0; code < Keys::NUM_KEYS; code++) {
        // Skipped because empty text converts to code 1, not to the code itself.
        if (keys.names[code].empty()) {
            continue;
        }
        Trigger t;
        ASSERT_TRUE(keys.convertStringToTrigger(keys.names[code], t));
        EXPECT_EQ(code, t.data1);
    }
    // Button 0 included: it must read back as 0, not the bare form's 1.
    for (int button = 0; button <= 255; button++) {
        Trigger in;
        in.type = TriggerMouseButton;
        in.data1 = button;
        Trigger out;
        ASSERT_TRUE(keys.convertStringToTrigger(keys.convertTriggerToString(in), out));
        EXPECT_EQ(in, out);
    }
}

TEST(KeysTest, TriggerHashAndEquality)
{
    Trigger key;
    key.type = TriggerKey;
    key.data1 = 102;
    Trigger shifted = key;
    shifted.data2 = 1;  // Shift
    shifted.data3 = 'F';
    // Key hash is 1000 + code (102 gives 1102), button 2000 + number, motion always 3000. The
    // shift in data2 and the character in data3 change neither hash nor equality, and motions
    // match whatever their data1 and deltas.
    EXPECT_EQ(1102u, key.hash());
    EXPECT_EQ(key.hash(), shifted.hash());
    EXPECT_EQ(key, shifted);

    Trigger button;
    button.type = TriggerMouseButton;
    button.data1 = 102;
    EXPECT_EQ(2102u, button.hash());
    EXPECT_NE(key, button);

    Trigger m1;
    m1.type = TriggerMotion;
    m1.data1 = 5;
    m1.fx = 1.0f;
    Trigger m2;
    m2.type = TriggerMotion;
    m2.fy = -3.0f;
    EXPECT_EQ(3000u, m1.hash());
    EXPECT_EQ(3000u, m2.hash());
    EXPECT_EQ(m1, m2);
}

}  // namespace

// Each named constant must index the table entry with its name.
TEST(KeysTest, NamedCodesAreTheTableKeys)
{
    const Keys keys;
    const struct
    {
        int code;
        const char* name;
    } cases[] = {
        {Keys::KEY_BACKSPACE, "BACKSPACE"},
        {Keys::KEY_RETURN, "RETURN"},
        {Keys::KEY_ESCAPE, "ESCAPE"},
        {Keys::KEY_DELETE, "DELETE"},
        {Keys::KEY_UP, "UP"},
        {Keys::KEY_DOWN, "DOWN"},
        {Keys::KEY_F12, "F12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys.getKeyAsString(static_cast<SDLKey>(c.code)), c.name) << c.code;
    }
}
