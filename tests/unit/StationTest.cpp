/*
 * Tests the space station screen that PlanetManager runs. Covered are its event log and that log's
 * token form on save and load, and the five bottom buttons. Also covered are the order in which a
 * click reaches the screen before the buttons, the galactic map's hints and target picking, the
 * cargo screen's trade rules and sounds, and the paid save on the quest screen. Most tests run in
 * a StationWorld, which builds the station and fakes pointer, click and key input. Sounds are
 * checked by counting how often each file shows up as played in a LogCapture.
 */
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "galaxy/CampaignRules.h"
#include "galaxy/CargoItemInfo.h"
#include "galaxy/Planet.h"
#include "galaxy/SaveTokens.h"
#include "menus/ActionSelectable.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"
#include "shell/platform/Input.h"
#include "shell/platform/Keys.h"
#include "support/LogCapture.h"
#include "support/StationWorld.h"

namespace {

// Gives each test a station world, the Game singleton and the station. The helpers place the
// pointer on a trade row and look up goods by name.
class StationTest : public ::testing::Test
{
protected:
    StationWorld world;
    Game* game = Singleton<Game>::instance();
    PlanetManager* station = StationWorld::station();

    // The pointer on a trade column of good number i's row.
    void pointAtRow(size_t i, float x)
    {
        // Rows are placed by cargoRowY. The 17-pixel lift puts the pointer inside a row's trade
        // boxes, the same lift the capacity-row click uses at 340.
        StationWorld::stationPoint(x, PlanetManager::cargoRowY(i) + 17.0f);
    }
    CargoItem& hold(const char* name) { return game->cargo.findItem(name); }
    // A row's index is the good's position in the cargo info table. An unknown name records a
    // failure and falls back to row 0 so the test can go on.
    static size_t row(const char* name)
    {
        const std::vector<CargoItemInfo>& goods = CargoItemInfo::getCargoInfo();
        for (size_t i = 0; i < goods.size(); i++) {
            if (goods[i].name == name) {
                return i;
            }
        }
        ADD_FAILURE() << name;
        return 0;
    }
};

// Eighteen events go in, alternating News and LogEntry, and the oldest one drops, leaving 17. The
// saved tokens start with 0 event_2_a_b 1: event 2 is a LogEntry, written as type 0, with blanks
// in its text turned into underscores. News is written as 1, and the log ends with -1.
TEST(StationEvents, TheLogKeepsTheNewest17AndComesBackFromItsTokens)
{
    StationWorld world;
    PlanetManager* station = StationWorld::station();
    for (int i = 1; i <= 18; i++) {
        station->addEvent(i % 2 ? QuestEvent::News : QuestEvent::LogEntry,
                          "event " + std::to_string(i) + " a_b");
    }
    ASSERT_EQ(station->events.size(), 17u);
    EXPECT_EQ(station->events.front().text, "event 2 a_b");
    EXPECT_EQ(station->events.back().text, "event 18 a_b");

    std::ostringstream out;
    station->saveEvents(out);
    EXPECT_EQ(out.str().substr(0, 16), "0 event_2_a_b 1 ");
    EXPECT_EQ(out.str().substr(out.str().size() - 3), " -1");
    std::istringstream in(out.str());
    std::list<QuestEvent> back;
    ASSERT_TRUE(PlanetManager::readEvents(in, back));
    ASSERT_EQ(back.size(), 17u);
    auto original = station->events.begin();
    for (const QuestEvent& event : back) {
        EXPECT_EQ(event.type, original->type);
        // "_" in a text comes back as a blank.
        EXPECT_EQ(event.text, addspaces(removespaces(original->text)));
        ++original;
    }
}

// The log is pairs of an int type and a one-word text. It ends cleanly at a type of -1 (also
// written -01) or at the stream's end where a type would start. Other negative types are ordinary
// events. A type with no text, or a type token that is not a whole int, fails the read, but events
// read before the failure are kept.
TEST(StationEvents, EveryDamagedLogEndsTheRead)
{
    struct Case
    {
        const char* tokens;
        bool ok;
        size_t events;
    };
    const Case cases[] = {
        {"", true, 0},
        {"-1", true, 0},
        {"1 War -1 0 after", true, 1},
        {"0 a 1 b", true, 2},  // the file's end ends the log
        {"0", false, 0},
        {"x a -1", false, 0},
        {"1x a -1", false, 0},
        {"2 a -1", true, 1},  // any int is a type
        {"+3 a -7 b -01", true, 2},
        {"0 a 1.5 b -1", false, 1},
        {"0 a b c -1", false, 1},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.tokens);
        std::list<QuestEvent> events;
        EXPECT_EQ(PlanetManager::readEvents(in, events), c.ok) << c.tokens;
        EXPECT_EQ(events.size(), c.events) << c.tokens;
    }

    // A type the game does not write is kept as read.
    std::istringstream in("-7 b -1");
    std::list<QuestEvent> events;
    ASSERT_TRUE(PlanetManager::readEvents(in, events));
    std::ostringstream out;
    for (const QuestEvent& event : events) {
        out << static_cast<int>(event.type);
    }
    EXPECT_EQ(out.str(), "-7");
}

// Each button's centre must fall at the given x; its slot starts at slotStart(i). All buttons
// stand at y 685 and share the same size limit and info text position.
TEST_F(StationTest, TheFiveButtonsStandInTheirSlots)
{
    const struct
    {
        const char* text;
        const char* action;
        const char* info;
        float left, centre;
    } rows[] = {
        {"Galactic Map", "ShowMap", "Display map and navigate planets", 20, 140},
        {"Cargo & Trade", "ShowCargo", "Buy and sell goods and equipment", 260, 405},
        {"Quest", "ShowQuests", "Places to see and things to do", 550, 620},
        {"Launch", "NewGame", "Exit spacestation and go into planet's orbit", 690, 765},
        {"Quit", "MainMenu", "Go back to main menu", 840, 895},
    };
    ASSERT_EQ(station->buttons.items.size(), 5u);
    size_t i = 0;
    for (Selectable* item : station->buttons.items) {
        ActionSelectable* button = dynamic_cast<ActionSelectable*>(item);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text, rows[i].text);
        EXPECT_EQ(button->action, rows[i].action);
        EXPECT_EQ(button->info, rows[i].info);
        EXPECT_FLOAT_EQ(PlanetManager::slotStart(i), rows[i].left);
        EXPECT_FLOAT_EQ((button->posBox.min.x + button->posBox.max.x) / 2, rows[i].centre)
            << rows[i].text;
        EXPECT_FLOAT_EQ(button->posBox.min.y, 685.0f);
        EXPECT_FLOAT_EQ(button->maxSize, 1.4f);
        EXPECT_FLOAT_EQ(button->infoX, 20.0f);
        EXPECT_FLOAT_EQ(button->infoY, 17.0f);
        i++;
    }
}

TEST_F(StationTest, APressRunsTheScreenFirstThenTheButtonsAndEscapeGoesBack)
{
    StationWorld::newCampaign();
    // newCampaign leaves the station as the input interceptor, so clicks and keys reach it first.
    ASSERT_EQ(Singleton<Input>::instance()->interceptor, station);

    // The quest tab: the map's click finds no planet outside its frame,
    // then the button switches the screen.
    StationWorld::stationPoint(620, 690);
    StationWorld::click();
    EXPECT_EQ(station->screen, PlanetManager::QuestScreen);
    EXPECT_EQ(Selectable::_active, nullptr);

    // The pointer stays on the screen.
    StationWorld::stationPoint(-50, 2000);
    // The pointer is clamped to 0..1000 across and 0..750 down.
    EXPECT_FLOAT_EQ(station->mouseX, 0.0f);
    EXPECT_FLOAT_EQ(station->mouseY, 750.0f);
    StationWorld::stationPoint(1e9f, -1e9f);
    EXPECT_FLOAT_EQ(station->mouseX, 1000.0f);
    EXPECT_FLOAT_EQ(station->mouseY, 0.0f);

    // Escape goes back to the main menu the campaign came from.
    game->setPreviousContext(ContextMenu);
    StationWorld::key(Keys::KEY_ESCAPE);
    EXPECT_EQ(game->getContext(), ContextMenu);
}

// The previous context here is the station itself, so Escape leaves the context where it is.
TEST_F(StationTest, EscapeAfterALoadedGameStaysAtTheStation)
{
    StationWorld::newCampaign();
    game->setPreviousContext(ContextPlanet);
    StationWorld::key(Keys::KEY_ESCAPE);
    EXPECT_EQ(game->getContext(), ContextPlanet);
}

// A planet within the fuel range (d ≤ fuel) can be targeted, and once targeted its hint promises
// the jump. Beyond that, up to 40 with 10 fuel, the hint suggests buying fuel, targeted or not.
// Farther away it is simply out of range. With 0 fuel, a planet at distance 0 can still be
// targeted.
TEST(StationMap, HintByDistanceFuelAndTarget)
{
    const struct
    {
        float d, fuel;
        bool target;
        const char* hint;
    } cases[] = {
        {10.0f, 10, false, "Click to set as hyperspace target."},
        {0.0f, 0, false, "Click to set as hyperspace target."},
        {10.0f, 10, true, "Hyperspace jump will take you there."},
        {10.1f, 10, false, "Planet is out of range, you should buy more Fuel."},
        {40.0f, 10, true, "Planet is out of range, you should buy more Fuel."},
        {40.1f, 10, false, "Planet is out of range."},
        {45.0f, 10, false, "Planet is out of range."},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(PlanetManager::mapHint(c.d, c.fuel, c.target), c.hint) << c.d << " " << c.fuel;
    }
}

// A click takes a planet near the pointer, but only if its distance from the current planet, cut
// to tenths, is within the fuel. A chosen planet plays confirm.wav and clears the jump countdown.
// Otherwise the target and the countdown stay as they were. Confirm counts are cumulative across
// the clicks.
TEST_F(StationTest, AClickOnTheMapTakesTheNearestPlanetInRange)
{
    StationWorld::newCampaign();
    LogCapture log;
    game->map.deletePlanets();
    Planet* here = new Planet(100, 100, "HERE");
    Planet* near = new Planet(110, 100, "NEAR");  // 10.0 away
    Planet* far = new Planet(100, 89.8f, "FAR");  // 10.1 after the cut to tenths
    game->map.addPlanet(here);
    game->map.addPlanet(near);
    game->map.addPlanet(far);
    game->currentPlanet = here;
    station->setHyperspaceTarget(here);
    hold("Fuel").quantity = 10;

    const struct
    {
        float x, y;  // galaxy point under the pointer
        Planet* target;
        int confirms;
    } clicks[] = {
        {100, 88, here, 0},   // FAR: just out of range
        {111, 101, near, 1},  // NEAR: exactly the fuel
        {99, 100, here, 2},   // the current planet can be chosen
        {-10, 100, here, 2},  // x 205: outside the frame
    };
    int confirms = 0;
    for (const auto& c : clicks) {
        // Adding (215, 65) turns a galaxy point into station screen coordinates.
        StationWorld::stationPoint(c.x + 215, c.y + 65);
        // A countdown is restarted before each click so the test can see whether that click
        // cancels it.
        game->startJump(5.0f);
        station->planetClick();
        EXPECT_EQ(station->getHyperspaceTarget(), c.target) << c.x << "," << c.y;
        EXPECT_EQ(MenuWorld::played(log, "confirm.wav"), c.confirms) << c.x << "," << c.y;
        // A chosen target cancels a jump countdown.
        EXPECT_EQ(game->hyperspaceStartTime, c.confirms > confirms ? 0.0f : 5.0f)
            << c.x << "," << c.y;
        confirms = c.confirms;
    }
    // The current planet as target counts as no hyperspace target.
    EXPECT_EQ(game->getHyperspaceAvailable(), "No hyperspace target");

    // Without a current planet nothing can be chosen.
    game->currentPlanet = nullptr;
    StationWorld::stationPoint(111 + 215, 101 + 65);
    station->planetClick();
    EXPECT_EQ(station->getHyperspaceTarget(), here);
}

// Rows lie 35 apart, from 585 for good 0 down to 375 for good 6. One row's space at 340 is left
// for the capacity row, so good 7 is at 305 and good 12 at 130.
TEST(StationCargo, RowsAndTheBuyBoxTexts)
{
    struct
    {
        size_t good;
        float y;
    } rows[] = {{0, 585}, {6, 375}, {7, 305}, {12, 130}};
    for (const auto& r : rows) {
        EXPECT_FLOAT_EQ(PlanetManager::cargoRowY(r.good), r.y) << r.good;
    }

    CargoItemInfo& jewelry = CargoItemInfo::getCargoInfo()[3];
    CargoItemInfo& proton = CargoItemInfo::getCargoInfo()[7];
    const struct
    {
        Planet::BuyStatus status;
        CargoItemInfo& good;
        const char* text;
    } texts[] = {
        {Planet::Affordable, jewelry, "Buy Jewelry for 300 credits"},
        {Planet::NotForSale, jewelry, "Not available for sale"},
        {Planet::TechTooLow, proton,
         "Item is only available on planets with tech.level 6 or higher"},
        {Planet::NoMoney, jewelry, "Item costs 300, but you only have 299 credits"},
        {Planet::AtMaximum, proton, "You already have maximum possible quantity (1)"},
        {Planet::HoldFull, jewelry, "No more space in cargo hull."},
    };
    for (const auto& t : texts) {
        // Every text is built with a price of 300 and 299 credits on hand, which the money
        // messages quote. The tech level and the maximum come from the good's info.
        EXPECT_EQ(buyText(t.status, t.good, 300, 299), t.text);
    }
}

TEST_F(StationTest, TradeRules)
{
    StationWorld::newCampaign();  // docked at XEN: Empire, tech 9, 2000 credits
    station->setActiveScreen(PlanetManager::CargoScreen);
    Planet* xen = game->currentPlanet;
    // x positions of a row's buy and sell boxes; 890, between them, is in neither.
    const float BUY = 850, SELL = 930;
    LogCapture log;
    // Each helper counts every play logged so far, so the expected counts below are cumulative.
    auto whoops = [&] { return MenuWorld::played(log, "whoop.wav"); };
    auto barks = [&] { return MenuWorld::played(log, "bark.wav"); };
    auto statusOf = [&](const char* name) {
        return PlanetManager::rowStatus(*game, CargoItemInfo::getCargoInfo()[row(name)]);
    };

    // Bought and sold back at the same price.
    const int food = xen->getPrice("Food");
    pointAtRow(row("Food"), BUY);
    StationWorld::click();
    EXPECT_EQ(hold("Food").quantity, 1);
    EXPECT_EQ(game->money, 2000 - food);
    pointAtRow(row("Food"), SELL);
    StationWorld::click();
    EXPECT_EQ(hold("Food").quantity, 0);
    EXPECT_EQ(game->money, 2000);
    EXPECT_EQ(whoops(), 2);

    // Goods illegal here are traded at their halved price.
    EXPECT_EQ(xen->getPrice("Firearms"), 300);
    pointAtRow(row("Firearms"), BUY);
    StationWorld::click();
    EXPECT_EQ(hold("Firearms").quantity, 1);
    // Firearms cost 300 here, so one unit leaves 1700 of the 2000.
    EXPECT_EQ(game->money, 1700);
    hold("Firearms").quantity = 0;

    // Capacity: 19 units used leave room for one more; equipment and fuel
    // take none.
    hold("Food").quantity = 19;
    game->money = 100000;
    pointAtRow(row("Food"), BUY);
    StationWorld::click();
    EXPECT_EQ(hold("Food").quantity, 20);
    EXPECT_EQ(CampaignRules::usedSpace(game->cargo), 20);
    // Twenty units is the hold's limit, so any further cargo good is refused.
    EXPECT_EQ(statusOf("Jewelry"), Planet::HoldFull);
    StationWorld::click();
    EXPECT_EQ(hold("Food").quantity, 20);
    EXPECT_EQ(barks(), 1);
    pointAtRow(row("Fuel"), BUY);
    StationWorld::click();
    // Fuel still sells with the hold full, one unit above the campaign's starting amount.
    EXPECT_EQ(hold("Fuel").quantity, 31);
    hold("Food").quantity = 0;

    // Money: exactly the price buys; one credit less does not.
    const int electronics = xen->getPrice("Electronics");
    game->money = electronics - 1;
    EXPECT_EQ(statusOf("Electronics"), Planet::NoMoney);
    pointAtRow(row("Electronics"), BUY);
    StationWorld::click();
    EXPECT_EQ(hold("Electronics").quantity, 0);
    EXPECT_EQ(barks(), 2);
    game->money = electronics;
    StationWorld::click();
    EXPECT_EQ(hold("Electronics").quantity, 1);
    EXPECT_EQ(game->money, 0);

    // Equipment limits: one proton enhancer at most.
    game->money = 100000;
    pointAtRow(row("Proton enhancer"), BUY);
    StationWorld::click();
    EXPECT_EQ(hold("Proton enhancer").quantity, 1);
    EXPECT_EQ(statusOf("Proton enhancer"), Planet::AtMaximum);
    StationWorld::click();
    EXPECT_EQ(hold("Proton enhancer").quantity, 1);
    EXPECT_EQ(barks(), 3);

    // Alien artifacts are never for sale, but sell for the planet's price.
    EXPECT_EQ(statusOf("Alien artifacts"), Planet::NotForSale);
    pointAtRow(row("Alien artifacts"), BUY);
    StationWorld::click();
    EXPECT_EQ(hold("Alien artifacts").quantity, 0);
    EXPECT_EQ(barks(), 4);
    hold("Alien artifacts").quantity = 1;
    const int money = game->money;
    pointAtRow(row("Alien artifacts"), SELL);
    StationWorld::click();
    // Alien artifacts fetch 20 credits at XEN.
    EXPECT_EQ(game->money, money + 20);
    StationWorld::click();  // nothing left to sell
    EXPECT_EQ(barks(), 5);
    // Money stops at the top instead of wrapping.
    hold("Alien artifacts").quantity = 1;
    game->money = INT32_MAX - 5;
    StationWorld::click();
    EXPECT_EQ(game->money, INT32_MAX);
    hold("Alien artifacts").quantity = 0;

    // Between the boxes, in the capacity row, in orbit, without a planet:
    // nothing, and silence.
    const int sounds = whoops() + barks();
    hold("Food").quantity = 3;
    pointAtRow(row("Food"), 890);
    StationWorld::click();
    StationWorld::stationPoint(BUY, 340 + 17);
    StationWorld::click();
    game->docked = false;
    pointAtRow(row("Food"), SELL);
    StationWorld::click();
    game->docked = true;
    game->currentPlanet = nullptr;
    StationWorld::click();
    EXPECT_EQ(hold("Food").quantity, 3);
    EXPECT_EQ(whoops() + barks(), sounds);
}

// buttonBeeps remembers the box the pointer was last highlighted in. It beeps on entering a new
// box while highlighted and stays quiet inside the same box. Losing the highlight forgets the box
// only when the call names that same box. So unhighlighting 590 leaves 555 remembered, and
// returning to 555 is silent.
TEST_F(StationTest, TradeBoxesBeepOncePerEntry)
{
    // Each step: box position, highlighted; whether it beeps.
    const struct
    {
        float y;
        bool on, beeps;
    } steps[] = {
        {590, true, true},   {590, true, false}, {555, true, true},  // into the next box
        {555, false, false}, {555, true, true},                      // out and back in
        {590, false, false}, {555, true, false},                     // another box left
    };
    for (const auto& s : steps) {
        EXPECT_EQ(PlanetManager::buttonBeeps(820, s.y, s.on), s.beeps) << s.y << " " << s.on;
    }
    // The remembered box outlasts the test, so it is cleared here.
    PlanetManager::buttonBeeps(820, 555, false);
}

// The save box is clicked at (110, 95); (29, 95) lies outside it. Below 1000 credits the message
// box offers only OK back to the station. At 1000 or more it asks first, and Save opens the slot
// browser, box type 1. Saving into slot 1 takes the 1000 credits and writes savegame1 into the
// test directory. Box buttons are listed as label/action.
TEST_F(StationTest, PaidSavingAsksFirstAndNeedsAThousandCredits)
{
    StationWorld::newCampaign();
    station->setActiveScreen(PlanetManager::QuestScreen);
    MessageBoxManager* box = StationWorld::box();

    // Outside the box, or in orbit: nothing.
    StationWorld::stationPoint(29, 95);
    StationWorld::click();
    game->docked = false;
    StationWorld::stationPoint(110, 95);
    StationWorld::click();
    EXPECT_EQ(game->getContext(), ContextPlanet);
    game->docked = true;

    game->money = 999;
    StationWorld::click();
    EXPECT_EQ(game->getContext(), ContextMessageBox);
    EXPECT_EQ(box->title, "SAVE GAME");
    EXPECT_EQ(box->text, "Saving the game costs 1000 credits.\n\nYou don't have enough money.");
    EXPECT_EQ(StationWorld::boxButtons(), std::vector<std::string>{"OK/PlanetMenu"});
    StationWorld::boxPoint(500, 105);
    StationWorld::click();
    EXPECT_EQ(game->getContext(), ContextPlanet);
    EXPECT_EQ(game->money, 999);

    game->money = 1000;
    StationWorld::click();
    EXPECT_EQ(box->text, "Saving the game costs 1000 credits.\n\nDo you want to save the game?");
    EXPECT_EQ(StationWorld::boxButtons(),
              (std::vector<std::string>{"Save/SaveGame", "Cancel/PlanetMenu"}));
    StationWorld::boxPoint(300, 105);
    StationWorld::click();  // the slot browser
    // Type 1 is the slot browser that Save/SaveGame opens.
    EXPECT_EQ(box->type, 1);
    StationWorld::boxPoint(310, 105);
    StationWorld::click();  // SAVE into slot 1
    EXPECT_EQ(game->money, 0);
    EXPECT_TRUE(world.dir.exists("savegame1"));
    EXPECT_EQ(StationWorld::boxButtons(), std::vector<std::string>{"OK/PlanetMenu"});
}

}  // namespace
