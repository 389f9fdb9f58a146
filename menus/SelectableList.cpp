/*
 * Holds a screen's buttons and walks them to update, draw and route input. The walking counter and
 * the retired vector let a button's input clear the very list that holds it. During a walk, clear
 * moves the items into retired instead of deleting them. input stops at the first change, and the
 * outermost walk empties retired when it ends.
 */
#include "menus/SelectableList.h"

#include "foundation/Trace.h"
#include "menus/Selectable.h"
#include "shell/platform/Trigger.h"

SelectableList::SelectableList() = default;

SelectableList::~SelectableList()
{
    for (Selectable* item : items) {
        delete item;
    }
}

void SelectableList::add(Selectable* item)
{
    items.push_back(item);
    changes++;
}

void SelectableList::clear()
{
    // _active is dropped before any deletion, so it is not left pointing at a button deleted here.
    if (Selectable::_active != nullptr) {
        Selectable::_active->deactivate();
        Selectable::_active = nullptr;
    }
    for (Selectable* item : items) {
        if (walking > 0) {
            retired.emplace_back(item);  // may be the caller
        } else {
            delete item;
        }
    }
    items.clear();
    changes++;
}

void SelectableList::update()
{
    for (Selectable* item : items) {
        if (item != nullptr) {
            item->update();
        }
    }
}

void SelectableList::draw()
{
    for (Selectable* item : items) {
        if (item != nullptr) {
            item->draw();
        }
    }
}

void SelectableList::input(const Trigger& t, bool isDown, float x, float y)
{
    Trigger copy = t;
    copy.fx = x;
    copy.fy = y;
    const uint32_t start = changes;
    walking++;
    for (auto it = items.begin(); it != items.end(); ++it) {
        Selectable* item = *it;
        if (item == nullptr) {
            Trace::Log(LOG_ERROR) << "Selectable is 0 !!!" << std::endl;
            continue;
        }
        if (item->hitBox.contains(x, y)) {
            item->input(copy, isDown);
            if (changes != start) {
                // After a clear the list nodes are gone, the one it points at included; an add
                // also counts as a change, so any change ends the walk.
                break;  // the list (and so it) may be gone
            }
        }
    }
    walking--;
    // When input is re-entered from a button, the retired buttons are kept until the outermost
    // walk ends.
    if (walking == 0) {
        retired.clear();
    }
}
