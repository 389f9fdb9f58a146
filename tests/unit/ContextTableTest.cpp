#include "shell/ContextTable.h"

#include <gtest/gtest.h>

namespace {

using ContextTable::ScreenName;

// What each context did when the four places asked it themselves: the
// menu, station and message box update, take input and draw the overlay,
// the menu under the game's title; the starfield draws except at the
// station, the battle in the battle and the pause; without a screen the
// overlay is the board; only the pause lets the pointer go.
TEST(ContextTable, EveryContextHasTheRowOfWhatItDid)
{
    struct Case
    {
        ContextEnum context;
        ScreenName screen;
        bool starfield;
        bool battle;
        bool title;
        bool held;
    };
    const Case cases[] = {
        {ContextNone, ScreenName::None, true, false, false, true},
        {ContextMenu, ScreenName::Menu, true, false, true, true},
        {ContextInGame, ScreenName::None, true, true, false, true},
        {ContextPlanet, ScreenName::Station, false, false, false, true},
        {ContextMessageBox, ScreenName::MessageBox, true, false, false, true},
        {ContextPaused, ScreenName::None, true, true, false, false},
    };
    ASSERT_EQ(ContextTable::COUNT, static_cast<int>(sizeof(cases) / sizeof(cases[0])));
    for (const Case& c : cases) {
        const ContextTable::Row& row = ContextTable::row(c.context);
        SCOPED_TRACE(c.context);
        EXPECT_EQ(row.context, c.context);
        EXPECT_EQ(row.screen, c.screen);
        EXPECT_EQ(row.starfield, c.starfield);
        EXPECT_EQ(row.battle, c.battle);
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.pointerHeld, c.held);
    }
    // A value outside the enum reads as before the first context.
    EXPECT_EQ(ContextTable::row(static_cast<ContextEnum>(6)).context, ContextNone);
    EXPECT_EQ(ContextTable::row(static_cast<ContextEnum>(-1)).context, ContextNone);
}

}  // namespace
