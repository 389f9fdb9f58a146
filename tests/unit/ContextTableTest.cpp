#include "shell/ContextTable.h"

#include <gtest/gtest.h>

namespace {

using ContextTable::Overlay;
using ContextTable::Screen;

// What each context did when the four places asked it themselves: the
// menu, station and message box update and take input; the starfield draws
// except at the station, the battle in the battle and the pause; the
// overlay shows the screen of the context, or else the board; only the
// pause lets the pointer go.
TEST(ContextTable, EveryContextHasTheRowOfWhatItDid)
{
    struct Case { ContextEnum context; Screen screen; bool starfield; bool battle; Overlay overlay; bool held; };
    const Case cases[] = {
        {ContextNone, Screen::None, true, false, Overlay::Board, true},
        {ContextMenu, Screen::Menu, true, false, Overlay::TitleAndMenu, true},
        {ContextInGame, Screen::None, true, true, Overlay::Board, true},
        {ContextPlanet, Screen::Station, false, false, Overlay::Station, true},
        {ContextMessageBox, Screen::MessageBox, true, false, Overlay::MessageBox, true},
        {ContextPaused, Screen::None, true, true, Overlay::Board, false},
    };
    ASSERT_EQ(ContextTable::COUNT, static_cast<int>(sizeof(cases) / sizeof(cases[0])));
    for (const Case& c : cases) {
        const ContextTable::Row& row = ContextTable::row(c.context);
        SCOPED_TRACE(c.context);
        EXPECT_EQ(row.context, c.context);
        EXPECT_EQ(row.updates, c.screen);
        EXPECT_EQ(row.input, c.screen);
        EXPECT_EQ(row.starfield, c.starfield);
        EXPECT_EQ(row.battle, c.battle);
        EXPECT_EQ(row.overlay, c.overlay);
        EXPECT_EQ(row.pointerHeld, c.held);
    }
    // A value outside the enum reads as before the first context.
    EXPECT_EQ(ContextTable::row(static_cast<ContextEnum>(6)).context, ContextNone);
    EXPECT_EQ(ContextTable::row(static_cast<ContextEnum>(-1)).context, ContextNone);
}

}  // namespace
