// Feeds a menu description to the menu manager with the shipped fonts and
// icons: the top level is built, and every submenu is opened, stepped,
// walked with the cursor keys and the pointer and left again, down to a
// few levels deep. Items are built from every element but no action runs.
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "app/ActionCallbacks.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "menus/MenuManager.h"
#include "menus/MenuSelectable.h"
#include "menus/Selectable.h"
#include "render/DataOnly.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/platform/Input.h"
#include "shell/platform/Trigger.h"

static std::string shippedData()
{
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../game/data";
}

static void motion(MenuManager* menu, float dx, float dy)
{
    Trigger t;
    t.type = TriggerMotion;
    t.fx = dx;
    t.fy = dy;
    menu->input(t, true);
}

static void walk(MenuManager* menu, int depth)
{
    for (int i = 0; i < 3; i++) {
        menu->update();
        menu->Down();
    }
    menu->Up();
    // The pointer over the board, a row at a time: items highlight.
    for (float y = 0.0f; y <= 75.0f; y += 15.0f) {
        motion(menu, -100.0f, -100.0f);
        motion(menu, 50.0f, y);
    }
    if (depth == 0) {
        return;
    }
    // Each submenu of this level in turn; the level is rebuilt after each.
    for (size_t i = 0; i < menu->items.size(); i++) {
        MenuSelectable* sub = dynamic_cast<MenuSelectable*>(menu->items[i]);
        if (sub == nullptr) {
            continue;
        }
        menu->makeMenu(sub->node);
        walk(menu, depth - 1);
        if (!menu->exitMenu(false)) {
            abort();  // a submenu that is the top level
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInScratch inScratch;
    static bool ready = false;
    if (!ready) {
        fuzzSetUp("menu");
        if (mkdir("system", 0700) != 0) {
            abort();
        }
        DataOnly::enabled = true;
        Singleton<ResourceManager>::instance()->addResourceDirectory(shippedData());
        useGameActions();
        Singleton<Input>::instance()->preinit();
        Singleton<Game>::instance();
        ready = true;
    }
    // A loose file takes the place of the shipped description.
    fuzzWriteFile("system/Menu.xml", data, size);

    MenuManager* menu = Singleton<MenuManager>::instance();
    if (menu->init()) {
        walk(menu, 3);
    }
    Singleton<MenuManager>::destroy();
    if (Selectable::_active != nullptr) {
        abort();  // a highlighted item outlived its menu
    }
    GameState::isAlive = true;
    return 0;
}
