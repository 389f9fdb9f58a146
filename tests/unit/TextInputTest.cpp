/*
 * Tests TextInput, a line entry that, once turned on, is Input's interceptor and builds `text`
 * from key triggers. It appends only some characters, up to one more than its limit, and removes
 * one on backspace or delete. On Return it turns off, releases the interceptor and posts an Escape
 * key-down to SDL's event queue. The fixture fakes key triggers through `key` and `type`, and
 * starts SDL video with the dummy driver so that queue exists.
 */
#include "shell/platform/TextInput.h"

#include <cstdlib>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "shell/ProcessState.h"
#include "support/ScopedEnv.h"

#include "foundation/Singleton.h"
#include "shell/platform/Input.h"
#include "shell/platform/Trigger.h"

// SDL's event queue without a window, for the Escape press of turnOff.
class TextInputTest : public ::testing::Test
{
protected:
    // The video subsystem is started here so SDL_PollEvent has a queue to read. `turnOn` makes the
    // entry Input's interceptor, which the first test checks.
    TextInputTest()
    {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        entry.turnOn();
    }
    ~TextInputTest() override
    {
        ProcessState::reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A key press (or release) with its character code and modifiers.
    void key(int code, bool down = true, int character = -1, int mods = 0)
    {
        // `data1` carries the key code, `data2` the modifiers and `data3` the character. A
        // negative character falls back to the code, so key('a') sends 97 in both.
        Trigger t;
        t.type = TriggerKey;
        t.data1 = code;
        t.data2 = mods;
        t.data3 = character < 0 ? code : character;
        entry.input(t, down);
    }

    void type(const std::string& s)
    {
        for (char c : s) {
            // The cast keeps bytes above 127 as codes 128 to 255 instead of negative values.
            key(static_cast<unsigned char>(c));
        }
    }

    // Declared before `entry`, and built before the constructor body runs, so SDL_VIDEODRIVER is
    // already "dummy" when SDL_InitSubSystem is called.
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", "dummy"};
    TextInput entry{15};
};

TEST_F(TextInputTest, KeepsLimitPlusOneCharacters)
{
    EXPECT_EQ(Singleton<Input>::instance()->interceptor, &entry);
    type("abcdefghijklmnopqrst");
    // The entry was built with a limit of 15, and 16 characters remain of the 20 typed.
    EXPECT_EQ(entry.text, "abcdefghijklmnop");  // 16 of 20
    key(8);
    // Code 8 and code 127 each remove the last character, leaving 14.
    key(127);
    EXPECT_EQ(entry.text, "abcdefghijklmn");
}

TEST_F(TextInputTest, WhichKeysAppendWhat)
{
    struct Case
    {
        int code;
        int character;
        int mods;
        bool down;
        const char* added;
    };
    // Shown here: codes from '!' to 'z' are appended and space and '{' are not, and releases add
    // nothing. A character that is not 8-bit (0x263A) falls back to the key code, and modifier
    // 0x0001 or 0x0002 upper-cases a letter but leaves '1' unchanged.
    const Case cases[] = {
        {'a', 'a', 0, true, "a"},         {'7', '7', 0, true, "7"},
        {'!', '!', 0, true, "!"},         {'z', 'z', 0, true, "z"},
        {' ', ' ', 0, true, ""},      // space is never appended
        {'{', '{', 0, true, ""},      // beyond 122
        {'a', 'a', 0, false, ""},     // release
        {'q', 0x263A, 0, true, "q"},  // no 8-bit character: the key itself
        {'q', 0x263A, 0x0001, true, "Q"}, {'q', 0x263A, 0x0002, true, "Q"},
        {'1', 0x263A, 0x0001, true, "1"},
    };
    for (const Case& c : cases) {
        entry.text.clear();
        key(c.code, c.down, c.character, c.mods);
        EXPECT_EQ(entry.text, c.added) << "key " << c.code;
    }
    // Only key triggers are read; a mouse button carrying 'a' adds nothing.
    Trigger button;
    button.type = TriggerMouseButton;
    button.data1 = 'a';
    entry.text.clear();
    entry.input(button, true);
    EXPECT_EQ(entry.text, "");
}

TEST_F(TextInputTest, ReturnEndsTheEntryAndQueuesEscape)
{
    // Drains the queue so the only event polled later is the Escape posted by Return.
    SDL_Event drop;
    while (SDL_PollEvent(&drop)) {
    }
    key(8);  // backspace on an empty text
    EXPECT_EQ(entry.text, "");
    type("ok");
    key(13);
    EXPECT_FALSE(entry.on);
    EXPECT_EQ(entry.text, "ok");
    EXPECT_EQ(Singleton<Input>::instance()->interceptor, nullptr);

    SDL_Event event;
    ASSERT_EQ(SDL_PollEvent(&event), 1);
    EXPECT_EQ(event.type, SDL_KEYDOWN);
    EXPECT_EQ(event.key.keysym.sym, SDLK_ESCAPE);
}
