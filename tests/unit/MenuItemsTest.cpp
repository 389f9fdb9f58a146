/*
 * Unit tests for the menu items: inclusive box hit tests, the factory's parsing of positions and
 * leading integers, the factory registry, text items and buttons, the named actions
 * ActionSelectable performs, and Gauge's line-width and text helpers. The fixture builds a
 * MenuWorld from the three-level MENU description and reaches the Game through its singleton.
 * Sounds and messages are checked by reading a LogCapture, so the assertions depend on exact log
 * text. Selectable::_active, the game's context and GameState flags are shared between steps, so
 * several tests set them by hand before each case.
 */
#include <tinyxml.h>

#include <string>

#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "galaxy/Planet.h"
#include "menus/ActionSelectable.h"
#include "menus/Gauge.h"
#include "menus/MenuManager.h"
#include "menus/MessageBoxManager.h"
#include "menus/Selectable.h"
#include "menus/SelectableFactory.h"
#include "menus/TextOnlySelectable.h"
#include "menus/TextSelectable.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/platform/Input.h"
#include "shell/platform/Trigger.h"
#include "support/LogCapture.h"
#include "support/MenuWorld.h"

namespace {

// Three nested levels, TOP, then SUB, then DEEP. The action tests reach DEEP with two
// FirstChild("Menu") calls from topNode.
const char* const MENU =
    "<Menu Text=\"TOP\">\n"
    "  <Menu Text=\"SUB\" Position=\"500 300\">\n"
    "    <Menu Text=\"DEEP\" Position=\"500 300\"/>\n"
    "  </Menu>\n"
    "</Menu>\n";

// Builds a trigger of the given type at the given pointer position, with data1 always set to 1.
// The tests use it for TriggerMouseButton and TriggerMotion.
Trigger triggerOf(int type, float x = 0, float y = 0)
{
    Trigger t;
    t.type = type;
    t.data1 = 1;
    t.fx = x;
    t.fy = y;
    return t;
}

// Members are constructed in declaration order, so world is set up before game is fetched from its
// singleton.
class MenuItemsTest : public ::testing::Test
{
protected:
    MenuWorld world{MENU};
    Game* game = Singleton<Game>::instance();
};

// Corners and edges count as inside. A point 0.01 beyond any edge is outside.
TEST(SelectableBox, EveryEdgeBelongsToTheBox)
{
    BoundingBox box{{10, 20}, {30, 40}};
    const Point2D inside[] = {{10, 20}, {30, 40}, {10, 40}, {30, 20}, {20, 30}};
    const Point2D outside[] = {{9.99f, 30}, {30.01f, 30}, {20, 19.99f}, {20, 40.01f}};
    for (const Point2D& p : inside) {
        EXPECT_TRUE(box.contains(p)) << p.x << "," << p.y;
    }
    for (const Point2D& p : outside) {
        EXPECT_FALSE(box.contains(p)) << p.x << "," << p.y;
    }
}

// Each position token is read as a float, and a token that cannot be read gives 0. "300" sets x to
// 300 and y to 0. "0x10" reads as 0, and a dangling exponent as in "3e" is dropped. Empty text
// leaves the default of 100,100.
TEST(SelectableFactoryText, PositionsAndLeadingNumbers)
{
    struct Case
    {
        const char* text;
        float x, y;
    };
    const Case cases[] = {
        {"", 100, 100},          {"300", 300, 0},  {"1 2 3", 1, 2},   {"12.5abc 7", 12.5f, 7},
        {"\t-4\n5\r", -4, 5},    {"abc 5", 0, 5},  {"inf nan", 0, 0}, {"0x10 .5", 0, 0.5f},
        {"1e2 2E-1", 100, 0.2f}, {"3e 4e+", 3, 4},
    };
    for (const Case& c : cases) {
        Point2D p;
        SelectableFactory::posToPoint2D(c.text, p);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.text;
    }
    struct IntCase
    {
        const char* text;
        int value;
    };
    // A value beyond the int range saturates at INT_MAX or INT_MIN. Trailing junk is ignored, but
    // leading junk gives 0.
    const IntCase ints[] = {{"", 0},
                            {"130", 130},
                            {"-7x", -7},
                            {"x7", 0},
                            {"99999999999", 2147483647},
                            {"-99999999999", -2147483647 - 1}};
    for (const IntCase& c : ints) {
        EXPECT_EQ(SelectableFactory::leadingInteger(c.text), c.value) << c.text;
    }
}

// Lookup is by exact, case-sensitive name. After cleanup has emptied _sfMap, and calling it twice
// is harmless, getFactory must still return the Menu factory.
TEST_F(MenuItemsTest, FactoriesAreFoundByExactNameAndSurviveCleanups)
{
    const char* names[] = {"ActionItem", "KeyboardItem", "Menu",        "TextItem",  "Bool",
                           "Enum",       "Float",        "LeaderBoard", "Resolution"};
    for (const char* name : names) {
        EXPECT_NE(SelectableFactory::getFactory(name), nullptr) << name;
    }
    EXPECT_EQ(SelectableFactory::getFactory("menu"), nullptr);
    EXPECT_EQ(SelectableFactory::getFactory("ACTIONITEM"), nullptr);
    SelectableFactory::cleanup();
    SelectableFactory::cleanup();
    EXPECT_TRUE(SelectableFactory::_sfMap.empty());
    EXPECT_NE(SelectableFactory::getFactory("Menu"), nullptr);
}

TEST_F(MenuItemsTest, TextItemIsCentredAtItsSizeAndOnlyHighlightsSilently)
{
    TiXmlDocument doc;
    // The second item has no Position and a Size of 2.
    doc.Parse("<TextItem Text=\"ABCD\" Position=\"500 200\"/><TextItem Text=\"AB\" Size=\"2\"/>");
    TiXmlNode* first = doc.FirstChild();
    Selectable* plain = SelectableFactory::getFactory("TextItem")->createSelectable(first);
    Selectable* big =
        SelectableFactory::getFactory("TextItem")->createSelectable(first->NextSibling());
    // 4 glyphs of 10 at 0.65 = 26 wide, centred on 500.
    EXPECT_FLOAT_EQ(plain->posBox.min.x, 487.0f);
    EXPECT_FLOAT_EQ(plain->posBox.max.x, 513.0f);
    // The top edge is y plus one glyph height: 200 + 22 * 0.65.
    EXPECT_FLOAT_EQ(plain->posBox.max.y, 200.0f + 22.0f * 0.65f);
    // "AB" at size 2 is 2 * 10 * 2 = 40 wide, so it spans 80 to 120 around x 100, and y defaults
    // to 100.
    EXPECT_FLOAT_EQ(big->posBox.min.x, 80.0f);  // no Position: centred on 100
    EXPECT_FLOAT_EQ(big->posBox.min.y, 100.0f);

    LogCapture log;
    // A button press does not highlight a text-only item. Pointer motion does, and without a beep.
    plain->input(triggerOf(TriggerMouseButton), true);
    EXPECT_EQ(Selectable::_active, nullptr);
    plain->input(triggerOf(TriggerMotion), false);
    EXPECT_EQ(Selectable::_active, plain);
    EXPECT_EQ(MenuWorld::played(log, "beep.wav"), 0);

    delete big;  // not highlighted: nothing logged
    EXPECT_FALSE(log.contains("DELETING SELECTABLE::active"));
    // Deleting the highlighted item logs it and clears _active.
    delete plain;
    EXPECT_TRUE(log.contains("INFO: DELETING SELECTABLE::active (yes)"));
    EXPECT_EQ(Selectable::_active, nullptr);
}

// Two buttons at the same size. Only the highlighted one grows on update, and it shrinks back once
// the highlight moves away.
TEST_F(MenuItemsTest, ButtonsBeepOncePerNewHighlightAndSwellWithinTheirLimits)
{
    TextSelectable a(BoundingBox{{500, 300}, {0, 0}}, "AB", "", 2.0f);
    TextSelectable b(BoundingBox{{500, 200}, {0, 0}}, "AB", "", 2.0f);
    LogCapture log;
    // Re-activating an item that is already highlighted, or moving the pointer over it, does not
    // beep again.
    a.activate();
    a.activate();
    a.input(triggerOf(TriggerMotion), true);
    EXPECT_EQ(MenuWorld::played(log, "beep.wav"), 1);

    // One update grows the highlighted item by 0.1, from 1.0 to 1.1.
    a.update();
    EXPECT_FLOAT_EQ(a.size, 1.1f);
    // The hit box grows about the centre: 20 wide by 22 high at size 1.
    EXPECT_FLOAT_EQ(a.hitBox.min.x, 490.0f - 1.0f);
    EXPECT_FLOAT_EQ(a.hitBox.max.y, 322.0f + 1.1f);
    // Moving the highlight to b beeps a second time.
    b.activate();
    EXPECT_EQ(MenuWorld::played(log, "beep.wav"), 2);
    // With the highlight gone, a shrinks back to 1.0 and stops there.
    a.update();
    EXPECT_FLOAT_EQ(a.size, 1.0f);
    a.update();
    EXPECT_FLOAT_EQ(a.size, 1.0f);
    // Twenty steps would reach 3.0, but growth stops at 1.8.
    for (int i = 0; i < 20; i++) {
        b.update();
    }
    EXPECT_FLOAT_EQ(b.size, 1.8f);
    // At a frame fraction of 1, drawnSize gives the current size. The value is reset to 0 so later
    // tests are unaffected.
    GameState::frameFractionOther = 1.0f;
    EXPECT_FLOAT_EQ(b.drawnSize(), 1.8f);
    GameState::frameFractionOther = 0.0f;
}

// The game state an action leaves behind.
struct ActionCase
{
    const char* action;
    bool docked;          // before
    ContextEnum context;  // after
    // Whether exactly one confirm.wav is played.
    bool confirmSound;
};

// Each case resets the context, docking, battle and alive flags, and opens DEEP first, so that
// MainMenu and other actions start from the same place.
TEST_F(MenuItemsTest, EveryActionNameStartsItsOperation)
{
    MenuManager* menu = world.menu();
    const ActionCase cases[] = {
        {"NewCampaign", false, ContextPlanet, true},
        {"NewGame", false, ContextInGame, false},
        {"NewGame", true, ContextInGame, false},
        {"LoadGame", false, ContextMessageBox, true},
        {"IllegalTradeAccept", true, ContextInGame, true},
        {"IllegalTradeRefuse", true, ContextInGame, true},
        {"PlanetMenu", false, ContextPlanet, true},
        {"MainMenu", false, ContextMenu, true},
        {"Quit", false, ContextNone, true},
        {"quit", false, ContextNone, true},
        {"", false, ContextNone, true},
    };
    for (const ActionCase& c : cases) {
        game->context = ContextNone;
        game->docked = c.docked;
        game->battleLaunched = true;  // undocked, CONTINUE returns to it
        GameState::isAlive = true;
        menu->makeMenu(menu->topNode->FirstChild("Menu")->FirstChild("Menu"));
        LogCapture log;
        ActionSelectable item(BoundingBox{{500, 100}, {0, 0}}, c.action, "GO", "", 2.0f);
        item.select();
        std::string text = log.text();
        // The log must begin with the selection line for the action.
        EXPECT_EQ(text.find("INFO: Selecting: " + std::string(c.action) + "\n"), 0u) << c.action;
        EXPECT_EQ(game->getContext(), c.context) << c.action;
        EXPECT_EQ(MenuWorld::played(log, "confirm.wav"), c.confirmSound ? 1 : 0) << c.action;
        // Names match case-sensitively, so "quit" and the empty name are unknown. They log an
        // error, leave the context at ContextNone and still play confirm.wav.
        bool known = std::string(c.action) != "quit" && *c.action != '\0';
        EXPECT_EQ(log.contains("*ERROR*: Unknown action" + std::string(c.action) + "\n"), !known)
            << c.action;
    }
    // A new campaign docks at the home planet.
    game->context = ContextNone;
    ActionSelectable::perform("NewCampaign");
    EXPECT_TRUE(game->docked);

    // Quit clears isAlive, which is restored so the steps below still run.
    ActionSelectable::perform("Quit");
    EXPECT_FALSE(GameState::isAlive);
    GameState::isAlive = true;

    // PlanetMenu leaves lastContext at ContextPlanet.
    ActionSelectable::perform("PlanetMenu");
    EXPECT_EQ(game->lastContext, ContextPlanet);

    // "MainMenu" climbs to the top, "KeysSetupDone" one level.
    menu->makeMenu(menu->topNode->FirstChild("Menu")->FirstChild("Menu"));
    // From DEEP, KeysSetupDone climbs one level to SUB, and MainMenu then returns to topNode.
    ActionSelectable::perform("KeysSetupDone");
    EXPECT_EQ(menu->currentNode->ToElement()->Attribute("Text"), std::string("SUB"));
    ActionSelectable::perform("MainMenu");
    EXPECT_EQ(menu->currentNode, menu->topNode);

    // Docked with illegal goods: the check opens its box, nothing launches
    // and nothing sounds; surrendering gives the goods up and launches.
    Planet here(100, 100, "HERE");
    game->currentPlanet = &here;
    game->cargo.clear();
    // Fresh cargo with two units of Narcotics, docked at HERE in the planet context.
    game->cargo.create(nullptr);
    game->cargo.findItem("Narcotics").quantity = 2;
    game->docked = true;
    game->context = ContextPlanet;
    LogCapture trade;
    // Launching while carrying illegal goods opens the ILLEGAL TRADING box instead.
    ActionSelectable::perform("NewGame");
    EXPECT_EQ(game->getContext(), ContextMessageBox);
    EXPECT_EQ(Singleton<MessageBoxManager>::instance()->title, "ILLEGAL TRADING");
    EXPECT_EQ(MenuWorld::played(trade, "confirm.wav"), 0);
    // Accepting clears the Narcotics and launches the game.
    ActionSelectable::perform("IllegalTradeAccept");
    EXPECT_EQ(game->cargo.findItem("Narcotics").quantity, 0);
    EXPECT_EQ(game->getContext(), ContextInGame);
    game->currentPlanet = nullptr;

    Input* input = Singleton<Input>::instance();
    // Rebinding HyperSpace to J shows that ResetKeys restores the defaults, H for HyperSpace and
    // SPACE for PrimaryFire.
    input->handleLine("bind HyperSpace J");
    ActionSelectable::perform("ResetKeys");
    EXPECT_EQ(input->getKeyForAction("HyperSpace"), "H");
    EXPECT_EQ(input->getKeyForAction("PrimaryFire"), "SPACE");
}

// CONTINUE when not docked goes back to the battle; before the first
// battle of the run there is none, and it does nothing but log.
TEST_F(MenuItemsTest, ContinueWithNoBattleToReturnToOnlyLogs)
{
    // Builds the menu before any battle has been started in this run.
    world.menu();
    game->switchContext(ContextMenu);
    LogCapture fresh;
    ActionSelectable::perform("NewGame");
    EXPECT_EQ(fresh.text(), "INFO: Selecting: NewGame\n");
    EXPECT_EQ(game->getContext(), ContextMenu);

    // Once a game has been started, NewGame from the menu returns to it.
    game->startNewGame();
    game->switchContext(ContextMenu);
    ActionSelectable::perform("NewGame");
    EXPECT_EQ(game->getContext(), ContextInGame);
}

TEST(Gauge, LineWidthsAndTexts)
{
    struct WidthCase
    {
        float want, smallest, largest, step, used;
    };
    // With a step of 4 from 1, the widths are 1, 5 and 9, and 13 would exceed 10, so a wish of 50
    // gets 9.
    const WidthCase widths[] = {
        {0.5f, 1, 10, 0.5f, 1},  // below the smallest
        {1, 1, 10, 0.5f, 1},
        {2.2f, 1, 10, 0.5f, 2.5f},  // the first step that reaches it
        {2, 1, 10, 0.5f, 2},
        {50, 1, 10, 0.5f, 10},  // the largest step within the range
        {50, 1, 10, 4, 9},
        {5, 1, 10, 0, 1},                  // no step
        {5, 1, 1.5f, 1, 1},                // no room for a step
        {1e30f, 1, 1e30f, 1e-30f, 1e30f},  // counted, not walked
    };
    for (const WidthCase& c : widths) {
        EXPECT_FLOAT_EQ(chooseLineWidth(c.want, c.smallest, c.largest, c.step), c.used)
            << c.want << " in " << c.smallest << ".." << c.largest << " by " << c.step;
    }
    // 42.4 of a maximum of 100 shows as "42%". A maximum of 9000 shows the plain value. Non-empty
    // text replaces the number.
    EXPECT_EQ(gaugeText(42.4f, 100, ""), "42%");
    EXPECT_EQ(gaugeText(500, 9000, ""), "500");
    EXPECT_EQ(gaugeText(3, 9, "HIGH"), "HIGH");
    EXPECT_EQ(gaugeText(0, 100, ""), "0%");
}

}  // namespace
