/*
 * Shows a menu level's exit icon and turns a click on it into MenuManager::exitMenu(true). The
 * icon sheet and both icon indices are looked up once, in the constructor. A missing sheet or name
 * is only logged, and the NOT_FOUND index is still passed to drawIcon. Hovering takes the
 * highlight, with a beep only when takeHighlight returns true.
 */
#include "menus/EscapeSelectable.h"

#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "menus/MenuManager.h"
#include "render/BitmapManager.h"
#include "shell/platform/Audio.h"
#include "shell/platform/Trigger.h"

// The index of a named icon, logging when the sheet has none of that name.
static uint32_t iconIndex(GLBitmapCollection* icons, const char* name)
{
    // A null sheet gives NOT_FOUND without any lookup, so a failed load logs an error for both
    // names.
    uint32_t index = icons != nullptr ? icons->getIndex(name) : GLBitmapCollection::NOT_FOUND;
    if (index == GLBitmapCollection::NOT_FOUND) {
        Trace::Log(LOG_ERROR) << name << " button not found" << std::endl;
    }
    return index;
}

EscapeSelectable::EscapeSelectable(const BoundingBox& box, float scale_)
    : Selectable(box, "Escape"), scale(scale_), icons(nullptr)
{
    icons = Singleton<BitmapManager>::instance()->getResource("bitmaps/menuIcons");
    if (icons == nullptr) {
        Trace::Log(LOG_ERROR) << "Unable to load menuIcons." << std::endl;
    }
    exitOnIndex = iconIndex(icons, "ExitOn");
    exitOffIndex = iconIndex(icons, "ExitOff");
}

void EscapeSelectable::input(const Trigger& t, const bool& isDown)
{
    if (!isDown) {
        return;
    }
    if (t.type == TriggerMouseButton) {
        Singleton<MenuManager>::instance()->exitMenu(true);
    } else if (t.type == TriggerMotion) {
        activate();
    }
}

void EscapeSelectable::activate()
{
    if (takeHighlight()) {
        Singleton<Audio>::instance()->playSample("sounds/beep.wav");
    }
}

void EscapeSelectable::draw()
{
    Selectable::draw();
    // The lit icon is drawn only while this item holds the active highlight.
    drawIcon(icons, _active == this ? exitOnIndex : exitOffIndex, posBox.min.x, posBox.min.y, scale,
             scale);
}
