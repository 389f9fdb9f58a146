/*
 * Checks galaxy creation, planet generation, drift from turn to turn and the text save format
 * against random draws scripted by the CampaignTest fixture. RandomScript feeds all zeros, a fixed
 * list or a fresh sequence, and taken() counts the draws used, so each test pins both what a
 * planet becomes and how many numbers it uses. The galaxy is a 760 by 600 field cut into 20-unit
 * cells; a drawn planet sits at an offset of 2 to 17 in its cell, some cells are never used, and
 * XEN and TORRES stand at (30, 30) and (630, 130). The drift tests reset Planet::_updateCounter
 * and the PlanetManager's event list themselves, since both outlive a single planet.
 */
#include "galaxy/Map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/ScoreKeeper.h"
#include "foundation/Random.h"
#include "foundation/Singleton.h"
#include "galaxy/Planet.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"
#include "support/CampaignTest.h"
#include "support/LogCapture.h"

namespace {

using MapTest = CampaignTest;

// Cells, as (x, y) in 20-unit steps, where no drawn planet is ever placed; both the all-zero and
// the fresh galaxy are checked against them.
const int RESERVED[][2] = {{28, 1},  {21, 27}, {1, 28},  {1, 7},
                           {36, 18}, {4, 5},   {17, 16}, {35, 29}};

bool reserved(int cellX, int cellY)
{
    for (const auto& cell : RESERVED) {
        if (cell[0] == cellX && cell[1] == cellY) {
            return true;
        }
    }
    return false;
}

// Position in the planet list, or -1 when no planet has that name.
int indexOf(const Map& map, const std::string& name)
{
    for (size_t i = 0; i < map.planets.size(); ++i) {
        if (map.planets[i]->name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Event texts in queue order, so a whole news list compares in one expectation.
std::vector<std::string> eventTexts()
{
    std::vector<std::string> texts;
    for (const QuestEvent& event : Singleton<PlanetManager>::instance()->events) {
        texts.push_back(event.text);
    }
    return texts;
}

// The save output as a string, for comparing galaxies and round trips.
std::string saved(const Map& map)
{
    std::ostringstream out;
    map.save(out);
    return out.str();
}

}  // namespace

TEST_F(MapTest, WithEveryDrawZeroTheGridRulesShowPlainly)
{
    RandomScript::zeros();
    LogCapture log;
    game().map.recreate();
    EXPECT_TRUE(log.contains("INFO: CREATING PLANETS"));

    // Every draw 0: every cell whose x + y is a multiple of 50 stays empty,
    // all others hold a planet at offset (2, 2) named BABA.
    std::vector<std::pair<float, float>> want;
    // Columns outer and rows inner, the order in which the map stores its planets.
    for (int cx = 0; cx < 760; cx += 20) {
        for (int cy = 0; cy < 600; cy += 20) {
            // XEN sits at offset 10 in cell (1, 1), and TORRES likewise in cell (31, 6), whatever
            // the sum rule says.
            if (cx == 20 && cy == 20) {
                want.push_back({30, 30});
            } else if (cx == 620 && cy == 120) {
                want.push_back({630, 130});
            } else if (!reserved(cx / 20, cy / 20) && (cx + cy) % 50 != 0) {
                want.push_back({cx + 2.0f, cy + 2.0f});
            }
        }
    }
    const std::vector<Planet*>& planets = game().map.planets;
    ASSERT_EQ(planets.size(), want.size());
    for (size_t i = 0; i < planets.size(); ++i) {
        ASSERT_EQ(planets[i]->x, want[i].first) << i;
        ASSERT_EQ(planets[i]->y, want[i].second) << i;
        if (planets[i]->name != "XEN" && planets[i]->name != "TORRES") {
            ASSERT_EQ(planets[i]->name, "BABA") << i;
            EXPECT_EQ(planets[i]->radius, 50.0f);
            EXPECT_EQ(planets[i]->techLevel, 1.0f);
        }
    }

    Planet* xen = planets[indexOf(game().map, "XEN")];
    EXPECT_EQ(game().currentPlanet, xen);
    // The new galaxy starts the player on XEN and aims hyperspace there too.
    EXPECT_EQ(Singleton<PlanetManager>::instance()->getHyperspaceTarget(), xen);
    EXPECT_EQ(xen->radius, 60.0f);
    EXPECT_EQ(xen->techLevel, 9.0f);
    EXPECT_EQ(xen->rebelSentiment, 0);
    EXPECT_EQ(xen->alienActivity, 5);
    EXPECT_EQ(xen->texture, 3);
    EXPECT_EQ(planets[indexOf(game().map, "TORRES")]->rebelSentiment, 99);
}

TEST_F(MapTest, FreshGalaxyIsAPureFunctionOfTheDraws)
{
    // The first cell (0, 0) takes its mod-5 draw, then the y and the x
    // offset of its planet.
    RandomScript::fresh();
    // Reads ahead the three draws the first cell will take, cut to 31 bits as the expected offsets
    // use them.
    uint32_t keep = Random::next() & 0x7fffffffu;
    uint32_t dy = Random::next() & 0x7fffffffu;
    uint32_t dx = Random::next() & 0x7fffffffu;
    // A zero would leave cell (0, 0) empty, and planets[0] would belong to another cell.
    ASSERT_NE(keep % 5, 0u);

    RandomScript::fresh();
    Map& map = game().map;
    map.recreate();
    // Offset is 2 plus the draw mod 16, so 2 to 17.
    EXPECT_EQ(map.planets[0]->x, 2.0f + dx % 16);
    EXPECT_EQ(map.planets[0]->y, 2.0f + dy % 16);

    // These counts and indices hold only for the fresh script's sequence.
    EXPECT_EQ(map.planets.size(), 1083u);
    EXPECT_EQ(indexOf(map, "XEN"), 31);
    EXPECT_EQ(indexOf(map, "TORRES"), 887);

    const std::regex namePattern(
        "[BCDFGJKLMNPRSTZ][AEIOU][BCDFGJKLMNPRSTZ][AEIOU](TH|R|ST|S|T|RAM|N|NT|NIR)?");
    // Every radius a drawn planet can have.
    const std::set<float> radii = {45, 50, 52, 54, 56, 58, 60, 62, 64, 70};
    std::set<std::string> suffixes;
    for (const Planet* p : map.planets) {
        SCOPED_TRACE(p->name);
        int cellX = static_cast<int>(p->x) / 20;
        int cellY = static_cast<int>(p->y) / 20;
        EXPECT_FALSE(reserved(cellX, cellY));
        if (p->name == "XEN" || p->name == "TORRES") {
            continue;
        }
        EXPECT_TRUE(std::regex_match(p->name, namePattern));
        suffixes.insert(p->name.substr(4));
        float offsetX = p->x - cellX * 20;
        float offsetY = p->y - cellY * 20;
        EXPECT_TRUE(offsetX >= 2 && offsetX <= 17 && offsetY >= 2 && offsetY <= 17);
        EXPECT_EQ(radii.count(p->radius), 1u);
        EXPECT_TRUE(p->texture >= 0 && p->texture <= 6);
        EXPECT_TRUE(p->techLevel >= 1 && p->techLevel <= 9 &&
                    p->techLevel == std::floor(p->techLevel));
        // Home corner first, then the rebel quarter, then the band between. For (532, 121) the
        // base is (0.7 + 0.2017) * 40 = 36.07, truncated to 36.
        if (p->x < 228 && p->y < 120) {
            EXPECT_EQ(p->rebelSentiment, 0);
            EXPECT_TRUE(p->alienActivity >= 10 && p->alienActivity <= 19);
        } else if (p->x > 532 && p->y > 120) {
            EXPECT_TRUE(p->rebelSentiment >= 80 && p->rebelSentiment <= 99);
            EXPECT_TRUE(p->alienActivity >= 95 && p->alienActivity <= 99);
        } else {
            int n = static_cast<int>((p->x / 760.0f + p->y / 600.0f) * 40.0f);
            EXPECT_TRUE(p->rebelSentiment >= n && p->rebelSentiment <= n + 19);
            EXPECT_TRUE(p->alienActivity >= n + 10 && p->alienActivity <= n + 19);
        }
    }
    EXPECT_EQ(suffixes.size(), 10u);  // none and all nine

    // The generator is never reseeded: the next campaign differs, but the
    // fixed planets stand where they stood.
    std::string first = saved(map);
    map.recreate();
    EXPECT_NE(saved(map), first);
    EXPECT_EQ(map.getPlanetAt(30, 30)->name, "XEN");
    EXPECT_EQ(map.getPlanetAt(630, 130)->name, "TORRES");
}

TEST_F(MapTest, PlanetDrawsAndRegions)
{
    struct Case
    {
        float x, y;
        std::vector<uint32_t> draws;  // radius, texture, tech, politics (two), name
        float radius;
        int texture;
        float techLevel;
        int rebelSentiment, alienActivity;
        const char* name;
    } cases[] = {
        // home corner: one politics draw
        {227, 119, {8, 13, 17, 25, 0, 0, 0, 0, 5}, 45, 6, 9, 0, 15, "BABA"},
        // suffixes: s >= 6 adds one, drawn mod 9
        {227, 119, {9, 0, 0, 0, 14, 4, 1, 1, 6, 8}, 70, 0, 1, 0, 10, "ZUCENIR"},
        {227, 119, {7, 0, 0, 0, 0, 0, 0, 0, 6, 0}, 64, 0, 1, 0, 10, "BABATH"},
        // outside the home corner by one unit on either axis
        {228, 119, {0, 0, 0, 3, 4, 0, 0, 0, 0, 0}, 50, 0, 1, 19 + 3, 19 + 4 + 10, "BABA"},
        {227, 120, {0, 0, 0, 3, 4, 0, 0, 0, 0, 0}, 50, 0, 1, 19 + 3, 19 + 4 + 10, "BABA"},
        // rebel quarter: strictly beyond x 532 and y 120
        {533, 121, {0, 0, 0, 19, 4, 0, 0, 0, 0, 0}, 50, 0, 1, 99, 99, "BABA"},
        {532, 121, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 50, 0, 1, 36, 46, "BABA"},
        {533, 120, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 50, 0, 1, 36, 46, "BABA"},
        {759, 599, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 50, 0, 1, 80, 95, "BABA"},
    };
    // The home-corner case needs one draw fewer, since that region takes a single politics draw
    // before the name.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " " << c.name);
        RandomScript::zeros();
        for (size_t i = 0; i < c.draws.size(); ++i) {
            Random::randomNumbers[i] = c.draws[i];
        }
        // An empty name asks for a drawn one. For (228, 119) the band base is (0.3 + 0.198) * 40 =
        // 19.9, truncated to 19, hence 19 + 3 and 19 + 4 + 10.
        Planet planet(c.x, c.y, "");
        EXPECT_EQ(planet.radius, c.radius);
        EXPECT_EQ(planet.texture, c.texture);
        EXPECT_EQ(planet.techLevel, c.techLevel);
        EXPECT_EQ(planet.rebelSentiment, c.rebelSentiment);
        EXPECT_EQ(planet.alienActivity, c.alienActivity);
        EXPECT_EQ(planet.name, c.name);
        // A new planet has no price list.
        EXPECT_TRUE(planet.prices.items.empty());
    }

    // A story planet keeps its name and draws like any other.
    RandomScript::zeros();
    Planet armada(30, 150, "ARMADA");
    EXPECT_EQ(armada.name, "ARMADA");
    // Radius, texture and tech take three draws, (30, 150) lies in the band that takes two
    // politics draws, and a given name takes none: five in all.
    EXPECT_EQ(RandomScript::taken(), 5);
}

TEST_F(MapTest, DriftCivilWarReconquestAndTech)
{
    struct Case
    {
        const char* what;
        int rebelSentiment;
        float techLevel;
        uint32_t step;  // draw mod 11, minus 5
        int wantRebels;
        float wantTech;
        const char* news;  // null: none
        bool newPrices;
    } cases[] = {
        {"small step", 60, 5, 7, 62, 5, nullptr, false},
        {"landing on 50 is undone", 52, 5, 3, 52, 5, nullptr, false},
        {"50 to 55: rebel without news", 50, 5, 10, 55, 5, nullptr, false},
        {"at 20 no drift", 20, 5, 10, 20, 5.3f, nullptr, false},
        {"clamped at 100", 100, 9, 10, 100, 9, nullptr, false},
        {"civil war", 49, 5, 7, 70, 3,
         "Civil war on BABA. Rebels take over the planet. Tech.level reduced.", true},
        {"civil war at tech 1.3", 47, 1.3f, 10, 70, 1,
         "Civil war on BABA. Rebels take over the planet. Tech.level reduced.", true},
        {"civil war at tech 1", 49, 1, 10, 70, 1, "Civil war on BABA. Rebels take over the planet.",
         true},
        {"reconquest", 51, 5, 0, 40, 5, "Empire army has conquered planet BABA back.", true},
        {"reconquest from 54", 54, 5, 0, 40, 5, "Empire army has conquered planet BABA back.",
         true},
        {"tech rises to a whole level", 75, 3.7f, 5, 75, 4, "Tech. level of BABA has increased.",
         true},
        {"tech rises to 9", 25, 8.7f, 5, 25, 9, "Tech. level of BABA has increased.", true},
        {"tech at 9 on an Empire planet: no news", 25, 9, 5, 25, 9, nullptr, false},
        {"tech at 9 on a Rebel planet: no rise", 80, 9, 5, 80, 9, nullptr, false},
        {"tech rises between", 80, 5, 5, 80, 5.3f, nullptr, false},
        // The edges of the two sides where tech rises, on the new sentiment.
        {"tech rises at 29", 29, 5, 5, 29, 5.3f, nullptr, false},
        {"drift down to 29: tech rises", 31, 5, 3, 29, 5.3f, nullptr, false},
        {"no rise at 30", 30, 5, 5, 30, 5, nullptr, false},
        {"drift up to 30: no rise", 28, 5, 7, 30, 5, nullptr, false},
        {"no rise at 70", 70, 5, 5, 70, 5, nullptr, false},
        {"drift down to 70: no rise", 72, 5, 3, 70, 5, nullptr, false},
        {"tech rises at 71", 71, 5, 5, 71, 5.3f, nullptr, false},
        {"drift up to 71: tech rises", 69, 5, 7, 71, 5.3f, nullptr, false},
    };
    // Worked cases: 60 with draw 7 moves 7 - 5 = 2 to 62. 52 with draw 3 would land on 50, which
    // is undone. 49 plus 2 crosses to 51, a civil war: sentiment jumps to 70, tech drops 2 but not
    // below 1, and prices are redrawn. 51 minus 5 falls to 46, a reconquest to 40. Tech gains 0.3
    // only below 9 and when the new sentiment is under 30 or over 70; reaching a whole level posts
    // news.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Planet planet;
        planet.name = "BABA";
        planet.rebelSentiment = c.rebelSentiment;
        planet.techLevel = c.techLevel;
        // One entry, so the size check tells whether a fresh list of 13 replaced it.
        planet.prices.items.push_back(CargoItem("Food", 0, 1));
        Singleton<PlanetManager>::instance()->clearEvents();
        // A counter of 0 makes this planet act on this update.
        Planet::_updateCounter = 0;
        RandomScript::script({c.step});
        planet.update();
        EXPECT_EQ(planet.rebelSentiment, c.wantRebels);
        EXPECT_FLOAT_EQ(planet.techLevel, c.wantTech);
        std::vector<std::string> news = eventTexts();
        if (c.news) {
            ASSERT_EQ(news.size(), 1u);
            EXPECT_EQ(news[0], c.news);
            EXPECT_EQ(Singleton<PlanetManager>::instance()->events.front().type, QuestEvent::News);
        } else {
            // The message reads news[0] only when the expectation fails, that is when news has an
            // entry.
            EXPECT_TRUE(news.empty()) << news[0];
        }
        EXPECT_EQ(planet.prices.items.size(), c.newPrices ? 13u : 1u);
        // One draw for the step when sentiment is above 20, four more when prices are redrawn.
        EXPECT_EQ(RandomScript::taken(), (c.rebelSentiment > 20 ? 1 : 0) + (c.newPrices ? 4 : 0));
    }
}

TEST_F(MapTest, DriftCounterIsSharedAndSkipsTheFixedPlanets)
{
    Map& map = game().map;
    // XEN, TORRES and CLOAKED are neither moved nor counted.
    for (const char* name : {"XEN", "A", "TORRES", "B", "CLOAKED", "C"}) {
        Planet* planet = new Planet();
        planet->name = name;
        planet->rebelSentiment = 60;
        planet->techLevel = 5;
        map.addPlanet(planet);
    }
    // Each draw of 10 is a step of +5 for whichever planet acts.
    RandomScript::script({10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    Planet::_updateCounter = 0;
    map.update();  // A acts (counted 0), B and C are counted 1 and 2
    EXPECT_EQ(map.planets[1]->rebelSentiment, 65);
    EXPECT_EQ(map.planets[3]->rebelSentiment, 60);
    EXPECT_EQ(map.planets[5]->rebelSentiment, 60);
    for (int i = 0; i < 2; ++i) {
        map.update();  // counted 3..8
    }
    map.update();  // A 9, B 10 acts, C 11
    for (size_t i : {0, 2, 4}) {
        EXPECT_EQ(map.planets[i]->rebelSentiment, 60) << map.planets[i]->name;
    }
    EXPECT_EQ(map.planets[1]->rebelSentiment, 65);
    EXPECT_EQ(map.planets[3]->rebelSentiment, 65);
    EXPECT_EQ(map.planets[5]->rebelSentiment, 60);
    // Four updates of three counted planets: 12.
    EXPECT_EQ(Planet::_updateCounter, 12);

    // A new galaxy does not reset it.
    RandomScript::zeros();
    map.recreate();
    EXPECT_EQ(Planet::_updateCounter, 12);
}

TEST_F(MapTest, LookUpsAndDistance)
{
    Map& map = game().map;
    EXPECT_EQ(map.getNearest(10, 10), nullptr);
    EXPECT_EQ(map.getPlanetAt(10, 10), nullptr);
    auto add = [&map](float x, float y, const char* name) {
        Planet* planet = new Planet();
        planet->x = x;
        planet->y = y;
        planet->name = name;
        map.addPlanet(planet);
        return planet;
    };
    Planet* a = add(100, 100, "A");
    Planet* b = add(104, 100, "B");
    Planet* c = add(120, 100, "C");
    // getPlanetAt takes a planet within 3 units on each axis. At 103.5 A is 3.5 off and only B is
    // in reach.
    EXPECT_EQ(map.getPlanetAt(103, 97), a);  // 3.0 away on both axes
    EXPECT_EQ(map.getPlanetAt(103.5f, 100), b);
    // C is 10 off and B 6, so nothing is found.
    EXPECT_EQ(map.getPlanetAt(110, 100), nullptr);
    EXPECT_EQ(map.getNearest(102, 100), a);  // a tie: the first wins
    EXPECT_EQ(map.getNearest(113, 50), c);
    EXPECT_FLOAT_EQ(a->getDistance(110.06f, 100), 10.0f);
    EXPECT_FLOAT_EQ(a->getDistance(100, 140.1f), 40.1f);
    EXPECT_FLOAT_EQ(a->getDistance(130, 140), 50.0f);
    EXPECT_FLOAT_EQ(a->getDistance(100, 100), 0.0f);

    game().questTargets = {"C"};
    // A planet is special when its name is among the game's quest targets.
    EXPECT_TRUE(c->isSpecial());
    EXPECT_FALSE(a->isSpecial());

    LogCapture log;
    map.deletePlanets();
    EXPECT_TRUE(map.planets.empty());
    EXPECT_TRUE(log.contains("INFO: DESTROYING PLANETS"));
}

TEST_F(MapTest, SaveAndLoadRoundTrip)
{
    RandomScript::fresh();
    Map& map = game().map;
    map.recreate();
    Planet* cyros = new Planet();
    cyros->name = "CYROS";
    cyros->x = 30;
    cyros->y = 570;
    cyros->radius = 45;
    cyros->texture = 2;
    cyros->techLevel = 8.3f;
    cyros->rebelSentiment = 90;
    cyros->alienActivity = 12;
    map.addPlanet(cyros);
    // Read before saving, to check that the loaded planet keeps the same price.
    int price = map.planets[5]->getPrice("Jewelry");
    std::string text = saved(map);
    // A planet without prices has an empty list.
    EXPECT_EQ(text.substr(text.size() - 48), "CYROS 30 570 45 2 8.3 90 12 CARGOEND GALAXY_END ");

    // Text after GALAXY_END must stay in the stream for whatever reads next.
    std::istringstream in(text + "more");
    Map loaded;
    RandomScript::zeros();
    ASSERT_TRUE(loaded.load(in));
    // Loading takes no draws; every value comes from the text.
    EXPECT_EQ(RandomScript::taken(), 0);
    EXPECT_EQ(saved(loaded), text);
    EXPECT_EQ(loaded.planets[5]->prices.items.size(), 13u);
    EXPECT_EQ(loaded.planets[5]->getPrice("Jewelry"), price);
    // An empty price list loads as empty instead of being redrawn.
    EXPECT_TRUE(loaded.planets[6]->prices.items.empty());
    EXPECT_EQ(loaded.getPlanetAt(30, 570)->name, "CYROS");
    EXPECT_EQ(loaded.getPlanetAt(30, 570)->techLevel, 8.3f);
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "more");
}

TEST_F(MapTest, LoadStopsAtTheEndOrFailsOnADamagedPlanet)
{
    struct Case
    {
        const char* text;
        bool ok;
        size_t planets;
    } cases[] = {
        {"GALAXY_END", true, 0},
        {"", true, 0},
        {"A 1 2 50 3 4.5 10 20 CARGOEND GALAXY_END", true, 1},
        {"A 1 2 50 3 4.5 10 20 CARGOEND", true, 1},  // ends with the file
        {"A 1 2 50 3 4.5 10 20 Food 0 50 CARGOEND B 1 2 50 6 4.5 10 20 CARGOEND GALAXY_END", true,
         2},
        {"A 1 2 50 7 4.5 10 20 CARGOEND GALAXY_END", true, 1},  // no such picture: drawn plain
        {"A 1 2 50 -1 4.5 10 20 CARGOEND GALAXY_END", true, 1},
        {"A 1 2 50 3 nan 10 20 CARGOEND GALAXY_END", false, 0},
        {"A 1 2 50 3 inf 10 20 CARGOEND GALAXY_END", false, 0},
        {"A 1 2 50 3 4.5 ten 20 CARGOEND GALAXY_END", false, 0},
        {"A 1 2 50 3 4.5 10", false, 0},
        {"A 1 2 50 3 4.5 10 20 Food 0 x CARGOEND GALAXY_END", false, 0},
    };
    // Loading stops at GALAXY_END or at the end of the text, so empty text gives no planets. A
    // non-number, a NaN or infinite tech level, a cut-off planet or a bad cargo entry fails the
    // load and leaves the map with no planets.
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        Map map;
        EXPECT_EQ(map.load(in), c.ok) << c.text;
        EXPECT_EQ(map.planets.size(), c.planets) << c.text;
    }
}

TEST_F(MapTest, NewCampaignFillsTheHoldAndTheGalaxy)
{
    // A score and hold from an earlier game, which the new campaign must replace.
    Singleton<ScoreKeeper>::instance()->setScore(99);
    game().cargo.items.push_back(CargoItem("Food", 5, 50));
    RandomScript::fresh();
    game().startNewCampaign();
    Cargo& hold = game().cargo;
    ASSERT_EQ(hold.items.size(), 13u);
    for (const CargoItem& item : hold.items) {
        // Thirteen items, all empty except 30 units of fuel; the earlier 5 Food is gone.
        EXPECT_EQ(item.quantity, item.name == "Fuel" ? 30 : 0) << item.name;
    }
    EXPECT_EQ(game().map.planets.size(), 1082u);  // the hold drew 4 first
    ASSERT_NE(game().currentPlanet, nullptr);
    EXPECT_EQ(game().currentPlanet->name, "XEN");
    EXPECT_EQ(Singleton<ScoreKeeper>::instance()->getCurrentScore(), 0);
    EXPECT_EQ(eventTexts(),
              (std::vector<std::string>{"War between empire and rebels has started.",
                                        "Two pirates destroyed my ship and took the crystal.",
                                        "Started trip to planet Torres to find the pirates."}));
    std::vector<QuestEvent::QuestEventType> types;
    for (const QuestEvent& event : Singleton<PlanetManager>::instance()->events) {
        types.push_back(event.type);
    }
    // The first event is news; the two after it are log entries.
    EXPECT_EQ(types, (std::vector<QuestEvent::QuestEventType>{
                         QuestEvent::News, QuestEvent::LogEntry, QuestEvent::LogEntry}));
}
