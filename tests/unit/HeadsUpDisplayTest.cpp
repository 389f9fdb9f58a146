/*
 * Tests the display's step builders (battleTexts, board, equipment, jumpFrozen and reachingText)
 * without drawing anything. Each test builds Facts with battle(), adjusts a few fields, lets a
 * FakeSource answer the display's queries, and collects the steps the function emits. Played then
 * replays those steps with a running colour, so every text, quad and icon is checked against the
 * colour actually in force when it was drawn. FakeSource records which queries were asked, so
 * tests can also check when the display does not ask about the hyperspace answer or the wave
 * counts.
 */
#include "shell/HeadsUpDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "galaxy/CargoItemInfo.h"

namespace {

typedef HeadsUpDisplay H;
typedef std::array<float, 4> Rgba;

// Answers each query with a fixed value or a field the test sets. Only hyperspaceAnswer and counts
// append to asked, so an empty asked shows the display never checked whether a jump could start or
// how many waves remain.
class FakeSource : public H::Source
{
public:
    std::string hyperspaceAnswer() override
    {
        asked.push_back("answer");
        return answer;
    }
    std::string hyperspaceKey() override { return key; }
    std::string targetName() override { return target; }
    std::string fpsText() override { return "59.9"; }
    int32_t particleCount() override { return 42; }
    // The fixed wave counts 2, 4 and 1 are the texts ScoreKillsAndWaveCounts expects at x 900, 940
    // and 980.
    void counts(int32_t& a, int32_t& e, int32_t& r) override
    {
        asked.push_back("counts");
        a = 2;
        e = 4;
        r = 1;
    }
    // A good missing from hold counts as zero held, so an empty hold means no equipment is shown
    // and the shield bar is not halved.
    int32_t held(const std::string& good) override
    {
        auto it = hold.find(good);
        return it == hold.end() ? 0 : it->second;
    }

    // The default answer is not "OK", so without a change no "Press H" hint appears, as in the
    // "quiet battle" case.
    std::string answer = "No hyperspace target";
    std::string key = "H";
    std::string target = "TORRES";
    std::map<std::string, int32_t> hold;
    std::vector<std::string> asked;
};

// A drawn text with the colour in force when it is drawn.
struct Drawn
{
    std::string text;
    float x, y;
    Rgba colour;
    H::Font font;
    float scale;
};

// Plays the steps as the display does, keeping the colour state.
struct Played
{
    std::vector<Drawn> texts;
    std::vector<H::Step> quads;
    std::vector<Rgba> quadColours;
    std::vector<H::Step> icons;
    std::vector<Rgba> iconColours;
    // Holds the colour in force after the final step; tests expect WHITE, so the display must
    // leave white set when it returns.
    Rgba last{};

    // The start colour lets a test tell a colour the display set apart from one it inherited. A
    // Colour step only changes the running colour, while Text, Quad and Icon steps record it
    // alongside themselves.
    explicit Played(const H::Steps& steps, Rgba start = {{0, 0, 0, 0}})
    {
        Rgba c = start;
        for (const H::Step& s : steps) {
            switch (s.kind) {
            case H::Step::Colour:
                c = {{s.rgba[0], s.rgba[1], s.rgba[2], s.rgba[3]}};
                break;
            case H::Step::Text:
                texts.push_back({s.text, s.x, s.y, c, s.font, s.scale});
                break;
            case H::Step::Quad:
                quads.push_back(s);
                quadColours.push_back(c);
                break;
            case H::Step::Icon:
                icons.push_back(s);
                iconColours.push_back(c);
                break;
            // Lights steps neither draw nor change the colour, so the replay skips them.
            case H::Step::Lights:
                break;
            }
        }
        last = c;
    }

    std::vector<std::string> words() const
    {
        std::vector<std::string> out;
        for (const Drawn& d : texts) {
            out.push_back(d.text);
        }
        return out;
    }
};

// A living game at game time 100 in the given context; every other field keeps the value Facts
// starts with.
H::Facts battle(ContextEnum context = ContextInGame)
{
    H::Facts f;
    f.context = context;
    f.alive = true;
    f.gameTime = 100.0f;
    return f;
}

const Rgba WHITE = {{1, 1, 1, 1}};
// Alpha 0.9 white, the colour of the bar numbers and the wave counts.
const Rgba LIGHT = {{1, 1, 1, 0.9f}};

}  // namespace

// The countdown shows 10 minus the whole seconds elapsed, so 0.99 s still reads 10 and 9.99 s
// reads 1. From 10 s up to 16 s nothing shows, and from 16 s on the arrival text names the target.
TEST(HeadsUpDisplay, HyperspaceTextByElapsedTime)
{
    struct Case
    {
        float elapsed;
        const char* text;  // "" for none
    };
    const Case cases[] = {
        {0.0f, "Hyperspace jump in 10 seconds"},
        {0.99f, "Hyperspace jump in 10 seconds"},
        {1.0f, "Hyperspace jump in 9 seconds"},
        {9.99f, "Hyperspace jump in 1 seconds"},
        {10.0f, ""},
        {15.99f, ""},
        {16.0f, "Reaching TORRES orbit"},
        {25.0f, "Reaching TORRES orbit"},
    };
    for (const Case& c : cases) {
        FakeSource source;
        // The answer "OK" would allow the jump hint, so its absence together with an empty asked
        // shows the query is skipped during a jump.
        source.answer = "OK";
        H::Facts f = battle();
        f.hyperspaceStartTime = 50.0f;
        f.gameTime = 50.0f + c.elapsed;
        f.stageClearedTime = 3.0f;  // a jump hides the docking text too
        H::Steps steps;
        H::battleTexts(f, source, steps);
        Played p(steps);
        std::vector<std::string> want;
        if (*c.text) {
            want.push_back(c.text);
        }
        EXPECT_EQ(p.words(), want) << c.elapsed;
        // During a jump nothing asks whether a jump could start.
        EXPECT_TRUE(source.asked.empty()) << c.elapsed;
        if (!p.texts.empty()) {
            // Jump texts sit at the fixed point x 500, y 400.
            EXPECT_EQ(p.texts[0].x, 500.0f);
            EXPECT_EQ(p.texts[0].y, 400.0f);
        }
        EXPECT_EQ(p.last, WHITE) << c.elapsed;
    }
}

// Each case sets one display state; texts lists the words in the order they are drawn. The "game
// over" case shows that a dead player's texts replace both the pause and docking texts.
TEST(HeadsUpDisplay, BattleTextsByState)
{
    struct Case
    {
        const char* name;
        ContextEnum context;
        bool alive;
        float stageCleared;
        const char* answer;
        const char* key;
        bool showFPS;
        bool developer;
        std::vector<std::string> texts;
    };
    // The key in the hint comes from hyperspaceKey, which is "H" in every case that expects the
    // hint.
    const std::string hint = "Press H for hyperspace jump";
    const Case cases[] = {
        {"quiet battle", ContextInGame, true, 0, "No hyperspace target", "H", false, false, {}},
        {"jump possible", ContextInGame, true, 0, "OK", "H", false, false, {hint}},
        {"no key",
         ContextInGame,
         true,
         0,
         "OK",
         "NONE!!!",
         false,
         false,
         {"Hyperspace key not set! Please re-configure the keyboard."}},
        {"paused", ContextPaused, true, 0, "OK", "H", false, false, {"PAUSED", hint}},
        {"docking",
         ContextInGame,
         true,
         7,
         "Docking to space station",
         "H",
         false,
         false,
         {"Approaching Space Station"}},
        {"game over replaces the rest",
         ContextPaused,
         false,
         7,
         "OK",
         "H",
         false,
         false,
         {"GAME OVER", "You are fried by the Kelvaroth", "Press ESC to exit"}},
        {"frame rate in battle", ContextInGame, true, 0, "", "H", true, false, {"59.9"}},
        {"frame rate in the menu", ContextMenu, true, 0, "OK", "H", true, false, {"59.9"}},
        {"none at the station", ContextPlanet, true, 0, "OK", "H", true, false, {}},
        {"developer", ContextMessageBox, false, 0, "OK", "H", false, true, {"p=42"}},
    };
    for (const Case& c : cases) {
        FakeSource source;
        source.answer = c.answer;
        source.key = c.key;
        H::Facts f = battle(c.context);
        f.alive = c.alive;
        f.stageClearedTime = c.stageCleared;
        f.showFPS = c.showFPS;
        f.developer = c.developer;
        H::Steps steps;
        H::battleTexts(f, source, steps);
        Played p(steps);
        EXPECT_EQ(p.words(), c.texts) << c.name;
        EXPECT_EQ(p.last, WHITE) << c.name;
        for (const Drawn& d : p.texts) {
            if (d.text == "59.9") {
                // The frame rate sits at y 70 in battle, below the bars, and at y 3 elsewhere; x
                // is always 3.
                EXPECT_EQ(d.y, H::inBattle(f) ? 70.0f : 3.0f) << c.name;
                EXPECT_EQ(d.x, 3.0f);
            }
        }
    }
}

// Paused: "PAUSED" at y 300 with alpha 0.9, then the hint at y 600 with alpha 0.6. Dead: the title
// in GameOverFont at scale 1.3, the cause in SmallFont and red, and the exit prompt in yellow.
TEST(HeadsUpDisplay, TextColoursAndPlaces)
{
    FakeSource source;
    source.answer = "OK";
    H::Facts f = battle(ContextPaused);
    H::Steps steps;
    H::battleTexts(f, source, steps);
    Played p(steps);
    ASSERT_EQ(p.texts.size(), 2u);
    EXPECT_EQ(p.texts[0].colour, (Rgba{{1, 1, 1, 0.9f}}));
    EXPECT_EQ(p.texts[0].y, 300.0f);
    EXPECT_EQ(p.texts[1].colour, (Rgba{{1, 1, 1, 0.6f}}));
    EXPECT_EQ(p.texts[1].y, 600.0f);

    f.alive = false;
    steps.clear();
    H::battleTexts(f, source, steps);
    Played over(steps);
    ASSERT_EQ(over.texts.size(), 3u);
    EXPECT_EQ(over.texts[0].font, H::GameOverFont);
    EXPECT_EQ(over.texts[0].scale, 1.3f);
    EXPECT_EQ(over.texts[1].font, H::SmallFont);
    EXPECT_EQ(over.texts[0].colour, (Rgba{{1, 1, 1, 0.8f}}));
    EXPECT_EQ(over.texts[1].colour, (Rgba{{1, 0, 0, 0.8f}}));
    EXPECT_EQ(over.texts[2].colour, (Rgba{{1, 0.852f, 0, 1}}));
}

// A jump freezes once 10 or more seconds have passed since its start, so 59.99 is not frozen and
// 60.0 is. A start time of 0 means no jump at any game time.
TEST(HeadsUpDisplay, WavesAndTheirIconsFreezeTenSecondsIntoAJump)
{
    struct Case
    {
        float start, now;
        bool frozen;
    };
    const Case cases[] = {
        {0.0f, 500.0f, false},  // no jump
        {50.0f, 59.99f, false},
        {50.0f, 60.0f, true},
        {50.0f, 75.0f, true},
    };
    for (const Case& c : cases) {
        FakeSource source;
        H::Facts f = battle();
        f.hyperspaceStartTime = c.start;
        f.gameTime = c.now;
        EXPECT_EQ(H::jumpFrozen(f), c.frozen) << c.now;
        H::Steps steps;
        H::board(f, source, steps);
        Played p(steps);
        // The counts are not even asked for, so the docking time stays.
        EXPECT_EQ(source.asked.size(), c.frozen ? 0u : 1u) << c.now;
        std::vector<int> icons;
        for (const H::Step& s : p.icons) {
            icons.push_back(s.fixedIcon);
        }
        // Energy and shield icons are always drawn; only the three wave icons and their counts at
        // y 690 go away while frozen.
        std::vector<int> want = {H::EnergyIcon, H::ShieldIcon};
        if (!c.frozen) {
            want.insert(want.end(), {H::AlienIcon, H::EmpireIcon, H::RebelIcon});
        }
        EXPECT_EQ(icons, want) << c.now;
        bool counts = false;
        for (const Drawn& d : p.texts) {
            counts = counts || (d.y == 690.0f);
        }
        EXPECT_EQ(counts, !c.frozen) << c.now;
    }
}

TEST(HeadsUpDisplay, EquipmentWalk)
{
    // The walk reads the game's own cargo table, so the names below must match its entries.
    const std::vector<CargoItemInfo>& goods = CargoItemInfo::getCargoInfo();
    struct Case
    {
        std::map<std::string, int32_t> hold;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // Goods before the enhancer, the shield upgrade and fuel never show.
        {{{"Food", 5}, {"Shield upgrade", 1}, {"Fuel", 30}}, {}},
        {{{"Proton enhancer", 1}, {"Space grenade", 3}}, {"Proton enhancer", "Space grenade"}},
        {{{"Proton enhancer", 1},
          {"Wave emitter", 1},
          {"Space grenade", 0},
          {"Stinger rocket", 20}},
         {"Proton enhancer", "Wave emitter", "Stinger rocket"}},
    };
    for (const Case& c : cases) {
        FakeSource source;
        source.hold = c.hold;
        std::vector<H::Equipment> held = H::equipment(goods, source);
        std::vector<std::string> names;
        for (size_t i = 0; i < held.size(); i++) {
            names.push_back(held[i].info->name);
            // Slots run right to left from x 975 in steps of 45: the first item at 975, the second
            // at 930.
            EXPECT_EQ(held[i].x, 975.0f - 45.0f * static_cast<float>(i));
            // An item held with quantity zero is skipped, as the Space grenade in the third case
            // shows, and a later item takes its slot.
            EXPECT_EQ(held[i].quantity, c.hold.at(held[i].info->name));
            // A count is shown only for goods that can be held more than one at a time.
            EXPECT_EQ(held[i].showCount, held[i].info->maxQuantity > 1);
        }
        EXPECT_EQ(names, c.names);
    }

    // The walk follows the table: it starts at the enhancer and ends at the
    // shield upgrade wherever they stand.
    std::vector<CargoItemInfo> shuffled(goods);
    std::swap(shuffled[7], shuffled[11]);  // upgrade before the enhancer
    FakeSource all;
    for (const CargoItemInfo& g : goods) {
        all.hold[g.name] = 1;
    }
    // Even with every good held the result is empty, so the walk does not simply collect all held
    // goods past the enhancer.
    EXPECT_TRUE(H::equipment(shuffled, all).empty());
    // These are the table's first seven entries, which by the swap above end just before the
    // enhancer, so the walk never starts.
    std::vector<CargoItemInfo> noEnhancer(goods.begin(), goods.begin() + 7);
    EXPECT_TRUE(H::equipment(noEnhancer, all).empty());
}

// The board with a held enhancer and three grenades: the count goes under the second slot and its
// icon follows the five fixed icons.
TEST(HeadsUpDisplay, EquipmentOnTheBoard)
{
    FakeSource source;
    source.hold = {{"Proton enhancer", 1}, {"Space grenade", 3}};
    H::Facts f = battle();
    f.spin = 10.0f;
    H::Steps steps;
    H::board(f, source, steps);
    Played p(steps);
    // The grenade's count under its icon; the enhancer has none.
    int counts = 0;
    for (const Drawn& d : p.texts) {
        if (d.y == 40.0f) {
            counts++;
            EXPECT_EQ(d.text, "3");
            EXPECT_EQ(d.x, 930.0f);
        }
    }
    EXPECT_EQ(counts, 1);
    // Five fixed icons for energy, shield and the three waves, then one per shown item.
    ASSERT_EQ(p.icons.size(), 7u);
    const H::Step& enhancer = p.icons[5];
    EXPECT_EQ(enhancer.fixedIcon, -1);
    EXPECT_EQ(enhancer.model, "models/IceSprayPierce");
    EXPECT_EQ(enhancer.x, 975.0f);
    EXPECT_EQ(enhancer.y, 22.0f);
    EXPECT_EQ(enhancer.scale, 1.0f);
    ASSERT_EQ(enhancer.rotations, 1);
    EXPECT_EQ(enhancer.rotation[0].degrees, 27.0f);  // a / 2 + 22
    EXPECT_EQ(p.icons[6].model, "models/WeaponUpgrade");
    EXPECT_EQ(p.icons[6].x, 930.0f);
    // Each item carries its own model and scale, 1 for the enhancer and 5 for this one.
    EXPECT_EQ(p.icons[6].scale, 5.0f);
}

// Both tracks run from x 45 to 142, a width of 97, and each bar ends at 45 + 0.97 * value. A
// negative value is drawn and printed as 0; with a shield upgrade held the shield bar uses half
// the value, so 150 ends at 45 + 0.97 * 75. The colour changes at 100: energy is blue from 100 and
// red below, shield orange from 100 and red below, judged on the full value.
TEST(HeadsUpDisplay, Bars)
{
    struct Case
    {
        int32_t energy, shield;
        bool upgrade;
        float energyEnd, shieldEnd;
        Rgba energyColour, shieldColour;
        const char *energyText, *shieldText;
    };
    // Only the red entries in the cases fall below 100; 99 is enough for red.
    const Rgba blue = {{0, 0.5f, 1, 0.7f}}, orange = {{1, 0.7f, 0, 0.6f}}, red = {{1, 0, 0, 0.7f}};
    const Case cases[] = {
        {100, 100, false, 142, 142, blue, orange, "100", "100"},
        {-5, 0, false, 45, 45, red, red, "0", "0"},
        {99, 99, false, 45 + 0.97f * 99, 45 + 0.97f * 99, red, red, "99", "99"},
        {50, 150, true, 45 + 0.97f * 50, 45 + 0.97f * 75, red, orange, "50", "150"},
        {120, 200, true, 45 + 0.97f * 120, 142, blue, orange, "120", "200"},
    };
    for (const Case& c : cases) {
        FakeSource source;
        if (c.upgrade) {
            source.hold["Shield upgrade"] = 1;
        }
        H::Facts f = battle();
        f.energy = c.energy;
        f.shield = c.shield;
        H::Steps steps;
        H::board(f, source, steps);
        Played p(steps);
        ASSERT_EQ(p.quads.size(), 4u);
        // Track, then bar, for energy (y 15..33) and shield (y 47..65).
        const float ys[2] = {15, 47};
        const float ends[2] = {c.energyEnd, c.shieldEnd};
        const Rgba colours[2] = {c.energyColour, c.shieldColour};
        for (int b = 0; b < 2; b++) {
            const H::Step& track = p.quads[2 * b];
            const H::Step& bar = p.quads[2 * b + 1];
            EXPECT_EQ(track.x, 45.0f);
            EXPECT_EQ(track.x2, 142.0f);
            EXPECT_EQ(track.y, ys[b]);
            EXPECT_EQ(track.y2, ys[b] + 18);
            EXPECT_EQ(p.quadColours[2 * b], (Rgba{{1, 1, 1, 0.3f}}));
            EXPECT_EQ(bar.x, 45.0f);
            EXPECT_FLOAT_EQ(bar.x2, ends[b]) << c.energy << " " << c.shield;
            EXPECT_EQ(bar.y, ys[b]);
            EXPECT_EQ(p.quadColours[2 * b + 1], colours[b]) << c.energy << " " << c.shield;
        }
        // The numbers are keyed by y: 13 for energy and 45 for shield. The printed shield is the
        // full value, 150 and not 75.
        std::map<float, std::string> numbers;
        for (const Drawn& d : p.texts) {
            if (d.x == 45.0f) {
                numbers[d.y] = d.text;
                EXPECT_EQ(d.colour, LIGHT);
            }
        }
        EXPECT_EQ(numbers[13.0f], c.energyText);
        EXPECT_EQ(numbers[45.0f], c.shieldText);
    }
}

// Labels sit at x 5 and values at x 100, both in amber; the wave counts sit at y 690 in the
// lighter white.
TEST(HeadsUpDisplay, ScoreKillsAndWaveCounts)
{
    FakeSource source;
    H::Facts f = battle();
    f.score = 12345;
    f.kills = 67;
    H::Steps steps;
    H::board(f, source, steps);
    Played p(steps);
    const Rgba amber = {{1, 0.7f, 0, 0.6f}};
    struct Want
    {
        const char* text;
        float x, y;
        Rgba colour;
    };
    const Want want[] = {
        {"POINTS:", 5, 725, amber}, {"KILLS:", 5, 700, amber}, {"12345", 100, 725, amber},
        {"67", 100, 700, amber},    {"2", 900, 690, LIGHT},    {"4", 940, 690, LIGHT},
        {"1", 980, 690, LIGHT},
    };
    for (const Want& w : want) {
        bool found = false;
        for (const Drawn& d : p.texts) {
            if (d.text == w.text && d.x == w.x && d.y == w.y) {
                found = true;
                EXPECT_EQ(d.colour, w.colour) << w.text;
            }
        }
        EXPECT_TRUE(found) << w.text;
    }
    // Every text on the board here, labels and counts alike, uses ScoreFont at scale 0.48.
    for (const Drawn& d : p.texts) {
        EXPECT_EQ(d.font, H::ScoreFont) << d.text;
        EXPECT_EQ(d.scale, 0.48f) << d.text;
    }
}

TEST(HeadsUpDisplay, IconsWithoutAColourTakeTheCurrentOne)
{
    // Energy, shield and Empire icons set no colour of their own.
    for (bool grenades : {false, true}) {
        FakeSource source;
        if (grenades) {
            source.hold["Space grenade"] = 4;
        }
        H::Facts f = battle();
        f.spin = 30.0f;
        H::Steps steps;
        H::board(f, source, steps);
        // A start colour unlike any the display sets shows whether the first icons inherit a
        // colour or are given one.
        Played p(steps, {{0.1f, 0.2f, 0.3f, 0.4f}});
        ASSERT_EQ(p.iconColours.size(), grenades ? 6u : 5u);
        EXPECT_EQ(p.iconColours[0], LIGHT);  // left by the last count
        EXPECT_EQ(p.iconColours[1], LIGHT);
        // From the first wave icon on, each icon is drawn in white, including the grenade when one
        // is held.
        for (size_t i = 2; i < p.iconColours.size(); i++) {
            EXPECT_EQ(p.iconColours[i], WHITE) << i;
        }
        // Spin: the energy and shield icons at half speed.
        EXPECT_EQ(p.icons[0].rotation[0].degrees, 15.0f);
        EXPECT_EQ(p.icons[0].rotation[0].x, 1.0f);
        EXPECT_EQ(p.icons[1].rotation[0].y, 1.0f);
        ASSERT_EQ(p.icons[2].rotations, 2);
        EXPECT_EQ(p.icons[2].rotation[0].degrees, -90.0f);
        EXPECT_EQ(p.icons[2].rotation[1].degrees, 30.0f);
        EXPECT_EQ(p.icons[2].rotation[1].z, 1.0f);
        EXPECT_EQ(p.icons[3].rotation[0].degrees, -15.0f);
        EXPECT_EQ(p.icons[4].rotations, 1);
    }
}

// A long name is cut so the whole text stays under MAX_TEXT, yet the result keeps both the
// "Reaching " prefix and the " orbit" suffix and still holds over 100 characters, so part of the
// name survives. An empty name leaves two spaces between the words.
TEST(HeadsUpDisplay, ArrivalTextStaysWithinBounds)
{
    EXPECT_EQ(H::reachingText("XEN"), "Reaching XEN orbit");
    EXPECT_EQ(H::reachingText(""), "Reaching  orbit");
    // A planet name from a damaged or hostile saved game.
    std::string longName(5000, 'Q');
    std::string text = H::reachingText(longName);
    EXPECT_LT(text.size(), static_cast<size_t>(H::MAX_TEXT));
    EXPECT_EQ(text.substr(0, 9), "Reaching ");
    EXPECT_EQ(text.substr(text.size() - 6), " orbit");
    EXPECT_GT(text.size(), 100u);
}
