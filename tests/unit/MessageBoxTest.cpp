/*
 * Tests MessageBoxManager's word wrap, slot picking by height, which keys add description
 * characters, button layout, and the save and load slot browser, covering reading slot files,
 * editing a description, saving and loading. The fixture uses a StationWorld whose directory holds
 * the saved-game files. The helpers place slot n at y 500 - 40(n - 1) and the left button at
 * 310,105. POSIX mkfifo and symlink are used to make slots that cannot be read back as regular
 * files.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "galaxy/SavedGame.h"
#include "menus/ActionSelectable.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"
#include "shell/platform/Keys.h"
#include "support/LogCapture.h"
#include "support/StationWorld.h"

namespace {

// Modifier bits passed to descriptionChar and to the key helper.
const int LEFT_SHIFT = 1, RIGHT_SHIFT = 2;

using Lines = std::vector<std::string>;

// Ten units a character, as the test fonts at scale 1.
Lines wrap(const std::string& text, float width)
{
    // Each character measures 10, so "aaaa bbbb " measures 90 only up to its last word: 40 + 10 +
    // 40.
    return MessageBoxManager::wrap(text, width,
                                   [](const std::string& s) { return 10.0f * s.size(); });
}

TEST(MessageBoxWrap, WordsBlankLinesAndLongWords)
{
    const struct
    {
        const char* text;
        float width;
        Lines lines;
    } cases[] = {
        {"GAME SAVED SUCCESSFULLY\n\nYou can load it from the main menu.\n\n",
         630,
         {"GAME SAVED SUCCESSFULLY ", " ", "You can load it from the main menu. ", " "}},
        {"", 100, {}},
        {"aaaa bbbb", 90, {"aaaa bbbb "}},        // 40 + 10 + 40: exactly the width fits
        {"aaaa bbbbb", 90, {"aaaa ", "bbbbb "}},  // one more is too wide
        {"aaaaaaaaaaaa", 100, {"", "aaaaaaaaaaaa "}},
        {"ab aaaaaaaaaaaa cd", 100, {"ab ", "aaaaaaaaaaaa ", "cd "}},
        {"a\n\n\nb", 100, {"a ", " ", " ", "b "}},
        {"a  b", 100, {"a  b "}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.text;
    }
}

TEST(MessageBoxSlots, SlotByHeightAndCharactersByKey)
{
    const struct
    {
        float y;
        int slot;
    } heights[] = {{520, 1},    {519.9f, 1}, {480.1f, 1}, {479.9f, 2},
                   {200.1f, 8}, {199.9f, 9}, {160, 9}};
    for (const auto& h : heights) {
        EXPECT_EQ(MessageBoxManager::slotAt(h.y), h.slot) << h.y;
    }

    const struct
    {
        int symbol, modifiers;
        char added;
    } keys[] = {
        {'a', 0, 'a'},
        {'a', LEFT_SHIFT, 'A'},
        {'z', RIGHT_SHIFT, 'Z'},
        {'1', LEFT_SHIFT, '1'},
        {' ', 0, ' '},
        {',', 0, ','},
        {'-', 0, '-'},
        {'.', LEFT_SHIFT, '.'},
        {':', 0, ':'},
        {'0', 0, '0'},
        {'9', 0, '9'},
        {'/', 0, 0},
        {';', 0, 0},
        {'_', 0, 0},
        {'A', 0, 0},
        {'{', 0, 0},
        {273, 0, 0},
        {4, LEFT_SHIFT, 0},
    };
    for (const auto& k : keys) {
        EXPECT_EQ(MessageBoxManager::descriptionChar(k.symbol, k.modifiers), k.added) << k.symbol;
    }
}

class MessageBoxTest : public ::testing::Test
{
protected:
    StationWorld world;
    Game* game = Singleton<Game>::instance();
    MessageBoxManager* box = StationWorld::box();

    void writeSlot(int slot, const std::string& content)
    {
        // Writes content as the slot's file inside the test directory.
        world.dir.write(savedGameFile(slot), content);
    }
    // Into the browser for saving, from the station.
    void openSaving()
    {
        StationWorld::newCampaign();
        game->switchContext(ContextMessageBox);
        ActionSelectable::perform("SaveGame");
        // Type 1 is what SaveGame leaves; setup alone leaves type 0.
        ASSERT_EQ(box->type, 1);
    }
    void clickSlot(int slot)
    {
        // Slot 1 is centred at 500 and slot 9 at 180, each in the middle of its band.
        StationWorld::boxPoint(500, 500 - 40.0f * (slot - 1));
        StationWorld::click();
    }
    void type(const std::string& keys)
    {
        for (char c : keys) {
            StationWorld::key(c);
        }
    }
    void pressSave()
    {
        // Inside the left button, whose box starts at y 100 and is centred at x 300 when there are
        // two buttons.
        StationWorld::boxPoint(310, 105);
        StationWorld::click();
    }
};

// A second button appears only when its text is non-empty. An action without text adds none, and a
// single button is centred at 500.
TEST_F(MessageBoxTest, OneOrTwoButtonsByTheSecondText)
{
    const struct
    {
        const char* text2;
        const char* action2;
        std::vector<float> centres;
    } cases[] = {
        {"", "", {500}},
        {"", "Quit", {500}},
        {"Two", "", {300, 700}},
    };
    for (const auto& c : cases) {
        box->setup("T", "text", "One", "MainMenu", c.text2, c.action2);
        std::vector<float> centres;
        for (Selectable* b : box->buttons.items) {
            centres.push_back((b->posBox.min.x + b->posBox.max.x) / 2);
            EXPECT_FLOAT_EQ(b->posBox.min.y, 100.0f);
        }
        EXPECT_EQ(centres, c.centres) << c.text2;
    }
    EXPECT_EQ(box->type, 0);
}

TEST_F(MessageBoxTest, SlotLinesFromTheirFiles)
{
    const std::string header = SAVED_GAME_HEADER;
    writeSlot(2, "");
    writeSlot(3, header);  // no newline after it
    writeSlot(4, "#-- another file --#\nA_B");
    writeSlot(5, header + "\n");
    writeSlot(6, header + "\nMy__trip_1 XEN 30");
    // Per slot: a FIFO cannot be read, and an empty file, a bare header or a foreign header lists
    // as EMPTY SLOT. A header with nothing after it gives an empty line. Underscores become
    // blanks, and only the first token is shown.
    writeSlot(7, header + "\n" + std::string(51, 'W') + " rest");
    // Slot 1 a FIFO, slot 9 a link to itself.
    ASSERT_EQ(mkfifo(world.dir.file(savedGameFile(1)).c_str(), 0600), 0);
    ASSERT_EQ(symlink(savedGameFile(9).c_str(), world.dir.file(savedGameFile(9)).c_str()), 0);
    const Lines shown = {"UNREADABLE SLOT",    "EMPTY SLOT", "EMPTY SLOT",
                         "EMPTY SLOT",         "",           "My  trip 1",
                         std::string(51, 'W'), "EMPTY SLOT", "UNREADABLE SLOT"};
    for (int slot = 1; slot <= 9; slot++) {
        EXPECT_EQ(getSlotInfo(slot), shown[slot - 1]) << slot;
    }

    // A description of any width keeps its slot's own line. The slots that
    // cannot be read say why in the log, once each.
    game->switchContext(ContextMessageBox);
    LogCapture log;
    // Builds the load browser. Each unreadable slot logs its reason once, and each listed line
    // gains a trailing blank.
    box->file(false);
    EXPECT_EQ(occurrences(log.text(), "*ERROR*: Saved game savegame9 cannot be read: "), 1)
        << log.text();
    EXPECT_EQ(occurrences(log.text(), "*ERROR*: Saved game savegame1 is not a regular file\n"), 1)
        << log.text();
    ASSERT_EQ(box->lines.size(), 9u);
    for (int slot = 1; slot <= 9; slot++) {
        EXPECT_EQ(box->lines[slot - 1], shown[slot - 1] + " ");
    }
    EXPECT_EQ(box->title, "LOAD GAME");
    EXPECT_EQ(StationWorld::boxButtons(), (Lines{"LOAD/LoadGameSlot", "CANCEL/MainMenu"}));
    // In the load browser a click only picks the slot, and the name keeps the line's trailing
    // blank.
    clickSlot(8);
    EXPECT_EQ(box->getSlot(), 8);
    EXPECT_EQ(box->getSlotName(), "EMPTY SLOT ");
    EXPECT_FALSE(box->editing);  // loading only picks
}

TEST_F(MessageBoxTest, ClicksOutsideTheBandsPickNothing)
{
    openSaving();
    const struct
    {
        float x, y;
    } misses[] = {{199, 300}, {801, 300}, {500, 520.1f}, {500, 159.9f}};
    // A click left of 200, right of 800, above 520 or below 160 leaves slot 1 picked and starts no
    // editing.
    for (const auto& m : misses) {
        StationWorld::boxPoint(m.x, m.y);
        StationWorld::click();
        EXPECT_EQ(box->getSlot(), 1) << m.x << "," << m.y;
        EXPECT_FALSE(box->editing);
    }
}

TEST_F(MessageBoxTest, TypingADescription)
{
    openSaving();
    clickSlot(3);
    ASSERT_TRUE(box->editing);
    EXPECT_EQ(box->editText, "EMPTY SLOT");  // without the line's blank
    for (int i = 0; i < 12; i++) {
        StationWorld::key(Keys::KEY_BACKSPACE);  // past the start: nothing
    }
    EXPECT_EQ(box->editText, "");
    // "my trip" plus a shifted a gives "my tripA". Delete removes the A, the shifted x adds X, and
    // "/" is ignored.
    type("my trip");
    StationWorld::key('a', LEFT_SHIFT);
    StationWorld::key(Keys::KEY_DELETE);
    StationWorld::key('x', RIGHT_SHIFT);
    StationWorld::key('/');
    EXPECT_EQ(box->editText, "my tripX");

    // While typing, the buttons are out of reach.
    pressSave();
    EXPECT_FALSE(world.dir.exists(savedGameFile(3)));
    // Return ends editing, and the name is then the text without a trailing blank.
    StationWorld::key(Keys::KEY_RETURN);
    EXPECT_FALSE(box->editing);
    EXPECT_EQ(box->getSlotName(), "my tripX");

    // Another slot: the first is listed from its file again.
    clickSlot(4);
    EXPECT_EQ(box->getSlot(), 4);
    EXPECT_EQ(box->lines[2], "EMPTY SLOT ");
    EXPECT_EQ(box->editText, "EMPTY SLOT");

    // At most 51 characters; Escape drops what was typed.
    type(std::string(45, 'z'));
    EXPECT_EQ(box->editText.size(), 51u);
    StationWorld::key('q');
    EXPECT_EQ(box->editText.size(), 51u);
    StationWorld::key(Keys::KEY_ESCAPE);
    EXPECT_FALSE(box->editing);
    EXPECT_EQ(box->getSlotName(), "EMPTY SLOT ");
}

TEST_F(MessageBoxTest, SavingFromTheBrowserReplacesItsOwnButton)
{
    openSaving();
    clickSlot(2);
    // The placeholder gets a blank added, so nothing real is typed over it.
    type(" ");
    StationWorld::key(Keys::KEY_RETURN);
    pressSave();  // the button's action sets the box up anew
    EXPECT_EQ(box->title, "SAVE GAME");
    EXPECT_EQ(box->lines[0], "GAME SAVED SUCCESSFULLY ");
    EXPECT_EQ(StationWorld::boxButtons(), Lines{"OK/PlanetMenu"});
    // Nothing typed over the placeholder: the slot must not list as empty.
    EXPECT_EQ(getSlotInfo(2), "SAVED GAME");
    EXPECT_EQ(game->money, 1000);

    // Saved again without editing: the description stays as it is.
    for (int i = 0; i < 3; i++) {
        game->money = 1000;
        ActionSelectable::perform("SaveGame");
        clickSlot(2);
        StationWorld::key(Keys::KEY_RETURN);
        pressSave();
        EXPECT_EQ(game->money, 0);
    }
    // The file holds the header, a newline, then the description with underscores for blanks.
    EXPECT_EQ(world.dir.read(savedGameFile(2)).substr(0, 42),
              std::string(SAVED_GAME_HEADER) + "\nSAVED_GAME ");

    // Blanks alone are no description.
    game->money = 1000;
    ActionSelectable::perform("SaveGame");
    clickSlot(5);
    for (int i = 0; i < 10; i++) {
        StationWorld::key(Keys::KEY_BACKSPACE);
    }
    // Ten backspaces clear "EMPTY SLOT" before only blanks are typed.
    type("   ");
    StationWorld::key(Keys::KEY_RETURN);
    pressSave();
    EXPECT_EQ(getSlotInfo(5), "SAVED GAME");
}

// A slot that is no file the game can read back (a link to a device that
// takes anything) shows the failure box and costs nothing.
TEST_F(MessageBoxTest, SavingToADeviceFailsWithTheBox)
{
    ASSERT_EQ(symlink("/dev/null", world.dir.file(savedGameFile(4)).c_str()), 0);
    openSaving();
    const int money = game->money;
    clickSlot(4);
    type(" trip");
    StationWorld::key(Keys::KEY_RETURN);
    pressSave();
    EXPECT_EQ(box->title, "SAVE GAME");
    EXPECT_EQ(box->lines[0], "SAVE FAILED ");
    EXPECT_EQ(StationWorld::boxButtons(), Lines{"OK/PlanetMenu"});
    // A failed save leaves money unchanged.
    EXPECT_EQ(game->money, money);
}

// The browser reads a slot's header and only as much of its description
// as it shows, however long the file's is.
TEST_F(MessageBoxTest, AHugeDescriptionIsReadOnlyAsFarAsShown)
{
    const std::string header = SAVED_GAME_HEADER;
    // A description of 8 MiB of W.
    writeSlot(3, header + "\n" + std::string(8 << 20, 'W') + " rest");
    writeSlot(5, header + "\n  \n Short_one rest");  // blanks first, as the token reader allowed
    EXPECT_EQ(getSlotInfo(3), std::string(MessageBoxManager::MAX_DESCRIPTION, 'W'));
    EXPECT_EQ(getSlotInfo(5), "Short one");
    StationWorld::newCampaign();
    game->switchContext(ContextMenu);
    ActionSelectable::perform("LoadGame");
    EXPECT_EQ(box->lines[2], std::string(MessageBoxManager::MAX_DESCRIPTION, 'W') + " ");
    // The listing stays under 1000 characters, however large the file is.
    EXPECT_LT(box->text.size(), 1000u);
}

TEST_F(MessageBoxTest, LoadingListsTheSlotAndFailsWithAMessage)
{
    StationWorld::newCampaign();
    game->switchContext(ContextMenu);
    // Slot 1 holds text that is not a saved game, and LOAD on it shows the failure box with an OK
    // that returns to MainMenu.
    writeSlot(1, "not a saved game\n");
    ActionSelectable::perform("LoadGame");
    EXPECT_EQ(game->getContext(), ContextMessageBox);
    EXPECT_EQ(box->getSlot(), 1);
    pressSave();  // LOAD
    EXPECT_EQ(box->title, "LOAD GAME");
    EXPECT_EQ(box->lines, Lines{"LOADING FAILED "});
    EXPECT_EQ(StationWorld::boxButtons(), Lines{"OK/MainMenu"});

    // A saved game loads back into the station.
    game->money = 5000;
    game->switchContext(ContextPlanet);
    // Saved with money at 5000 under the description "back", which lists in slot 6 as "back ".
    ASSERT_TRUE(game->saveGame("back", 6));
    game->switchContext(ContextMenu);
    ActionSelectable::perform("LoadGame");
    EXPECT_EQ(box->lines[5], "back ");
    clickSlot(6);
    pressSave();
    EXPECT_EQ(game->getContext(), ContextPlanet);
    // After the load the game is in the planet context, with money read back as 4000.
    EXPECT_EQ(game->money, 4000);
}

}  // namespace
