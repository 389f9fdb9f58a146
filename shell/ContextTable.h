#pragma once

#include "shell/ContextEnum.h"

// What each context does, one row per context: which screen it shows
// (the screen steps with the real-time logic after the starfield, which
// steps in every context, takes input and draws the overlay), what the
// scene draws beneath it and whether the game holds the pointer. Read by
// Game::updateOtherLogic, Game::switchContext, Video::drawScene and
// Video::drawOverlay; screenNamed (app/Screens.h) gives the screen of a
// name. A new context is a new row here; a new screen a name, a row, its
// place in STEP_ORDER, a class implementing Screen (shell/Screen.h) and its
// case in screenNamed (a missing case fails the build), with the rest that
// README.md's "How to add" lists.
namespace ContextTable {

// The full-screen managers a context may show; None: nothing steps, the
// bound actions take input and the overlay is the heads-up display's
// board, when it is visible.
enum class ScreenName
{
    None,
    Menu,        // MenuManager
    Station,     // PlanetManager
    MessageBox,  // MessageBoxManager
};

struct Row
{
    ContextEnum context;
    ScreenName screen;  // steps, takes input and draws the overlay
    bool starfield;     // the scene draws the starfield
    bool battle;        // the scene draws the ship and the particle groups
    bool title;         // the overlay draws the game's title before the screen
    bool pointerHeld;   // cursor hidden and input grabbed; switching to a
                        // context that differs here takes or frees the pointer
};

// clang-format off
inline constexpr Row rows[] = {
    // context          screen                  stars  battle title  pointer
    {ContextNone,       ScreenName::None,       true,  false, false, true},
    {ContextMenu,       ScreenName::Menu,       true,  false, true,  true},
    {ContextInGame,     ScreenName::None,       true,  true,  false, true},
    {ContextPlanet,     ScreenName::Station,    false, false, false, true},
    {ContextMessageBox, ScreenName::MessageBox, true,  false, false, true},
    {ContextPaused,     ScreenName::None,       true,  true,  false, false},
};
// clang-format on

inline constexpr int COUNT = static_cast<int>(sizeof(rows) / sizeof(rows[0]));

// The order in which one real-time step asks the screens, the context read
// anew before each, so that a screen which switches the context lets the
// new context's screen step in the same step.
inline constexpr ScreenName STEP_ORDER[] = {
    ScreenName::Menu,
    ScreenName::Station,
    ScreenName::MessageBox,
};

// The row of a context; ContextNone's for a value outside the enum.
constexpr const Row& row(ContextEnum context)
{
    const int i = static_cast<int>(context);
    return i >= 0 && i < COUNT ? rows[i] : rows[0];
}

// Every row stands at its context's value.
constexpr bool indexed()
{
    for (int i = 0; i < COUNT; i++) {
        if (static_cast<int>(rows[i].context) != i) {
            return false;
        }
    }
    return true;
}

// Every screen a row shows steps.
constexpr bool stepped()
{
    for (const Row& r : rows) {
        bool found = r.screen == ScreenName::None;
        for (ScreenName s : STEP_ORDER) {
            found = found || s == r.screen;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}
static_assert(indexed(), "ContextTable rows must stand at their context's value");
static_assert(COUNT == ContextCount,
              "ContextTable needs a row for every context before ContextCount");
static_assert(stepped(), "ContextTable::STEP_ORDER needs every screen a row shows");

}  // namespace ContextTable
