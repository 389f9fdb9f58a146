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
    // A value outside the enum reads as the none row itself, not a row
    // past the table's end; the first value past it is checked at compile
    // time too.
    static_assert(&ContextTable::row(static_cast<ContextEnum>(ContextTable::COUNT)) ==
                      &ContextTable::rows[0],
                  "one past the end reads the none row");
    for (int value : {ContextTable::COUNT, ContextTable::COUNT + 1, -1}) {
        EXPECT_EQ(&ContextTable::row(static_cast<ContextEnum>(value)), &ContextTable::rows[0])
            << value;
    }
}

}  // namespace
