/*
 * Tests the offer made at TORRES, driven through StationWorld's simulated pointer and keys.
 * Arriving shows a box with one OK button, which leads to the offer box with Accept and Refuse
 * buttons that Escape cannot leave. Either answer returns to the station's quest screen, adds two
 * events and a new special planet to the map and quest targets. A saved game still undecided at
 * TORRES reopens the offer when loaded. Further tests check that the offer names the fuel and
 * credits a refusal keeps, and that its text fits the box in the shipped font.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "galaxy/Planet.h"
#include "menus/ActionSelectable.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "menus/TextSelectable.h"
#include "render/FontManager.h"
#include "render/GLBitmapFont.h"
#include "shell/Game.h"
#include "shell/platform/Keys.h"
#include "support/SourceDir.h"
#include "support/StationWorld.h"

namespace {

using Lines = std::vector<std::string>;

// A new campaign docked at TORRES, the story undecided, in the station.
class UlegOfferTest : public ::testing::Test
{
protected:
    // The constructor body runs after the members below are set, so newCampaign comes after
    // `world` exists and the pointers are fetched.
    UlegOfferTest()
    {
        StationWorld::newCampaign();
        torres = planet("TORRES");
        game->currentPlanet = torres;
        game->docked = true;
    }

    // Linear search of the map by exact name; nullptr if no planet matches.
    Planet* planet(const char* name)
    {
        for (Planet* p : game->map.planets) {
            if (p->name == name) {
                return p;
            }
        }
        return nullptr;
    }
    // Presses a box button by its x at y 105. This file uses 300 for Accept, 500 for OK and 700
    // for Refuse.
    void press(float x)
    {
        StationWorld::boxPoint(x, 105);
        StationWorld::click();
    }
    void arrive()
    {
        game->reachedSpecialPlanet();
        // Each button reads "label/action", so the arrival box must have exactly one OK leading to
        // PlanetMenu.
        ASSERT_EQ(StationWorld::boxButtons(), Lines{"OK/PlanetMenu"});
        press(500);  // OK
    }
    void expectOffer()
    {
        EXPECT_EQ(game->getContext(), ContextMessageBox);
        EXPECT_EQ(box->title, "ULEG'S OFFER");
        EXPECT_EQ(StationWorld::boxButtons(), (Lines{"Accept/UlegAccept", "Refuse/UlegRefuse"}));
    }
    void expectStation()
    {
        EXPECT_EQ(game->getContext(), ContextPlanet);
        EXPECT_EQ(game->lastContext, ContextPlanet);
    }
    // Save slots are rows 40 apart, slot 1 at y 500 and slot 2 at 460, and x 310 is the LOAD
    // button.
    void load(int slot)
    {
        game->switchContext(ContextMenu);
        ActionSelectable::perform("LoadGame");
        StationWorld::boxPoint(500, 500 - 40.0f * (slot - 1));
        StationWorld::click();
        press(310);  // LOAD
    }

    // Declared first, so it is constructed before `game`, `box` and `station` are read from
    // singletons and StationWorld.
    StationWorld world;
    Game* game = Singleton<Game>::instance();
    MessageBoxManager* box = StationWorld::box();
    PlanetManager* station = StationWorld::station();
    Planet* torres = nullptr;
};

TEST_F(UlegOfferTest, TheArrivalBoxLeadsToTheOfferAndEitherAnswerEndsIt)
{
    // Accept at x 300 adds ARMADA at (30, 150); Refuse at x 700 adds CYROS at (30, 570). `events`
    // are the last two quest events each answer must leave.
    const struct
    {
        float button;
        const char* target;
        float x, y;  // of the new planet
        Lines events;
    } answers[] = {
        {300,
         "ARMADA",
         30,
         150,
         {"I accepted Uleg's offer, and must now try to destroy the Armada.",
          "Uleg will give me 50000 credits when I return to Jothan."}},
        {700,
         "CYROS",
         30,
         570,
         {"I managed to find an empty ship and escape the rebels.",
          "Rebels consider me a traitor of their cause now."}},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.target);
        // Resets the targets and position so each pass starts from an undecided story at TORRES.
        game->questTargets = {"TORRES"};
        game->currentPlanet = torres;
        station->setActiveScreen(PlanetManager::MapScreen);
        ASSERT_TRUE(game->ulegOfferPending());
        arrive();
        expectOffer();
        // The offer must be answered: Escape does not leave it.
        StationWorld::key(Keys::KEY_ESCAPE);
        expectOffer();

        press(a.button);
        expectStation();
        EXPECT_EQ(station->screen, PlanetManager::QuestScreen);
        Lines last;
        for (const QuestEvent& e : station->events) {
            last.push_back(e.text);
        }
        // Keeps only the last two events, the ones this answer added.
        last.erase(last.begin(), last.end() - 2);
        EXPECT_EQ(last, a.events);
        EXPECT_EQ(game->questTargets, (Lines{"TORRES", a.target}));

        // The new planet is on the map and, from a neighbour with fuel
        // enough, is taken as the hyperspace target by a click.
        Planet* target = game->map.getPlanetAt(a.x, a.y);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->name, a.target);
        EXPECT_TRUE(target->isSpecial());
        // A planet 20 units from the target, so a jump to it is within range.
        Planet* neighbour = new Planet(a.x, a.y - 20, "NEIGHBOUR");
        game->map.addPlanet(neighbour);
        game->currentPlanet = neighbour;
        game->cargo.findItem("Fuel").quantity = 20;
        station->setActiveScreen(PlanetManager::MapScreen);
        // The click point is the target's map position shifted by (215, 65) on the station's map
        // screen.
        StationWorld::stationPoint(a.x + 215, a.y + 65);
        StationWorld::click();
        EXPECT_EQ(station->getHyperspaceTarget(), target);
        EXPECT_EQ(game->getHyperspaceAvailable(), "OK");

        // Arriving at TORRES again: the plain box, then the station.
        game->currentPlanet = torres;
        // Once answered, arriving at TORRES shows only the plain box, and OK leads straight back
        // to the station.
        arrive();
        expectStation();
    }
}

TEST_F(UlegOfferTest, ALoadedGameUndecidedAtTorresOffersItAndTheAnswerIsKept)
{
    // Slot 1 is at TORRES undecided; slot 2 is at XEN.
    ASSERT_TRUE(game->saveGame("undecided", 1));
    game->currentPlanet = planet("XEN");
    ASSERT_TRUE(game->saveGame("at home", 2));

    load(2);
    expectStation();

    load(1);
    ASSERT_EQ(game->currentPlanet->name, "TORRES");
    expectOffer();
    press(300);  // Accept
    expectStation();
    game->money = 5000;
    ASSERT_TRUE(game->saveGame("accepted", 3));

    // Slot 1 still opens the offer, since accepting changed only the game in memory; slot 3 then
    // restores the accepted state with ARMADA and its event.
    load(1);
    expectOffer();
    load(3);
    expectStation();
    EXPECT_EQ(game->questTargets, (Lines{"TORRES", "ARMADA"}));
    ASSERT_NE(game->map.getPlanetAt(30, 150), nullptr);
    EXPECT_EQ(game->map.getPlanetAt(30, 150)->name, "ARMADA");
    EXPECT_EQ(station->events.back().text,
              "Uleg will give me 50000 credits when I return to Jothan.");
    EXPECT_FALSE(game->ulegOfferPending());
}

// The offer tells what a refusal leaves: the ship's fuel and credits.
TEST_F(UlegOfferTest, TheOfferTellsWhatARefusalLeaves)
{
    arrive();
    expectOffer();
    const std::string offer = box->text;
    press(700);  // Refuse
    // A rebelStatus of 2 is what a refusal leaves.
    ASSERT_EQ(game->rebelStatus, 2);
    // Fuel and money are read after refusing and must both appear in the offer text taken before
    // it.
    const std::string fuel =
        std::to_string(game->cargo.findItem("Fuel").quantity) + " units of fuel";
    const std::string money = std::to_string(game->money) + " credits";
    EXPECT_NE(offer.find(fuel), std::string::npos) << offer;
    EXPECT_NE(offer.find(money), std::string::npos) << offer;
}

// The offer in the shipped menu font: every character has a glyph, and the
// wrapped lines stay inside the board, below the title and above the
// buttons at their largest. The box is drawn on the 1000 by 750 overlay
// at every window size.
TEST_F(UlegOfferTest, TheTextFitsTheBoxInTheShippedFont)
{
    // Reads the menu font's data from the source tree, builds its glyph table for a 256-wide
    // sheet, and puts it in the FontManager cache in place of the font stored there, which is
    // deleted.
    const std::string name = "bitmaps/menuWhite";
    std::ifstream data(sourceDir() + "/game/data/" + name + ".data");
    ASSERT_TRUE(data.good());
    GLBitmapFont* font = new GLBitmapFont();
    font->readData(data, name);
    font->sheetWidth = 256;
    font->buildGlyphTable();
    FontManager* fonts = Singleton<FontManager>::instance();
    delete fonts->cache[name];
    fonts->cache[name] = font;

    arrive();
    expectOffer();
    // Indexed as unsigned char so bytes above 127 stay in range. A negative glyphIndex means no
    // glyph, and line feeds are skipped because they only break lines.
    for (unsigned char c : box->text) {
        if (c != '\n') {
            EXPECT_GE(font->glyphIndex[c], 0) << "no glyph for '" << c << "'";
        }
    }
    ASSERT_FALSE(box->lines.empty());
    for (const std::string& line : box->lines) {
        EXPECT_LE(font->GetWidth(line.c_str(), MessageBoxManager::TEXT_SCALE),
                  MessageBoxManager::WRAP_WIDTH)
            << line;
    }
    // Lines from y 440 down by 40; each drawn from its y up, its shadow 2 lower.
    const float lineHeight = font->GetHeight(MessageBoxManager::TEXT_SCALE);
    // The top line is drawn up from y 440 and must stay below the title at 600.
    EXPECT_LT(440.0f + lineHeight, 600.0f) << "under the title";
    // The last line's baseline minus its shadow's 2 units; with four lines that is 440 - 120 - 2 =
    // 318.
    const float lowest = 440.0f - 40.0f * static_cast<float>(box->lines.size() - 1) - 2.0f;

    for (float x : {300.0f, 700.0f}) {
        StationWorld::boxPoint(x, 105);  // highlights the button
        // Twenty updates of the highlighted box let the button reach its largest size before its
        // hit box is checked.
        for (int i = 0; i < 20; i++) {
            box->update();
        }
        for (Selectable* button : box->buttons.items) {
            if (button->hitBox.min.x <= x && x <= button->hitBox.max.x) {
                EXPECT_LT(button->hitBox.max.y, lowest)
                    << static_cast<TextSelectable*>(button)->text;
            }
        }
    }
}

}  // namespace
