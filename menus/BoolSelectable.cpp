/*
 * Shows a boolean keyword as a label with a check mark and flips it on a click. The constructor
 * widens the position box rightward over the icon and uses it as the hit box. draw reads the
 * keyword from Config each frame, so the mark shows whatever value is stored.
 */
#include "menus/BoolSelectable.h"

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/Value.h"
#include "render/GLBitmapCollection.h"
#include "shell/platform/Trigger.h"

BoolSelectable::BoolSelectable(const BoundingBox& box, const std::string& text,
                               const std::string& info, const std::string& variable_)
    : TextOnlySelectable(box, text, info, false, 0.7f, 1.0f, 1.0f, 1.0f), variable(variable_)
{
    checkIndex = iconIndex("Checkmark");
    uncheckIndex = iconIndex("CheckmarkOff");
    checkX = posBox.max.x + 10.0f;
    // The mark is drawn at half scale, so the box grows by half the icon's width.
    posBox.max.x = checkX + iconWidth(checkIndex) / 2.0f;
    hitBox = posBox;
}

void BoolSelectable::input(const Trigger& t, const bool& isDown)
{
    if (!isDown) {
        return;
    }
    if (t.type == TriggerMotion) {
        activate();
    } else if (t.type == TriggerMouseButton) {
        // b starts false, so a click stores true if getBoolean leaves it unset.
        bool b = false;
        Config* config = Singleton<Config>::instance();
        config->getBoolean(variable, b);
        config->updateKeyword(variable, new Value(!b));
    }
}

void BoolSelectable::draw()
{
    TextOnlySelectable::draw();
    bool b = false;
    Singleton<Config>::instance()->getBoolean(variable, b);
    drawIcon(icons, b ? checkIndex : uncheckIndex, checkX, posBox.min.y + 2.0f, 0.5f, 0.5f);
}
