/*
 * Lets the player rebind one action's key from the menu. A click calls select, which makes the
 * item the menu manager's waitingKey; the manager then hands it only key presses. keypress turns
 * the key into its name, unbinds the action and passes Input a "bind" line, then stopWaiting
 * clears both the manager's pointer and the item's flag. draw shows the label at a fixed 0.7 and,
 * anchored at keyBox.min, the key name or "PRESS KEY" at the item's grown size.
 */
#include "menus/KeySelectable.h"

#include <SDL_keysym.h>

#include "foundation/Singleton.h"
#include "menus/MenuManager.h"
#include "shell/platform/Input.h"
#include "shell/platform/Keys.h"
#include "shell/platform/Trigger.h"

KeySelectable::KeySelectable(const BoundingBox& box, const BoundingBox& keyBox_,
                             const std::string& text, const std::string& info,
                             const std::string& bindingName_)
    : TextSelectable(box, text, info, 1.3f),
      keyBox(keyBox_),
      bindingName(bindingName_),
      waiting(false)
{
    // The label starts at the given x; the hit box reaches over the key name.
    posBox.min.x = box.min.x;
    // Clicks and motion count across 330 units from the label's left edge, so the area to the
    // label's right also reacts.
    hitBox =
        BoundingBox{Point2D{box.min.x, posBox.min.y}, Point2D{box.min.x + 330.0f, posBox.max.y}};
}

void KeySelectable::input(const Trigger& t, const bool& isDown)
{
    if (!isDown) {
        return;
    }
    if (t.type == TriggerKey) {
        keypress(t.data1);
    } else if (t.type == TriggerMouseButton) {
        select();
    } else if (t.type == TriggerMotion) {
        activate();
    }
}

void KeySelectable::select()
{
    MenuManager* menu = Singleton<MenuManager>::instance();
    // While another item waits, a click does nothing, so at most one item holds waitingKey.
    if (menu->waitingKey != nullptr) {
        return;
    }
    menu->waitingKey = this;
    waiting = true;
}

void KeySelectable::keypress(int key)
{
    if (!waiting) {
        return;
    }
    if (key == Keys::KEY_ESCAPE) {
        stopWaiting();
        return;
    }
    Input* in = Singleton<Input>::instance();
    std::string name = in->keys.getKeyAsString(static_cast<SDLKey>(key));
    // An unnamed key leaves the item waiting for another.
    if (name.empty()) {
        return;
    }
    in->unbindKeys(bindingName);
    in->handleLine("bind " + bindingName + " " + name);
    stopWaiting();
}

void KeySelectable::stopWaiting()
{
    Singleton<MenuManager>::instance()->waitingKey = nullptr;
    waiting = false;
}

void KeySelectable::update()
{
    grow();
}

void KeySelectable::draw()
{
    // The label is a plain white one at 0.7; the swelling is the key name's.
    red = green = blue = 1.0f;
    float swelling = size;
    // size holds the swelling from grow; it is lowered for the label only and restored, so
    // drawnSize below still sees it.
    size = 0.7f;
    TextOnlySelectable::draw();
    size = swelling;

    std::string key =
        waiting ? "PRESS KEY" : Singleton<Input>::instance()->getKeyForAction(bindingName);
    float s = drawnSize();
    float hw = textWidth(key, s - 1.0f) * 0.5f;
    float hh = textHeight(s - 1.0f) * 0.5f;
    drawShadowed(shadowFont, key, keyBox.min.x - hw, keyBox.min.y - hh - 6.0f, s, 5.0f * s, 1.0f,
                 0.852f, 0.0f, 0.8f);
}
