/*
 * Tests MenuManager as it builds a level from the XML description, moves the highlight with keys
 * and the pointer, climbs with Escape and the escape icon, clamps the pointer, survives rebuilds
 * made during input, updates, follows context switches, and logs init failures. Each fixture
 * builds a MenuWorld from MENU, and MenuWorld's helpers send keys, motion and button events. The
 * local helpers title and activeIndex report the current level's Text and the position of
 * Selectable::_active among its items. Selectable::_active and GameState::isAlive are shared
 * statics that the tests read after each event.
 */
#include "menus/MenuManager.h"

#include <tinyxml.h>

#include <string>

#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "menus/ActionSelectable.h"
#include "menus/EscapeSelectable.h"
#include "menus/MenuSelectable.h"
#include "menus/Selectable.h"
#include "menus/TextSelectable.h"
#include "render/BitmapManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/platform/Callback.h"
#include "shell/platform/Input.h"
#include "shell/platform/Keys.h"
#include "shell/platform/Trigger.h"
#include "support/LogCapture.h"
#include "support/MenuWorld.h"

namespace {

// SUB comes first and its second item, DEEP, stands where SUB does: a
// click that went on to the new level's items would open DEEP too.
const char* const MENU =
    "<?xml version=\"1.0\"?>\n"
    "<!-- the test menu -->\n"
    "<Menu Text=\"TOP\">\n"
    "  <Menu Text=\"SUB\" Position=\"500 300\" Info=\"into sub\">\n"
    "    <ActionItem Text=\"BACK\" Position=\"500 100\" Action=\"KeysSetupDone\"/>\n"
    "    <Menu Text=\"DEEP\" Position=\"500 300\"/>\n"
    "  </Menu>\n"
    "  <ActionItem Text=\"QUIT\" Position=\"500 400\" Action=\"Quit\"/>\n"
    "  <TextItem Text=\"LABEL\" Position=\"500 200\"/>\n"
    "  <Unknown Text=\"X\"/>\n"
    "</Menu>\n";

// Returns an empty string when the current element has no Text attribute.
std::string title(MenuManager* m)
{
    const char* text = m->currentNode->ToElement()->Attribute("Text");
    return text != nullptr ? text : "";
}

// Returns -1 when _active is null or is not an item of the current level.
int activeIndex(MenuManager* m)
{
    for (size_t i = 0; i < m->items.size(); i++) {
        if (m->items[i] == Selectable::_active) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

class MenuManagerTest : public ::testing::Test
{
protected:
    MenuWorld world{MENU};
};

// The Unknown element is skipped with a warning. That leaves SUB, QUIT, LABEL and the escape icon,
// four items, with the pointer starting at 200,650.
TEST_F(MenuManagerTest, LevelIsBuiltInOrderWithTheEscapeIconLastAndTheFirstItemHighlighted)
{
    LogCapture log;
    MenuManager* m = world.menu();
    ASSERT_EQ(m->items.size(), 4u);
    EXPECT_NE(dynamic_cast<MenuSelectable*>(m->items[0]), nullptr);
    EXPECT_NE(dynamic_cast<ActionSelectable*>(m->items[1]), nullptr);
    EXPECT_NE(dynamic_cast<EscapeSelectable*>(m->items[3]), nullptr);
    EXPECT_EQ(Selectable::_active, m->items[0]);
    EXPECT_EQ(title(m), "TOP");
    EXPECT_TRUE(log.contains("WARNING: No Factory found for:Unknown\n"));
    EXPECT_EQ(m->pointerX, 200.0f);
    EXPECT_EQ(m->pointerY, 650.0f);
}

TEST_F(MenuManagerTest, CursorKeysWrapOverTheEscapeIconAndReturnSelects)
{
    MenuManager* m = world.menu();
    // Down: 0 -> 1 -> 2 -> escape -> 0; Up goes back the same way.
    const int downs[] = {1, 2, 3, 0};
    for (int expected : downs) {
        MenuWorld::key(Keys::KEY_DOWN);
        EXPECT_EQ(activeIndex(m), expected);
    }
    const int ups[] = {3, 2};
    for (int expected : ups) {
        MenuWorld::key(Keys::KEY_UP);
        EXPECT_EQ(activeIndex(m), expected);
    }
    // Return on a label, on the escape icon and a release of Return do nothing.
    MenuWorld::key(Keys::KEY_RETURN);
    MenuWorld::key(Keys::KEY_DOWN);
    MenuWorld::key(Keys::KEY_RETURN);
    MenuWorld::key(Keys::KEY_RETURN, false);
    EXPECT_EQ(title(m), "TOP");
    EXPECT_TRUE(GameState::isAlive);

    // From the escape icon at index 3, Down wraps to index 0, which is SUB.
    MenuWorld::key(Keys::KEY_DOWN);  // SUB
    MenuWorld::key(Keys::KEY_RETURN);
    EXPECT_EQ(title(m), "SUB");

    // With nothing of the list highlighted the cursor keys do nothing.
    Selectable::_active = nullptr;
    MenuWorld::key(Keys::KEY_DOWN);
    EXPECT_EQ(Selectable::_active, nullptr);
}

// At the top level the Escape key neither climbs nor ends the game, and it plays no humm.
TEST_F(MenuManagerTest, EscapeGoesUpWithAHummAndDoesNothingAtTheTop)
{
    MenuManager* m = world.menu();
    LogCapture log;
    MenuWorld::key(Keys::KEY_ESCAPE);
    EXPECT_EQ(title(m), "TOP");
    EXPECT_TRUE(GameState::isAlive);
    EXPECT_EQ(MenuWorld::played(log, "humm.wav"), 0);

    MenuWorld::key(Keys::KEY_RETURN);  // SUB is highlighted
    EXPECT_EQ(MenuWorld::played(log, "confirm.wav"), 1);
    // In SUB, Down moves from BACK to DEEP. After Escape climbs to TOP, the first item, SUB, is
    // highlighted.
    MenuWorld::key(Keys::KEY_DOWN);
    MenuWorld::key(Keys::KEY_ESCAPE);
    EXPECT_EQ(title(m), "TOP");
    EXPECT_EQ(MenuWorld::played(log, "humm.wav"), 1);
    EXPECT_EQ(activeIndex(m), 0);
}

// Unlike the Escape key, clicking the escape icon at the top level ends the game.
TEST_F(MenuManagerTest, EscapeIconClimbsOneLevelAndEndsTheGameAtTheTop)
{
    MenuManager* m = world.menu();
    MenuWorld::key(Keys::KEY_RETURN);
    ASSERT_EQ(title(m), "SUB");
    MenuWorld::pointTo(860, 530);  // the icon's corner belongs to it
    MenuWorld::button();
    EXPECT_EQ(title(m), "TOP");
    EXPECT_TRUE(GameState::isAlive);
    MenuWorld::button();
    EXPECT_EQ(title(m), "TOP");
    EXPECT_FALSE(GameState::isAlive);
}

// The pointer is clamped to 0..1000 by 0..750, and entering a new level keeps its position.
TEST_F(MenuManagerTest, PointerIsClampedAndKeptAcrossLevels)
{
    MenuManager* m = world.menu();
    MenuWorld::motion(1e6f, -1e6f);
    EXPECT_EQ(m->pointerX, 1000.0f);
    EXPECT_EQ(m->pointerY, 0.0f);
    MenuWorld::motion(-1e6f, 1e6f);
    EXPECT_EQ(m->pointerX, 0.0f);
    EXPECT_EQ(m->pointerY, 750.0f);
    MenuWorld::pointTo(500, 310);  // over SUB
    MenuWorld::key(Keys::KEY_RETURN);
    EXPECT_EQ(m->pointerX, 500.0f);
    EXPECT_EQ(m->pointerY, 310.0f);
}

TEST_F(MenuManagerTest, AClickThatRebuildsTheLevelReachesNoItemOfTheNewOne)
{
    MenuManager* m = world.menu();
    MenuWorld::pointTo(500, 310);
    // The click opens SUB. DEEP sits at the same spot in the new level but is not reached by that
    // same click.
    MenuWorld::button();
    EXPECT_EQ(title(m), "SUB");   // not DEEP, though DEEP is under the pointer
    MenuWorld::button(1, false);  // releases reach the items too, and do nothing here
    EXPECT_EQ(title(m), "SUB");
    MenuWorld::button();
    EXPECT_EQ(title(m), "DEEP");
}

// An item that rebuilds the level from inside its own input call and
// records whether it was deleted while that call ran.
struct RebuildingItem : Selectable
{
    // Statics record the probe's lifetime. They are set once, and only the single test below uses
    // them.
    static bool inCall, deletedInCall, deleted;
    // The box covers the whole 1000 by 750 screen, so any click lands on it.
    RebuildingItem() : Selectable(BoundingBox{{0, 0}, {1000, 750}}, "probe") {}
    ~RebuildingItem() override
    {
        deleted = true;
        // Set if the destructor runs while input() is still executing.
        deletedInCall = deletedInCall || inCall;
    }
    void input(const Trigger&, const bool&) override
    {
        inCall = true;
        MenuManager* m = Singleton<MenuManager>::instance();
        m->makeMenu(m->topNode);
        info = "still here";  // the item's own state, after the rebuild
        inCall = false;
    }
};
bool RebuildingItem::inCall = false;
bool RebuildingItem::deletedInCall = false;
bool RebuildingItem::deleted = false;

TEST_F(MenuManagerTest, AnItemThatRebuildsTheLevelLivesUntilTheInputCallIsOver)
{
    MenuManager* m = world.menu();
    // Inserted first so that it receives the click before any other item.
    m->items.insert(m->items.begin(), new RebuildingItem());
    uint32_t before = m->rebuilds;
    MenuWorld::button();
    EXPECT_TRUE(RebuildingItem::deleted);
    EXPECT_FALSE(RebuildingItem::deletedInCall);
    // The rebuild counter rises by exactly one, and the new level has its usual four items without
    // the probe.
    EXPECT_EQ(m->rebuilds, before + 1);
    EXPECT_EQ(m->items.size(), 4u);
}

TEST_F(MenuManagerTest, OtherKeysReachTheItemsAndF12TakesASnapshot)
{
    MenuManager* m = world.menu();
    LogCapture log;
    MenuWorld::key(Keys::KEY_F12);
    EXPECT_TRUE(log.contains("Failed to save snapshot."));  // no window here
    // Any other key goes to the items and changes neither the level nor the highlight.
    MenuWorld::key('a');
    EXPECT_EQ(title(m), "TOP");
    EXPECT_EQ(activeIndex(m), 0);
}

TEST_F(MenuManagerTest, UpdateSpinsTheModelsAndStepsTheItems)
{
    MenuManager* m = world.menu();
    TextSelectable* sub = dynamic_cast<TextSelectable*>(m->items[0]);
    ASSERT_NE(sub, nullptr);
    // One update turns the models by 10 from 0, keeps 0 in prevAngle and grows the highlighted SUB
    // to 1.1.
    m->update();
    EXPECT_EQ(m->angle, 10.0f);
    EXPECT_EQ(m->prevAngle, 0.0f);
    EXPECT_FLOAT_EQ(sub->size, 1.1f);
}

TEST_F(MenuManagerTest, ContextSwitchHandsInputToTheMenuAndDropsTheHighlight)
{
    MenuManager* m = world.menu();
    Game* game = Singleton<Game>::instance();
    Input* input = Singleton<Input>::instance();
    // Entering the menu context hands input to the menu manager and clears the highlight.
    game->switchContext(ContextMenu);
    EXPECT_EQ(input->interceptor, m);
    EXPECT_EQ(Selectable::_active, nullptr);

    // Leaving the menu for the game releases input. Going on to the planet from there keeps the
    // highlight, which is only cleared when the menu is entered again.
    m->items[1]->activate();
    game->switchContext(ContextInGame);
    EXPECT_EQ(input->interceptor, nullptr);
    game->switchContext(ContextPlanet);  // from the battle: left alone
    EXPECT_EQ(Selectable::_active, m->items[1]);
    game->switchContext(ContextMenu);
    EXPECT_EQ(Selectable::_active, nullptr);

    // The escape action after the ship is gone climbs to the top level; a
    // living ship docks.
    m->makeMenu(m->topNode->FirstChild("Menu"));
    Trigger t;
    // Fires the callback with a default trigger while the ship is still alive.
    input->callbackManager.getCallback("EscapeAction")->performAction(t, true);
    EXPECT_EQ(game->getContext(), ContextPlanet);
}

struct InitCase
{
    const char* name;
    const char* menu;       // "" writes no description
    const char* dropSheet;  // an icon sheet to take away, or null
    // Text that must appear in the log.
    const char* logged;
};

TEST(MenuManagerInit, FailsLoggedWithoutDescriptionMenuElementOrGraphics)
{
    const InitCase cases[] = {
        {"no file", "", nullptr, "*ERROR*: Unable to open: [system/Menu.xml]"},
        {"broken XML", "<Menu><oops></Menu>", nullptr,
         "Failed to parse xml file: [system/Menu.xml]"},
        {"no Menu element", "<?xml version=\"1.0\"?><!--Menu--><Options/>", nullptr,
         "*ERROR*: No Menu element in [system/Menu.xml]"},
        {"no icons", MENU, "bitmaps/menuIcons", "*ERROR*: Unable to load menuIcons."},
        {"no board", MENU, "bitmaps/menuBoard", "*ERROR*: Unable to load menuBoard."},
    };
    // Each case builds its own world with the given description. A dropped sheet's bitmap is
    // deleted and its key erased, so init cannot find it in the cache.
    for (const InitCase& c : cases) {
        MenuWorld world(c.menu);
        if (c.dropSheet != nullptr) {
            auto& cache = Singleton<BitmapManager>::instance()->cache;
            delete cache[c.dropSheet];
            cache.erase(c.dropSheet);
        }
        LogCapture log;
        // Every case must make init return false and log its reason.
        EXPECT_FALSE(Singleton<MenuManager>::instance()->init()) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name << "\n" << log.text();
    }
}

}  // namespace
