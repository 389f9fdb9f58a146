#include "app/Screens.h"

#include "foundation/Singleton.h"
#include "menus/MenuManager.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "shell/Screen.h"

// A ScreenName without its case here fails every build, not only one with
// warnings as errors: the switch has no default, so the compiler names the
// missing case.
#pragma GCC diagnostic error "-Wswitch"

Screen* screenNamed(ContextTable::ScreenName name)
{
    switch (name) {
    case ContextTable::ScreenName::Menu:
        return Singleton<MenuManager>::instance();
    case ContextTable::ScreenName::Station:
        return Singleton<PlanetManager>::instance();
    case ContextTable::ScreenName::MessageBox:
        return Singleton<MessageBoxManager>::instance();
    case ContextTable::ScreenName::None:
        break;
    }
    return nullptr;
}
