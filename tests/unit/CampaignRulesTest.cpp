/*
 * Drives the campaign rules of Game and CampaignRules against a fixture galaxy whose current
 * planet, HERE, is at (100, 100). Each case sets a planet's rebel sentiment, the two fugitive
 * statuses and the hold, then calls one rule. It then checks the message box, context, planet
 * list, quest targets, hold, money and station log. The rules covered are the illegal-goods check
 * and its two answers, Uleg's offer and when it is pending, hyperspace availability and jumps, the
 * fresh ship and one-unit trades. A last group shows the rules holding back when no current planet
 * exists.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "enemies/StageManager.h"
#include "enemies/Starfield.h"
#include "foundation/Singleton.h"
#include "galaxy/CampaignRules.h"
#include "galaxy/CargoItemInfo.h"
#include "galaxy/Map.h"
#include "galaxy/Planet.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "support/CampaignTest.h"
#include "support/FakeTime.h"
#include "support/StationWorld.h"

namespace {

// A campaign at an Empire (rebels 0) or Rebel (rebels 90) planet, with an
// empty hold and no draws to speak of.
class CampaignRulesTest : public CampaignTest
{
protected:
    // Random draws are scripted before any setup. The hyperspace target starts at the current
    // planet, which the rules read as having no target.
    CampaignRulesTest()
    {
        RandomScript::zeros();
        // The hold is filled with entries before hold() and quantity() look goods up by name;
        // after clear() it is empty, as the last test shows.
        game().cargo.create(nullptr);
        here = addPlanet("HERE", 100, 100, 0);
        game().currentPlanet = here;
        station()->setHyperspaceTarget(here);
    }

    // The map takes the new planet, and the returned pointer lets cases change it or aim targets
    // at it.
    Planet* addPlanet(const char* name, float x, float y, int rebels)
    {
        Planet* planet = new Planet();
        planet->name = name;
        planet->x = x;
        planet->y = y;
        planet->rebelSentiment = rebels;
        game().map.addPlanet(planet);
        return planet;
    }
    // Only the listed goods change, so cases that need an otherwise empty hold clear and recreate
    // it first.
    void hold(std::map<std::string, int> const& goods)
    {
        for (const auto& [name, quantity] : goods) {
            game().cargo.findItem(name).quantity = quantity;
        }
    }
    int quantity(const char* name) { return game().cargo.findItem(name).quantity; }
    static PlanetManager* station() { return Singleton<PlanetManager>::instance(); }
    static MessageBoxManager* box() { return Singleton<MessageBoxManager>::instance(); }
    // Each station event is expected to be a log entry, and the texts come back in the order
    // logged.
    static std::vector<std::string> events()
    {
        std::vector<std::string> texts;
        for (const QuestEvent& event : station()->events) {
            EXPECT_EQ(event.type, QuestEvent::LogEntry) << event.text;
            texts.push_back(event.text);
        }
        return texts;
    }

    Planet* here;
};

}  // namespace

TEST_F(CampaignRulesTest, IllegalTradeCheck)
{
    struct Case
    {
        int rebels;  // of the planet
        int empireStatus, rebelStatus;
        std::map<std::string, int> goods;
        // Illegal goods are listed alphabetically. Planets with rebels up to 50 are the Empire's
        // and forbid Firearms and Narcotics; above 50 they are Rebel and forbid Narcotics and
        // Slaves. An empireStatus or rebelStatus above 0 lets that side's planets pass the ship,
        // and other goods are never listed.
        const char* listed;  // null: may launch
    } cases[] = {
        {0, 0, 0, {{"Narcotics", 1}}, "Narcotics"},
        {90, 0, 0, {{"Narcotics", 3}}, "Narcotics"},
        {0, 0, 0, {{"Firearms", 1}}, "Firearms"},
        {90, 0, 0, {{"Firearms", 1}}, nullptr},
        {50, 0, 0, {{"Firearms", 1}, {"Slaves", 1}}, "Firearms"},
        {51, 0, 0, {{"Firearms", 1}, {"Slaves", 1}}, "Slaves"},
        {0, 0, 0, {{"Narcotics", 2}, {"Firearms", 1}, {"Slaves", 4}}, "Firearms, Narcotics"},
        {90, 0, 0, {{"Slaves", 1}, {"Narcotics", 1}, {"Firearms", 1}}, "Narcotics, Slaves"},
        // A fugitive of a side is not stopped by it again, but by the other.
        {0, 1, 0, {{"Firearms", 1}, {"Narcotics", 1}}, nullptr},
        {90, 1, 0, {{"Slaves", 1}}, "Slaves"},
        {90, 0, 1, {{"Slaves", 1}}, nullptr},
        {90, 0, 2, {{"Narcotics", 1}}, nullptr},
        {0, 0, 2, {{"Narcotics", 1}}, "Narcotics"},
        {0,
         0,
         0,
         {{"Alien artifacts", 5}, {"Wave emitter", 1}, {"Fuel", 40}, {"Food", 9}},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rebels " << c.rebels << " empire " << c.empireStatus << " rebel "
                     << c.rebelStatus << " " << (c.listed ? c.listed : "(none)"));
        // Clearing then recreating resets the hold, since hold() only sets the goods it names.
        game().cargo.clear();
        game().cargo.create(nullptr);
        hold(c.goods);
        here->rebelSentiment = c.rebels;
        game().empireStatus = c.empireStatus;
        game().rebelStatus = c.rebelStatus;
        // Starting from the planet context and a blank box shows whether the check opened a box.
        game().switchContext(ContextPlanet);
        box()->setup("", "", "", "", "", "");
        // true means the ship may launch; a refusal instead switches to the message box.
        bool launch = game().illegalTradeCheck();
        EXPECT_EQ(launch, c.listed == nullptr);
        if (c.listed) {
            EXPECT_NE(box()->text.find(std::string("illegal goods (") + c.listed + ")."),
                      std::string::npos)
                << box()->text;
            EXPECT_EQ(game().getContext(), ContextMessageBox);
        } else {
            EXPECT_EQ(box()->title, "");
            EXPECT_EQ(game().getContext(), ContextPlanet);
        }
    }
}

TEST_F(CampaignRulesTest, IllegalTradeBoxText)
{
    // Both goods are listed, Firearms first, in the Empire's wording.
    hold({{"Narcotics", 1}, {"Firearms", 2}});
    EXPECT_FALSE(game().illegalTradeCheck());
    EXPECT_EQ(box()->title, "ILLEGAL TRADING");
    EXPECT_EQ(box()->text,
              "Empire agents discovered that you are trading illegal goods (Firearms, Narcotics). "
              "If you do not "
              "surrender, you will become a fugitive, and Empire fleet will attack you whenever "
              "you are in orbit of "
              "Empire planets.\n\nWill you surrender and give up your cargo?");
    // The box offers exactly two buttons, surrender or fight.
    EXPECT_EQ(StationWorld::boxButtons(),
              (std::vector<std::string>{"Surrender/IllegalTradeAccept",
                                        "Let's fight/IllegalTradeRefuse"}));

    // At 75 the planet is Rebel. The Narcotics left from the first call and the new Slaves are
    // listed, while the Firearms, legal here, are not.
    here->rebelSentiment = 75;
    hold({{"Slaves", 1}});
    EXPECT_FALSE(game().illegalTradeCheck());
    EXPECT_EQ(box()->text.substr(0, 67),
              "Rebel agents discovered that you are trading illegal goods (Narcoti");
    EXPECT_NE(box()->text.find(
                  "and Rebel fleet will attack you whenever you are in orbit of Rebel planets."),
              std::string::npos);
}

TEST_F(CampaignRulesTest, IllegalTradeDecisions)
{
    // Surrender on a Rebel planet: Slaves and Narcotics go, Firearms stay.
    here->rebelSentiment = 90;
    hold({{"Slaves", 2}, {"Narcotics", 3}, {"Firearms", 4}, {"Food", 5}});
    int money = game().money = 777;
    // Surrender takes only the goods illegal on this side's planets and leaves money and status
    // alone.
    game().illegalTradeDecision(true);
    EXPECT_EQ(quantity("Slaves"), 0);
    EXPECT_EQ(quantity("Narcotics"), 0);
    EXPECT_EQ(quantity("Firearms"), 4);
    EXPECT_EQ(quantity("Food"), 5);
    EXPECT_EQ(game().money, money);
    EXPECT_EQ(game().rebelStatus, 0);

    // Fighting: a fugitive, and that side's fleet comes next in orbit.
    StageManager* stages = Singleton<StageManager>::instance();
    hold({{"Slaves", 2}});
    // Refusing marks the planet's side as fugitive with status 1, queues that side's fleet next
    // and keeps the cargo.
    game().illegalTradeDecision(false);
    EXPECT_EQ(game().rebelStatus, 1);
    EXPECT_EQ(game().empireStatus, 0);
    EXPECT_TRUE(stages->waves.rebelsNext);
    EXPECT_FALSE(stages->waves.empireNext);
    EXPECT_EQ(quantity("Slaves"), 2);

    // At 50 the planet is the Empire's, so the refusal flags the Empire. The surrender then takes
    // the Firearms held since the first step, while Slaves, legal here, remain.
    here->rebelSentiment = 50;
    game().illegalTradeDecision(false);
    EXPECT_EQ(game().empireStatus, 1);
    EXPECT_TRUE(stages->waves.empireNext);
    game().illegalTradeDecision(true);
    EXPECT_EQ(quantity("Slaves"), 2);  // legal on Empire planets
    EXPECT_EQ(quantity("Firearms"), 0);
}

TEST_F(CampaignRulesTest, UlegAcceptAndRefuse)
{
    // Accepting clears any rebel fugitive status; when there was one to forgive, an extra log
    // entry comes first.
    for (int before : {0, 1}) {
        SCOPED_TRACE(before);
        station()->clearEvents();
        game().rebelStatus = before;
        game().questTargets = {"TORRES"};
        game().switchContext(ContextMessageBox);
        game().ulegAccept();
        EXPECT_EQ(game().rebelStatus, 0);
        // ARMADA is appended to the map and to questTargets, and both the context and lastContext
        // return to the planet.
        Planet* armada = game().map.planets.back();
        EXPECT_EQ(armada->x, 30.0f);
        EXPECT_EQ(armada->y, 150.0f);
        EXPECT_EQ(armada->name, "ARMADA");
        EXPECT_EQ(armada->rebelSentiment, 0);
        EXPECT_EQ(armada->techLevel, 9.0f);
        EXPECT_EQ(armada->alienActivity, 0);
        EXPECT_EQ(game().questTargets, (std::vector<std::string>{"TORRES", "ARMADA"}));
        EXPECT_EQ(game().getContext(), ContextPlanet);
        EXPECT_EQ(game().lastContext, ContextPlanet);
        std::vector<std::string> want = {
            "I accepted Uleg's offer, and must now try to destroy the Armada.",
            "Uleg will give me 50000 credits when I return to Jothan."};
        if (before != 0) {
            want.insert(want.begin(), "Rebels agreed to forget my previous illegal trading.");
        }
        EXPECT_EQ(events(), want);
    }

    // Refusing sets rebelStatus 2 and resets the ship to a fresh one: 30 fuel, 2000 credits and an
    // entry for each of the 13 goods. It also adds CYROS as a special Rebel target.
    station()->clearEvents();
    hold({{"Fuel", 12}, {"Narcotics", 4}, {"Shield upgrade", 1}});
    game().money = 99999;
    game().switchContext(ContextMessageBox);
    game().ulegRefuse();
    EXPECT_EQ(game().rebelStatus, 2);
    EXPECT_EQ(game().money, 2000);
    ASSERT_EQ(game().cargo.items.size(), 13u);
    for (const CargoItem& item : game().cargo.items) {
        EXPECT_EQ(item.quantity, item.name == "Fuel" ? 30 : 0) << item.name;
    }
    Planet* cyros = game().map.getPlanetAt(30, 570);
    ASSERT_NE(cyros, nullptr);
    EXPECT_EQ(cyros->name, "CYROS");
    EXPECT_EQ(cyros->rebelSentiment, 90);
    EXPECT_EQ(game().questTargets.back(), "CYROS");
    EXPECT_TRUE(cyros->isSpecial());
    EXPECT_EQ(game().getContext(), ContextPlanet);
    EXPECT_EQ(game().lastContext, ContextPlanet);
    EXPECT_EQ(events(),
              (std::vector<std::string>{"I managed to find an empty ship and escape the rebels.",
                                        "Rebels consider me a traitor of their cause now."}));
}

TEST_F(CampaignRulesTest, UlegsOfferIsPendingOnlyDockedAtTorresUndecided)
{
    Planet* torres = addPlanet("TORRES", 630, 130, 99);
    struct Case
    {
        Planet* at;
        bool docked;
        std::vector<std::string> targets;
        bool pending;
    } cases[] = {
        {torres, true, {"TORRES"}, true},
        {torres, true, {}, true},
        {torres, true, {"TORRES", "ARMADA"}, false},
        {torres, true, {"TORRES", "CYROS"}, false},
        {torres, true, {"ARMADA", "TORRES"}, false},
        // A loaded list with no room for the answer's target.
        {torres, true, {"TORRES", "HERE"}, false},
        {torres, false, {"TORRES"}, false},  // in orbit there
        {here, true, {"TORRES"}, false},
        {nullptr, true, {"TORRES"}, false},  // a battle from the main menu
        {nullptr, false, {"TORRES"}, false},
    };
    // The offer is pending only when docked at TORRES with questTargets empty or just TORRES. A
    // second entry, an undocked ship, or another or no current planet ends it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.at ? c.at->name : "(none)") << " docked " << c.docked
                                        << " targets " << testing::PrintToString(c.targets));
        game().currentPlanet = c.at;
        game().docked = c.docked;
        game().questTargets = c.targets;
        EXPECT_EQ(game().ulegOfferPending(), c.pending);
    }

    // Either answer ends it for the campaign.
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        game().currentPlanet = torres;
        game().docked = true;
        game().questTargets = {"TORRES"};
        ASSERT_TRUE(game().ulegOfferPending());
        // Each answer appends its own target, which is enough to close the offer.
        accept ? game().ulegAccept() : game().ulegRefuse();
        EXPECT_FALSE(game().ulegOfferPending());
    }

    // A loaded galaxy with no room for the answer's planet.
    game().questTargets = {"TORRES"};
    // The map fills to one below MAX_PLANETS; the offer stays open while one more planet fits and
    // closes once none does.
    while (game().map.planets.size() < Map::MAX_PLANETS - 1) {
        addPlanet("FILL", 400, 300, 50);
    }
    EXPECT_TRUE(game().ulegOfferPending());
    addPlanet("FULL", 400, 300, 50);
    EXPECT_FALSE(game().ulegOfferPending());

    // A new campaign starts at home.
    game().startNewCampaign();
    // A new campaign puts the ship at XEN, where no offer is pending.
    EXPECT_EQ(game().currentPlanet->name, "XEN");
    EXPECT_FALSE(game().ulegOfferPending());
    // A battle from the main menu before any campaign.
    Singleton<Game>::destroy();
    // A fresh Game made after destroy() has no current planet and so no offer.
    EXPECT_FALSE(Singleton<Game>::instance()->ulegOfferPending());
}

TEST_F(CampaignRulesTest, QuestTargetArrivalOpensAPlainBox)
{
    box()->setup("old", "old", "a", "b", "c", "d");
    // Reaching a quest target replaces the old box with a blank title and text and a single OK
    // button back to the planet menu.
    game().reachedSpecialPlanet();
    EXPECT_EQ(box()->title, "");
    EXPECT_EQ(box()->text, "");
    EXPECT_EQ(StationWorld::boxButtons(), std::vector<std::string>{"OK/PlanetMenu"});
    EXPECT_EQ(game().getContext(), ContextMessageBox);
}

TEST_F(CampaignRulesTest, HyperspaceAnswersInTheirOrder)
{
    Planet* near = addPlanet("NEAR", 110, 100, 0);      // 10.0 away
    Planet* far40 = addPlanet("FARA", 100, 140, 0);     // 40.0
    Planet* far41 = addPlanet("FARB", 140.1f, 100, 0);  // 40.1
    Planet* beyond = addPlanet("EDGE", 1e30f, 100, 0);  // no conversion to int holds it
    // RIM is about 2147482900 away: more than INT_MAX - 1000 fuel covers, but INT_MAX is enough.
    Planet* justBelow = addPlanet("RIM", 2147483000.0f, 100, 0);
    struct Case
    {
        float stageCleared;
        Planet* target;
        int fuel;
        const char* answer;
    } cases[] = {
        {5.0f, here, 40, "Docking to space station"},
        {5.0f, nullptr, 0, "Docking to space station"},
        {0.0f, here, 40, "No hyperspace target"},
        {0.0f, nullptr, 40, "No hyperspace target"},
        {0.0f, near, 9, "Not enough fuel"},
        {0.0f, near, 10, "OK"},
        {0.0f, far40, 40, "OK"},
        {0.0f, far41, 40, "Not enough fuel"},
        {0.0f, far41, 41, "OK"},
        {0.0f, beyond, 40, "Not enough fuel"},
        {0.0f, beyond, INT_MAX, "Not enough fuel"},
        {0.0f, justBelow, INT_MAX - 1000, "Not enough fuel"},
        {0.0f, justBelow, INT_MAX, "OK"},
    };
    // A nonzero stage-cleared time answers docking before anything else. Next comes a missing
    // target or one equal to the current planet. Then fuel must reach the distance rounded up, so
    // 40.1 needs 41.
    for (const Case& c : cases) {
        game().startDocking(c.stageCleared);
        station()->setHyperspaceTarget(c.target);
        hold({{"Fuel", c.fuel}});
        EXPECT_EQ(game().getHyperspaceAvailable(), c.answer)
            << (c.target ? c.target->name : "(none)") << " with " << c.fuel << ", cleared "
            << c.stageCleared;
    }
}

TEST_F(CampaignRulesTest, JumpSpendsTheFuelAndStartsABattleThere)
{
    Planet* far41 = addPlanet("FARB", 140.1f, 100, 0);
    station()->setHyperspaceTarget(far41);
    hold({{"Fuel", 45}});
    game().startDocking(3.0f);
    game().docked = true;
    // The jump burns the rounded-up distance, 45 - 41 = 4. It clears the stage time and docking,
    // logs the jump and starts a battle at the target.
    game().hyperspaceJump();
    EXPECT_EQ(quantity("Fuel"), 4);
    EXPECT_EQ(game().currentPlanet, far41);
    EXPECT_EQ(game().stageClearedTime, 0.0f);
    EXPECT_EQ(game().getContext(), ContextInGame);
    EXPECT_FALSE(game().docked);
    EXPECT_EQ(events(), std::vector<std::string>{"Jumped hyperspace to planet FARB"});
    // The target stays set, but since it is now the current planet no second jump is offered.
    EXPECT_EQ(station()->getHyperspaceTarget(), far41);
    EXPECT_EQ(game().getHyperspaceAvailable(), "No hyperspace target");
}

// A jump that no hold could fuel, made all the same, empties the tank
// without the count overflowing.
TEST_F(CampaignRulesTest, AJumpBeyondEveryHoldEmptiesTheTank)
{
    // A jump made with no check to a target beyond any fuel count leaves exactly 0 fuel.
    station()->setHyperspaceTarget(addPlanet("EDGE", 1e30f, 100, 0));
    hold({{"Fuel", 40}});
    game().hyperspaceJump();
    EXPECT_EQ(quantity("Fuel"), 0);
}

TEST_F(CampaignRulesTest, WithoutACampaignNothingIsDereferenced)
{
    // With no current planet the check passes, no jump is offered or made and a refusal sets no
    // status. Saving also fails without touching money or writing a save file.
    game().currentPlanet = nullptr;
    hold({{"Narcotics", 1}, {"Fuel", 40}});
    EXPECT_TRUE(game().illegalTradeCheck());
    EXPECT_EQ(game().getHyperspaceAvailable(), "No hyperspace target");
    game().hyperspaceJump();
    EXPECT_EQ(quantity("Fuel"), 40);
    EXPECT_EQ(game().currentPlanet, nullptr);
    EXPECT_TRUE(station()->events.empty());
    game().illegalTradeDecision(false);
    EXPECT_EQ(game().empireStatus, 0);
    int money = game().money = 5000;
    EXPECT_FALSE(game().saveGame("NONE", 1));
    EXPECT_EQ(game().money, money);
    EXPECT_FALSE(dir.exists("savegame1"));
}

TEST_F(CampaignRulesTest, TheStarfieldJumpsTwentySecondsAfterTheStart)
{
    // Time moves only when advanced by hand, starting from 100 s.
    FakeTime clock(100.0f);
    Planet* there = addPlanet("THERE", 100, 112, 90);  // 12.0 away
    station()->setHyperspaceTarget(there);
    hold({{"Fuel", 20}});
    game().startNewGame();
    FakeTime::advance(5.0f);
    // The jump is timed from the stopwatch reading five seconds in. The starfield performs it only
    // once more than 20 s have passed.
    game().startJump(GameState::stopwatch.time());
    Starfield sky;
    FakeTime::advance(20.0f);
    sky.update();  // exactly 20 s: not yet
    EXPECT_EQ(game().currentPlanet, here);
    FakeTime::advance(0.1f);
    sky.update();
    EXPECT_EQ(game().currentPlanet, there);
    // The target is 12 away, so 20 - 12 = 8 fuel remain, and the jump start time is cleared.
    EXPECT_EQ(quantity("Fuel"), 8);
    EXPECT_EQ(game().hyperspaceStartTime, 0.0f);
    EXPECT_EQ(game().getContext(), ContextInGame);
    EXPECT_EQ(events(), std::vector<std::string>{"Jumped hyperspace to planet THERE"});
}

TEST_F(CampaignRulesTest, AFreshShipHasOnlyItsFuelAndMoney)
{
    // Whatever the hold and money were before, the fresh ship gets one entry per known good, 30
    // fuel and 2000 credits.
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled);
        game().cargo.clear();
        if (filled) {
            game().cargo.create(nullptr);
            hold({{"Fuel", 40}, {"Food", 7}, {"Wave emitter", 1}});
        }
        int money = -5;
        CampaignRules::fitFreshShip(game().cargo, money);
        EXPECT_EQ(money, 2000);
        ASSERT_EQ(game().cargo.items.size(), CargoItemInfo::getCargoInfo().size());
        for (const CargoItem& item : game().cargo.items) {
            EXPECT_EQ(item.quantity, item.name == "Fuel" ? 30 : 0) << item.name;
        }
    }
}

TEST_F(CampaignRulesTest, TradingOneUnit)
{
    enum Side
    {
        Buy,
        Sell
    };
    struct Case
    {
        const char* why;
        Side side;
        const char* good;
        std::map<std::string, int> goods;  // held before
        // A money value of -2 means one credit below the price.
        int money;                         // -1: the good's price here
        float techLevel;
        CampaignRules::TradeOutcome outcome;
    } cases[] = {
        {"exactly the price buys", Buy, "Food", {}, -1, 9, CampaignRules::Traded},
        {"a credit short", Buy, "Electronics", {}, -2, 9, CampaignRules::Refused},
        {"not for sale", Buy, "Alien artifacts", {}, 100000, 9, CampaignRules::Refused},
        {"tech too low", Buy, "Wave emitter", {}, 100000, 7, CampaignRules::Refused},
        {"at the maximum",
         Buy,
         "Shield upgrade",
         {{"Shield upgrade", 1}},
         100000,
         9,
         CampaignRules::Refused},
        {"one below the maximum", Buy, "Fuel", {{"Fuel", 39}}, 100000, 9, CampaignRules::Traded},
        {"hold full",
         Buy,
         "Jewelry",
         {{"Food", 10}, {"Slaves", 10}},
         100000,
         9,
         CampaignRules::Refused},
        {"room for one", Buy, "Firearms", {{"Food", 19}}, 100000, 9, CampaignRules::Traded},
        {"equipment takes no room",
         Buy,
         "Stinger rocket",
         {{"Food", 20}},
         100000,
         9,
         CampaignRules::Traded},
        {"illegal goods are still traded", Buy, "Narcotics", {}, 100000, 9, CampaignRules::Traded},
        {"nothing to sell", Sell, "Food", {}, 0, 9, CampaignRules::Refused},
        {"a sale", Sell, "Jewelry", {{"Jewelry", 2}}, 0, 9, CampaignRules::Traded},
        {"a sale saturates",
         Sell,
         "Slaves",
         {{"Slaves", 1}},
         INT_MAX - 1,
         9,
         CampaignRules::Traded},
        {"a sale needs no tech",
         Sell,
         "Wave emitter",
         {{"Wave emitter", 1}},
         0,
         0,
         CampaignRules::Traded},
    };
    // Buying needs the full price, a good on sale, enough tech (Wave emitter fails at 7 and passes
    // at 9) and a count under the good's maximum. Goods that take room also need space in a hold
    // that 20 units fill. Legality plays no part. Selling needs one unit held and no tech, and
    // money stops at INT_MAX.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        game().cargo.clear();
        game().cargo.create(nullptr);
        hold(c.goods);
        here->techLevel = c.techLevel;
        // Finds the good's info by name; the assertion stops the case if no entry matches.
        CargoItemInfo* good = nullptr;
        for (CargoItemInfo& info : CargoItemInfo::getCargoInfo()) {
            if (info.name == c.good) {
                good = &info;
            }
        }
        ASSERT_NE(good, nullptr);
        const int price = here->getPrice(c.good);
        // Turns the -1 and -2 codes into the price and one credit less.
        game().money = c.money == -1 ? price : c.money == -2 ? price - 1 : c.money;
        const int before = quantity(c.good);
        const int moneyBefore = game().money;

        const CampaignRules::TradeOutcome outcome =
            c.side == Buy ? CampaignRules::buy(game(), *good) : CampaignRules::sell(game(), *good);
        EXPECT_EQ(outcome, c.outcome);
        // A refusal must change nothing, while a trade moves one unit and exactly the price.
        if (outcome == CampaignRules::Refused) {
            EXPECT_EQ(quantity(c.good), before);
            EXPECT_EQ(game().money, moneyBefore);
        } else if (c.side == Buy) {
            EXPECT_EQ(quantity(c.good), before + 1);
            EXPECT_EQ(game().money, moneyBefore - price);
        } else {
            EXPECT_EQ(quantity(c.good), before - 1);
            // INT_MAX - 1 plus the price saturates at INT_MAX.
            EXPECT_EQ(game().money, c.money == INT_MAX - 1 ? INT_MAX : moneyBefore + price);
        }
    }
}

TEST_F(CampaignRulesTest, ATradeWithoutAPlanetOrAHoldEntryIsRefused)
{
    CargoItemInfo& food = CargoItemInfo::getCargoInfo()[0];
    game().money = 100000;
    hold({{"Food", 1}});
    game().currentPlanet = nullptr;
    // With no current planet both trades are refused and the held Food stays.
    EXPECT_EQ(CampaignRules::buy(game(), food), CampaignRules::Refused);
    EXPECT_EQ(CampaignRules::sell(game(), food), CampaignRules::Refused);
    EXPECT_EQ(quantity("Food"), 1);
    game().currentPlanet = here;
    game().cargo.clear();
    // A buy into a cleared hold is refused without adding an entry or spending money.
    EXPECT_EQ(CampaignRules::buy(game(), food), CampaignRules::Refused);
    EXPECT_TRUE(game().cargo.items.empty());
    EXPECT_EQ(game().money, 100000);
}
