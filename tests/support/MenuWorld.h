#pragma once

#include <string>

#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

class MenuManager;
struct Trigger;

// The main menu without a window, for the tests of menus and their items:
// a fresh working directory holding the test's own "system/Menu.xml", the
// menu fonts and icon sheets made from data lines (glyphs 10 wide and 20
// high, no texture), sound on SDL's dummy driver with no samples (so every
// played sample logs its miss), the game object and the input with its
// named actions. Everything is gone afterwards.
class MenuWorld
{
public:
    // menuXml: the description to write; empty writes none.
    explicit MenuWorld(const std::string& menuXml);
    ~MenuWorld();

    MenuWorld(const MenuWorld&) = delete;
    MenuWorld& operator=(const MenuWorld&) = delete;

    // The menu manager after its init (which must succeed).
    MenuManager* menu();

    // Triggers as the input layer delivers them to the menu.
    static void key(int code, bool isDown = true);
    static void button(int number = 1, bool isDown = true);
    static void motion(float dx, float dy);
    // Moves the menu's pointer to (x, y) with one motion trigger.
    static void pointTo(float x, float y);

    // How often the sample "sounds/NAME" was played since the log's start.
    static int played(const LogCapture& log, const std::string& name);

    ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
    TempDir dir;
};
