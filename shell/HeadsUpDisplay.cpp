/*
 * Turns one frame's Facts, plus answers asked of the Source, into a flat list of drawing steps:
 * battleTexts for the battle's messages, board for the heads-up display. Each small helper appends
 * one Step, with every field it does not set value-initialised by Step{}. A colour step holds
 * until the next one, so each text, quad and icon draws in the last colour pushed. board asks the
 * Source for the wave counts and the held goods, and the counts call may clear the stage-cleared
 * time.
 */
#include "shell/HeadsUpDisplay.h"

#include <cstdio>
#include <cstring>

#include "galaxy/CargoItemInfo.h"
#include "shell/TravelTimings.h"

// Indexed by FixedIcon, so the order must stay EnergyIcon, ShieldIcon, AlienIcon, EmpireIcon,
// RebelIcon.
const char* const HeadsUpDisplay::FIXED_ICON_MODELS[FIXED_ICONS] = {
    "models/EnergyBlob", "models/ShieldBoost", "models/SixLegBugYellow",
    "models/DarkAngel",  "models/BigFoot",
};

namespace {

typedef HeadsUpDisplay H;

const float WHITE[4] = {1.0f, 1.0f, 1.0f, 1.0f};

void colour(H::Steps& out, float r, float g, float b, float a)
{
    H::Step s{};
    s.kind = H::Step::Colour;
    s.rgba[0] = r;
    s.rgba[1] = g;
    s.rgba[2] = b;
    s.rgba[3] = a;
    out.push_back(s);
}

void colour(H::Steps& out, const float rgba[4])
{
    colour(out, rgba[0], rgba[1], rgba[2], rgba[3]);
}

void text(H::Steps& out, H::Font font, const std::string& str, float x, float y, float scale,
          H::Align align = H::Left)
{
    H::Step s{};
    s.kind = H::Step::Text;
    s.font = font;
    s.text = str;
    s.x = x;
    s.y = y;
    s.scale = scale;
    s.align = align;
    out.push_back(s);
}

// The heads-up display's texts: the score font at 0.48.
void boardText(H::Steps& out, const std::string& str, float x, float y, H::Align align = H::Left)
{
    text(out, H::ScoreFont, str, x, y, 0.48f, align);
}

std::string number(int32_t n)
{
    char buffer[16];
    // Sixteen bytes hold any 32-bit value: -2147483648 takes 11 characters plus the terminator.
    std::snprintf(buffer, sizeof(buffer), "%d", static_cast<int>(n));
    return buffer;
}

void quad(H::Steps& out, float x, float y, float x2, float y2)
{
    H::Step s{};
    s.kind = H::Step::Quad;
    s.x = x;
    s.y = y;
    s.x2 = x2;
    s.y2 = y2;
    out.push_back(s);
}

// A bar 97 units long at full value, on its grey track.
void bar(H::Steps& out, float y, float value, const float rgba[4])
{
    // The track spans x 45 to 142; the fill ends at 45 + 0.97 × value, so 100 fills it and 50 ends
    // at 93.5. The bar ends on near-white for the number drawn after it.
    colour(out, 1.0f, 1.0f, 1.0f, 0.3f);
    quad(out, 45.0f, y, 142.0f, y + 18.0f);
    colour(out, rgba);
    quad(out, 45.0f, y, 45.0f + 0.97f * value, y + 18.0f);
    colour(out, 1.0f, 1.0f, 1.0f, 0.9f);
}

void icon(H::Steps& out, int fixedIcon, const std::string& model, float x, float y, float scale,
          std::initializer_list<H::Rotation> rotations)
{
    H::Step s{};
    s.kind = H::Step::Icon;
    s.fixedIcon = fixedIcon;
    s.model = model;
    s.x = x;
    s.y = y;
    s.z = 1.0f;
    s.scale = scale;
    // The two rotation slots suffice because every caller in this file passes one or two.
    for (const H::Rotation& r : rotations) {
        s.rotation[s.rotations++] = r;
    }
    out.push_back(s);
}

const float ENERGY_FULL[4] = {0.0f, 0.5f, 1.0f, 0.7f};
const float SHIELD_FULL[4] = {1.0f, 0.7f, 0.0f, 0.6f};
const float BAR_LOW[4] = {1.0f, 0.0f, 0.0f, 0.7f};

}  // namespace

int HeadsUpDisplay::jumpAge(const Facts& facts)
{
    if (!TravelTimings::jumpUnderWay(facts.hyperspaceStartTime)) {
        // -1 keeps jumpFrozen false without a jump, since -1 is never at least 10.
        return -1;
    }
    // Truncates toward zero: an age of 9.8 s gives 9, so the countdown reads 10 - 9 = 1.
    return static_cast<int>(facts.gameTime - facts.hyperspaceStartTime);
}

bool HeadsUpDisplay::jumpFrozen(const Facts& facts)
{
    return jumpAge(facts) >= static_cast<int>(TravelTimings::COUNTDOWN);
}

std::string HeadsUpDisplay::reachingText(const std::string& name)
{
    // A name read from a saved game can be of any length.
    static const char FORMAT[] = "Reaching %.*s orbit";
    // The fixed words take 15 characters, so room is 128 - 1 - 15 = 112; %.*s prints at most that
    // many, and the whole text fits the buffer.
    const int room = MAX_TEXT - 1 - static_cast<int>(std::strlen("Reaching  orbit"));
    char buffer[MAX_TEXT];
    std::snprintf(buffer, sizeof(buffer), FORMAT, room, name.c_str());
    return buffer;
}

std::vector<HeadsUpDisplay::Equipment>
HeadsUpDisplay::equipment(const std::vector<CargoItemInfo>& goods, Source& source)
{
    std::vector<Equipment> held;
    // Icons start at the right edge and step 45 left per held item, so the third sits at 885.
    float x = 975.0f;
    bool reached = false;
    for (const CargoItemInfo& info : goods) {
        // Goods are walked in their stored order: skipped until Proton enhancer, stopped at Shield
        // upgrade, so if Shield upgrade comes first nothing shows.
        if (info.name == "Shield upgrade") {
            break;
        }
        reached = reached || info.name == "Proton enhancer";
        if (!reached) {
            continue;
        }
        int32_t quantity = source.held(info.name);
        // x moves only for a good in the hold, so the icons stay packed without gaps.
        if (quantity > 0) {
            // info points into goods, so the list is valid only while goods is.
            held.push_back(Equipment{&info, quantity, x, info.maxQuantity > 1});
            x -= 45.0f;
        }
    }
    return held;
}

void HeadsUpDisplay::battleTexts(const Facts& facts, Source& source, Steps& out)
{
    const bool battle = inBattle(facts);
    const bool jump = TravelTimings::jumpUnderWay(facts.hyperspaceStartTime);
    const int countdown = static_cast<int>(TravelTimings::COUNTDOWN);
    const int e = jumpAge(facts);

    if (battle && facts.alive) {
        if (facts.context == ContextPaused) {
            colour(out, 1.0f, 1.0f, 1.0f, 0.9f);
            text(out, SmallFont, "PAUSED", 500.0f, 300.0f, 1.0f, Centre);
        }
        // Shown for ages 0 to 9: 10 seconds at age 0, 1 second at age 9.
        if (jump && e < countdown) {
            char buffer[48];
            std::snprintf(buffer, sizeof(buffer), "Hyperspace jump in %d seconds", countdown - e);
            colour(out, 1.0f, 0.5f, 0.0f, 0.4f);
            text(out, SmallFont, buffer, 500.0f, 400.0f, 1.0f, Centre);
        }
        // With e truncated, this begins at age 16 and uses the countdown's place.
        if (jump && e > static_cast<int>(TravelTimings::PEAK)) {
            colour(out, 0.2f, 0.9f, 1.0f, 0.8f);
            text(out, SmallFont, reachingText(source.targetName()), 500.0f, 400.0f, 1.0f, Centre);
        }
        // A jump under way hides the docking text.
        if (!jump && facts.stageClearedTime != 0.0f) {
            colour(out, 1.0f, 1.0f, 0.3f, 0.8f);
            text(out, SmallFont, "Approaching Space Station", 500.0f, 400.0f, 1.0f, Centre);
        }
        // The jump hint needs no jump, no cleared waves and the campaign's OK, asked anew each
        // frame.
        if (!jump && facts.stageClearedTime == 0.0f && source.hyperspaceAnswer() == "OK") {
            std::string key = source.hyperspaceKey();
            colour(out, 1.0f, 1.0f, 1.0f, 0.6f);
            text(out, SmallFont,
                 key == "NONE!!!" ? "Hyperspace key not set! Please re-configure the keyboard."
                                  : "Press " + key + " for hyperspace jump",
                 500.0f, 600.0f, 1.0f, Centre);
        }
    }
    colour(out, WHITE);

    // The frame rate sits at y 70 in the battle, clear of the bars, and at y 3 elsewhere; the
    // station context shows none.
    if (facts.context != ContextPlanet && facts.showFPS) {
        colour(out, WHITE);
        text(out, SmallFont, source.fpsText(), 3.0f, battle ? 70.0f : 3.0f, 0.6f);
    }
    // The other battle messages need alive, so game over stands alone.
    if (battle && !facts.alive) {
        colour(out, 1.0f, 1.0f, 1.0f, 0.8f);
        text(out, GameOverFont, "GAME OVER", 80.0f, 320.0f, 1.3f);
        colour(out, 1.0f, 0.0f, 0.0f, 0.8f);
        text(out, SmallFont, "You are fried by the Kelvaroth", 170.0f, 260.0f, 1.0f);
        colour(out, 1.0f, 0.852f, 0.0f, 1.0f);
        text(out, SmallFont, "Press ESC to exit", 500.0f, 140.0f, 1.0f, Centre);
    }
    // White again, so the texts end in white as the header states.
    colour(out, WHITE);
    if (facts.developer) {
        colour(out, WHITE);
        text(out, SmallFont, "p=" + number(source.particleCount()), 0.0f, 40.0f, 1.0f);
    }
}

void HeadsUpDisplay::board(const Facts& facts, Source& source, Steps& out)
{
    // Once frozen, the wave counts and their icons are left out.
    const bool frozen = jumpFrozen(facts);

    colour(out, 1.0f, 0.7f, 0.0f, 0.6f);
    boardText(out, "POINTS:", 5.0f, 725.0f);
    boardText(out, "KILLS:", 5.0f, 700.0f);
    boardText(out, number(facts.score), 100.0f, 725.0f);
    boardText(out, number(facts.kills), 100.0f, 700.0f);

    float energy = static_cast<float>(facts.energy);
    // Negative energy clamps to 0, so neither bar nor number drops below the track.
    if (energy < 0.0f) {
        energy = 0.0f;
    }
    // Red below 100: energy 99 draws red.
    bar(out, 15.0f, energy, energy >= 100.0f ? ENERGY_FULL : BAR_LOW);
    boardText(out, number(static_cast<int32_t>(energy)), 45.0f, 13.0f);

    // An upgraded shield holds 200: its bar shows half the value.
    float shield = static_cast<float>(facts.shield);
    // The colour test keeps the full value, so an upgraded shield of 150 draws a bar of 75 in the
    // shield colour, not red.
    float shown = source.held("Shield upgrade") >= 1 ? shield * 0.5f : shield;
    bar(out, 47.0f, shown, shield >= 100.0f ? SHIELD_FULL : BAR_LOW);
    boardText(out, number(facts.shield), 45.0f, 45.0f);

    // Skipping counts while frozen also skips its side effect on the stage-cleared time.
    if (!frozen) {
        int32_t alien = 0, empire = 0, rebel = 0;
        source.counts(alien, empire, rebel);
        colour(out, 1.0f, 1.0f, 1.0f, 0.9f);
        boardText(out, number(alien), 900.0f, 690.0f, Centre);
        boardText(out, number(empire), 940.0f, 690.0f, Centre);
        boardText(out, number(rebel), 980.0f, 690.0f, Centre);
    }

    // Computed once and read twice: counts before the Lights step, icons after it, at the same x.
    const std::vector<Equipment> held = equipment(CargoItemInfo::getCargoInfo(), source);
    for (const Equipment& item : held) {
        if (item.showCount) {
            colour(out, 1.0f, 1.0f, 1.0f, 0.9f);
            boardText(out, number(item.quantity), item.x, 40.0f, Centre);
        }
    }

    // All texts and quads are emitted before this step; only icons follow it.
    Step lights{};
    lights.kind = Step::Lights;
    out.push_back(lights);

    // spin turns every icon; the energy, shield and equipment icons turn at half its rate.
    const float a = facts.spin;
    icon(out, EnergyIcon, "", 22.0f, 22.0f, 4.5f, {{a * 0.5f, 1, 0, 0}});
    icon(out, ShieldIcon, "", 22.0f, 50.0f, 4.5f, {{a * 0.5f, 0, 1, 0}});
    if (!frozen) {
        colour(out, WHITE);
        icon(out, AlienIcon, "", 900.0f, 730.0f, 6.0f, {{-90.0f, 1, 0, 0}, {a, 0, 0, 1}});
        icon(out, EmpireIcon, "", 940.0f, 730.0f, 6.0f, {{-15.0f, 1, 0, 0}, {a, 0, 1, 0}});
        colour(out, WHITE);
        icon(out, RebelIcon, "", 980.0f, 730.0f, 6.0f, {{a, 0, 1, 0}});
    }
    for (const Equipment& item : held) {
        colour(out, WHITE);
        // -1 has the display look the model up by name, at the good's own icon scale.
        icon(out, -1, item.info->model, item.x, 22.0f, item.info->iconScale,
             {{a * 0.5f + 22.0f, 0, 1, 0}});
    }
}
