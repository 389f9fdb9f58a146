#pragma once

#include "shell/ContextEnum.h"

// What each context does, one row per context: which screen's manager the
// real-time logic steps (Game::updateOtherLogic, after the starfield, which
// steps in every context), which screen takes input (Game::switchContext),
// what the frame draws (Video::drawScene, Video::drawOverlay) and whether
// the game holds the pointer. A new context is a new row here.
namespace ContextTable {

// The full-screen managers a context may hand its logic and input to;
// None: nothing steps, and the bound actions take input.
enum class Screen
{
    None,
    Menu,        // MenuManager
    Station,     // PlanetManager
    MessageBox,  // MessageBoxManager
};

// What the overlay draws after the battle's texts.
enum class Overlay
{
    Board,         // the heads-up display's board, when it is visible
    TitleAndMenu,  // the game's title, then the menu
    Station,
    MessageBox,
};

struct Row
{
    ContextEnum context;
    Screen updates;  // stepped by the real-time logic
    Screen input;    // the input's interceptor
    bool starfield;  // the scene draws the starfield
    bool battle;     // the scene draws the ship and the particle groups
    Overlay overlay;
    bool pointerHeld;  // cursor hidden and input grabbed; switching to a
                       // context that differs here takes or frees the pointer
};

// clang-format off
inline constexpr Row rows[] = {
    // context          updates             input               stars  battle overlay                 pointer
    {ContextNone,       Screen::None,       Screen::None,       true,  false, Overlay::Board,        true},
    {ContextMenu,       Screen::Menu,       Screen::Menu,       true,  false, Overlay::TitleAndMenu, true},
    {ContextInGame,     Screen::None,       Screen::None,       true,  true,  Overlay::Board,        true},
    {ContextPlanet,     Screen::Station,    Screen::Station,    false, false, Overlay::Station,      true},
    {ContextMessageBox, Screen::MessageBox, Screen::MessageBox, true,  false, Overlay::MessageBox,   true},
    {ContextPaused,     Screen::None,       Screen::None,       true,  true,  Overlay::Board,        false},
};
// clang-format on

inline constexpr int COUNT = static_cast<int>(sizeof(rows) / sizeof(rows[0]));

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
static_assert(indexed(), "ContextTable rows must stand at their context's value");
static_assert(COUNT == ContextPaused + 1, "ContextTable needs a row for every context");

}  // namespace ContextTable
