/*
 * Checks the battle overlay by reading pixels from frames drawn through FrameWorld. It covers bar
 * lengths and shades at known energy and shield, and the point, kill and wave numbers, each
 * compared with the same text drawn alone. It also checks which screen regions light up in each
 * game state, and what the board shows for a hold with no entries. Each test first asserts that
 * the game came up, then resets it. Coordinates are overlay units from the bottom left, turned
 * into pixels by FrameWorld::at.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "FrameWorld.h"
#include "action/Hero.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/StageManager.h"
#include "foundation/Singleton.h"
#include "galaxy/Planet.h"
#include "menus/PlanetManager.h"
#include "render/GLBitmapFont.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/Video.h"
#include "support/LogCapture.h"

namespace {

class HudFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(w.ok) << w.error;
        w.reset();
    }

    // The box as the text alone draws it: the same font, place, scale and
    // colour on a black overlay.
    std::vector<GLWindow::Pixel> alone(GLBitmapFont* font, const char* text, float x, float y,
                                       float scale, int align, const float rgba[4], float x0,
                                       float y0, float x1, float y1) const
    {
        // Clears and redraws the back buffer, so every box of the full frame must be read before
        // this is called.
        Video::overlayView();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor4fv(rgba);
        font->DrawString(text, x, y, scale, scale, align);
        glFinish();
        return w.box(x0, y0, x1, y1);
    }

    static bool same(const std::vector<GLWindow::Pixel>& a, const std::vector<GLWindow::Pixel>& b)
    {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); i++) {
            // Faint edges of the neighbouring lines may reach into the box.
            if (std::abs(a[i].r - b[i].r) > 8 || std::abs(a[i].g - b[i].g) > 8 ||
                std::abs(a[i].b - b[i].b) > 8) {
                return false;
            }
        }
        return true;
    }

    FrameWorld& w = FrameWorld::get();
};

// Colours with alpha, passed to glColor4fv: the orange text at 0.6 opacity, the light text at 0.9.
const float ORANGE_TEXT[4] = {1.0f, 0.7f, 0.0f, 0.6f};
const float LIGHT_TEXT[4] = {1.0f, 1.0f, 1.0f, 0.9f};

}  // namespace

// Bar pixels over the black sky: the grey track, and the bar over it.
enum Shade
{
    Track,
    Blue,
    Orange,
    Red
};

static Shade shade(const GLWindow::Pixel& p)
{
    auto near = [&](int r, int g, int b) {
        return std::abs(p.r - r) <= 6 && std::abs(p.g - g) <= 6 && std::abs(p.b - b) <= 6;
    };
    // Track: white at 0.3; a bar at alpha a over it: a * colour + (1 - a) * 77.
    if (near(77, 77, 77)) {
        return Track;
    }
    if (near(23, 112, 201)) {
        return Blue;
    }
    if (near(184, 138, 31)) {
        return Orange;
    }
    // For example, 201,23,23 fits pure red at alpha 0.7: 0.7 × 255 + 0.3 × 77 ≈ 201, and 0.3 × 77
    // ≈ 23.
    if (near(201, 23, 23)) {
        return Red;
    }
    // The failure is recorded, and Track is returned so that the caller's check still runs.
    ADD_FAILURE() << "unexpected bar pixel " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    return Track;
}

TEST_F(HudFrameTest, BarsAtKnownEnergyAndShield)
{
    struct Case
    {
        int energy, shield;
        bool upgrade;
        // The bars' ends; pixels 3 units inside and outside are probed.
        float energyEnd, shieldEnd;
        Shade energyShade, shieldShade;
    };
    // The ends fit a bar from x 45 that grows 0.97 units per point up to 142. Energy 50 gives 45 +
    // 48.5 = 93.5, and shield 60 gives 103.2. With the upgrade, 150 counts as 75 and gives 117.75,
    // and 200 counts as 100 and gives 142. Energy −5 leaves only the start at 45.
    const Case cases[] = {
        {100, 100, false, 142, 142, Blue, Orange},
        {50, 60, false, 93.5f, 103.2f, Red, Red},
        {-5, 150, true, 45, 117.75f, Red, Orange},  // no energy bar; the upgrade halves
        {99, 200, true, 141.03f, 142, Red, Orange},
    };
    for (const Case& c : cases) {
        w.reset();
        w.hero->energy = c.energy;
        w.hero->shield = c.shield;
        w.game->cargo.findItem("Shield upgrade").quantity = c.upgrade ? 1 : 0;
        w.draw();
        const float ys[2] = {24, 56};
        const float ends[2] = {c.energyEnd, c.shieldEnd};
        const Shade shades[2] = {c.energyShade, c.shieldShade};
        for (int b = 0; b < 2; b++) {
            // Right of the number (x 45 to about 75), which is drawn over the bar.
            if (ends[b] - 3 > 80) {
                EXPECT_EQ(shade(w.at(ends[b] - 3, ys[b])), shades[b])
                    << c.energy << "/" << c.shield;
            }
            if (ends[b] + 3 < 142) {
                // The outer probe moves to at least x 90, past the number: an end at 45 is probed
                // at 90, not 48.
                EXPECT_EQ(shade(w.at(std::max(ends[b] + 3, 90.0f), ys[b])), Track)
                    << c.energy << "/" << c.shield;
            }
            // Past the track's end at 142 the sky stays black.
            EXPECT_EQ(w.at(145, ys[b]).r, 0) << "track ends at 142";
        }
    }
}

TEST_F(HudFrameTest, PointsKillsAndWaveCounts)
{
    Singleton<ScoreKeeper>::instance()->setScore(12345);
    w.game->kills = 67;
    EnemyWaves& waves = Singleton<StageManager>::instance()->waves;
    // The board shows what remains of each kind: 3 − 1 = 2 alien, 4 − 0 = 4 empire and 1 − 0 = 1
    // rebel, the "2", "4" and "1" checked below.
    waves.alienTotal = 3;
    waves.alienDone = 1;
    waves.empireTotal = 4;
    waves.empireDone = 0;
    waves.rebelTotal = 1;
    waves.rebelDone = 0;
    w.game->startDocking(5.0f);
    w.draw();
    w.keep("hud-counts");
    // Waves remain: the docking time is cleared by the counts.
    EXPECT_EQ(w.game->stageClearedTime, 0.0f);

    GLBitmapFont* font = w.video->scoreFont;
    struct Case
    {
        const char* text;
        float x, y;
        int align;
        const float* colour;
        float x0, y0, x1, y1;  // the box compared
    };
    const Case cases[] = {
        {"POINTS:", 5, 725, GLBitmapFont::AlignLeft, ORANGE_TEXT, 0, 720, 95, 749},
        {"12345", 100, 725, GLBitmapFont::AlignLeft, ORANGE_TEXT, 96, 720, 200, 749},
        {"KILLS:", 5, 700, GLBitmapFont::AlignLeft, ORANGE_TEXT, 0, 698, 95, 719},
        {"67", 100, 700, GLBitmapFont::AlignLeft, ORANGE_TEXT, 96, 698, 200, 719},
        {"2", 900, 690, GLBitmapFont::AlignCenter, LIGHT_TEXT, 885, 688, 915, 705},
        {"4", 940, 690, GLBitmapFont::AlignCenter, LIGHT_TEXT, 925, 688, 955, 705},
        {"1", 980, 690, GLBitmapFont::AlignCenter, LIGHT_TEXT, 965, 688, 995, 705},
    };
    std::vector<std::vector<GLWindow::Pixel>> drawn;
    for (const Case& c : cases) {
        // Every box is read before any call to alone(), since that call overwrites the frame.
        drawn.push_back(w.box(c.x0, c.y0, c.x1, c.y1));
        EXPECT_TRUE(FrameWorld::lit(drawn.back())) << c.text;
    }
    for (size_t i = 0; i < drawn.size(); i++) {
        const Case& c = cases[i];
        // Each number is redrawn alone at the board's scale of 0.48, in the same colour and
        // alignment, and the two boxes must match within the tolerance of same().
        EXPECT_TRUE(same(drawn[i], alone(font, c.text, c.x, c.y, 0.48f, c.align, c.colour, c.x0,
                                         c.y0, c.x1, c.y1)))
            << c.text;
    }
}

TEST_F(HudFrameTest, ScreensByState)
{
    // A box is lit when anything brighter than the dark sky is drawn in it.
    struct Probe
    {
        const char* what;
        float x0, y0, x1, y1;
        bool lit;
    };
    const Probe pause = {"PAUSED", 460, 300, 540, 318, true};
    const Probe noPause = {"PAUSED", 460, 300, 540, 318, false};
    const Probe middle = {"the text at 400", 300, 400, 700, 418, true};
    const Probe noMiddle = {"the text at 400", 300, 400, 700, 418, false};
    const Probe bars = {"the bars", 100, 18, 140, 30, true};
    const Probe noBars = {"the bars", 100, 18, 140, 30, false};
    const Probe waves = {"wave counts and icons", 880, 688, 1000, 745, true};
    const Probe noWaves = {"wave counts and icons", 880, 688, 1000, 745, false};
    const Probe gameOver = {"GAME OVER", 80, 320, 400, 360, true};
    const Probe fried = {"fried", 170, 260, 400, 278, true};
    const Probe grenade = {"grenade count", 922, 40, 938, 54, true};
    const Probe ship = {"ship", 490, 10, 510, 40, true};
    const Probe count = {"particle count", 0, 42, 9, 56, true};
    const Probe noCount = {"particle count", 0, 42, 9, 56, false};
    const Probe noShip = {"ship", 490, 10, 510, 40, false};

    // Static, so that the pointer stored in hyperspaceTarget stays valid while any case draws; it
    // is cleared again at the end of the test.
    static Planet target(10.0f, 10.0f, "TORRES");
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        std::vector<Probe> probes;
    };
    // Sets the clock to 100 and starts the jump at 100 − elapsed, so the frame sees the jump that
    // many seconds in; jumpAt(3.5) starts it at 96.5.
    auto jumpAt = [this](float elapsed) {
        GameState::stopwatch.pausedTime = 100.0f;
        w.game->startJump(100.0f - elapsed);
        Singleton<PlanetManager>::instance()->hyperspaceTarget = &target;
    };
    const Case cases[] = {
        {"battle", [] {}, {noPause, noMiddle, bars, waves, ship, noCount}},
        // The developer's count, over the outline of the battle plane.
        {"developer", [] { GameState::isDeveloper = true; }, {count, bars, waves, ship}},
        {"pause", [this] { w.game->context = ContextPaused; }, {pause, bars, waves, ship}},
        {"jump countdown", [&] { jumpAt(3.5f); }, {middle, bars, waves}},
        {"jump frozen", [&] { jumpAt(12.0f); }, {noMiddle, bars, noWaves}},
        {"jump arrival", [&] { jumpAt(17.0f); }, {middle, bars, noWaves}},
        {"game over",
         [this] {
             w.hero->alive = false;
             w.game->context = ContextPaused;
         },
         {noPause, gameOver, fried, bars, waves, noShip}},
        {"equipment",
         [this] {
             w.game->cargo.findItem("Proton enhancer").quantity = 1;
             w.game->cargo.findItem("Space grenade").quantity = 3;
             w.game->cargo.findItem("Stinger rocket").quantity = 12;
         },
         {grenade, bars}},
        {"board hidden", [this] { w.video->boardVisible = false; }, {noBars, noWaves, ship}},
        {"menu", [this] { w.game->context = ContextMenu; }, {noBars, noWaves, noShip}},
        {"message box", [this] { w.game->context = ContextMessageBox; }, {noBars, noWaves, noShip}},
        {"before the first context",
         [this] { w.game->context = ContextNone; },
         {bars, waves, noShip}},
    };
    for (const Case& c : cases) {
        w.reset();
        // Runs after reset(), so each case changes only what it sets up.
        c.setUp();
        w.draw();
        w.keep(std::string("screen-") + c.name);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(FrameWorld::lit(w.box(p.x0, p.y0, p.x1, p.y1)), p.lit)
                << c.name << ": " << p.what;
        }
    }
    // Clears the pointer to the local planet, so later tests do not see it.
    Singleton<PlanetManager>::instance()->hyperspaceTarget = nullptr;
}

TEST_F(HudFrameTest, HoldBeforeAnyCampaignShowsTheSharedFallbackItem)
{
    // A quick battle before any campaign: the hold has no entries, and every
    // look-up hands out the shared fallback item (10 of it), from which the
    // ship is armed too; the board shows that equipment.
    w.game->cargo.clear();
    LogCapture log;
    w.draw();
    // With the hold empty, the board's look-ups fall back and log this line during the draw.
    EXPECT_TRUE(log.contains("CANNOT FIND CARGO ITEM")) << log.text();
    EXPECT_TRUE(FrameWorld::lit(w.box(800, 5, 1000, 60)));
    // Once the hold has its entries, only what it holds shows.
    w.game->cargo.create(nullptr);
    w.draw();
    EXPECT_FALSE(FrameWorld::lit(w.box(800, 5, 1000, 60)));
    w.game->cargo.findItem("Stinger rocket").quantity = 7;
    w.draw();
    // Seven rockets light their count's box at 960 to 990.
    EXPECT_TRUE(FrameWorld::lit(w.box(960, 40, 990, 54)));
}
