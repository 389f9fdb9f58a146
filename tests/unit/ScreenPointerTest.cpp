/*
 * Checks that ScreenPointer::follow moves the pointer by ten units per unit of motion and clamps
 * it to the 1000 by 750 overlay. It also checks that snapshotKey is true only for a key trigger
 * carrying F12, and that each ScreenArt loader reports its sheet's index or logs a named error.
 * The last test drops both sheets from the bitmap cache and checks that each menu screen's init
 * fails at its own first sheet and logs only that one.
 */
#include "menus/ScreenPointer.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "menus/MenuManager.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "menus/ScreenArt.h"
#include "render/BitmapManager.h"
#include "render/GLBitmapCollection.h"
#include "shell/platform/Keys.h"
#include "shell/platform/Trigger.h"
#include "support/LogCapture.h"
#include "support/MenuWorld.h"

namespace {

// Log lines expected when the icon sheet or the board sheet is missing from the bitmap cache.
const char* const NO_ICONS = "*ERROR*: Unable to load menuIcons.";
const char* const NO_BOARD = "*ERROR*: Unable to load menuBoard.";

// Deletes the cached sheet and erases its entry, so the next load of that name finds nothing and
// takes the failure path.
void dropSheet(const char* name)
{
    auto& cache = Singleton<BitmapManager>::instance()->cache;
    delete cache[name];
    cache.erase(name);
}

TEST(ScreenPointer, MotionMovesTenUnitsAndStaysOnTheOverlay)
{
    const struct
    {
        float x, y;    // before
        float fx, fy;  // the motion
        float wantX, wantY;
    } cases[] = {
        {200, 650, 1.5f, -2, 215, 630},      // inside
        {5, 300, -1, 0, 0, 300},             // beyond the left edge
        {995, 300, 1, 0, 1000, 300},         // beyond the right edge
        {500, 5, 0, -1, 500, 0},             // beyond the bottom
        {500, 745, 0, 1, 500, 750},          // beyond the top
        {10, 740, -1, 1, 0, 750},            // exactly onto two edges
        {0, 0, 0, 0, 0, 0},                  // resting on a corner
        {1000, 750, 0.5f, 0.5f, 1000, 750},  // pushing out of the far corner
        {-3, 800, 0, 0, 0, 750},             // a stray position is pulled in
    };
    // Each case moves ten units per motion unit, for example 200 + 1.5 * 10 = 215 and 650 - 2 * 10
    // = 630. Both coordinates are then clamped to 0..1000 and 0..750, even when the motion is
    // zero.
    for (const auto& c : cases) {
        Trigger t;
        t.type = TriggerMotion;
        t.fx = c.fx;
        t.fy = c.fy;
        float x = c.x;
        float y = c.y;
        ScreenPointer::follow(t, x, y);
        EXPECT_FLOAT_EQ(x, c.wantX) << c.x << "," << c.y << " by " << c.fx << "," << c.fy;
        EXPECT_FLOAT_EQ(y, c.wantY) << c.x << "," << c.y << " by " << c.fx << "," << c.fy;
    }
}

TEST(ScreenPointer, OnlyTheF12KeyIsTheSnapshotKey)
{
    const struct
    {
        TriggerType type;
        int data1;
        bool snapshot;
    } cases[] = {
        {TriggerKey, Keys::KEY_F12, true},
        {TriggerKey, Keys::KEY_ESCAPE, false},
        {TriggerMouseButton, Keys::KEY_F12, false},
        {TriggerMotion, Keys::KEY_F12, false},
    };
    // The mouse button and motion cases carry the F12 code in data1 to show that the trigger type
    // is checked as well.
    for (const auto& c : cases) {
        Trigger t;
        t.type = c.type;
        t.data1 = c.data1;
        EXPECT_EQ(ScreenPointer::snapshotKey(t), c.snapshot) << c.type << " " << c.data1;
    }
}

TEST(ScreenArt, EachSheetFoundGivesItsEntryMissingLogsAndFails)
{
    const struct
    {
        const char* sheet;
        std::function<bool(uint32_t&)> load;
        const char* logged;
    } cases[] = {
        {"bitmaps/menuIcons", ScreenArt::loadPointer, NO_ICONS},
        {"bitmaps/menuBoard", ScreenArt::loadBoard, NO_BOARD},
    };
    for (const auto& c : cases) {
        MenuWorld world("");
        // 77 is a sentinel: a failed load must leave the index as it was.
        uint32_t index = 77;
        EXPECT_TRUE(c.load(index)) << c.sheet;
        EXPECT_EQ(index, 0u) << c.sheet;  // the first entry of each test sheet

        dropSheet(c.sheet);
        index = 77;
        // The capture starts after the successful load, so only the failing call's output is
        // searched.
        LogCapture log;
        EXPECT_FALSE(c.load(index)) << c.sheet;
        EXPECT_EQ(index, 77u) << c.sheet;
        EXPECT_TRUE(log.contains(c.logged)) << c.sheet << "\n" << log.text();
    }
}

// With both sheets gone each screen stops at the first it loads.
TEST(ScreenArt, EachScreenLoadsInItsOwnOrder)
{
    const struct
    {
        const char* screen;
        std::function<bool()> init;
        const char* logged;
        const char* notLogged;
    } cases[] = {
        {"menu", [] { return Singleton<MenuManager>::instance()->init(); }, NO_ICONS, NO_BOARD},
        {"message box", [] { return Singleton<MessageBoxManager>::instance()->init(); }, NO_BOARD,
         NO_ICONS},
        {"station", [] { return Singleton<PlanetManager>::instance()->init(); }, NO_ICONS,
         NO_BOARD},
    };
    for (const auto& c : cases) {
        MenuWorld world("<?xml version=\"1.0\"?><Menu Text=\"TOP\"/>");
        dropSheet("bitmaps/menuIcons");
        dropSheet("bitmaps/menuBoard");
        LogCapture log;
        EXPECT_FALSE(c.init()) << c.screen;
        EXPECT_TRUE(log.contains(c.logged)) << c.screen << "\n" << log.text();
        // The other sheet's message must be absent, showing that init stopped at its first failure
        // instead of trying both sheets.
        EXPECT_FALSE(log.contains(c.notLogged)) << c.screen << "\n" << log.text();
    }
}

}  // namespace
