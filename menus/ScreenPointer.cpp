/*
 * Moves, snapshots and draws a pointer whose position each caller stores in its own fields;
 * nothing here keeps state.
 */
#include "menus/ScreenPointer.h"

#include <algorithm>

#include "foundation/Singleton.h"
#include "menus/ScreenArt.h"
#include "menus/Selectable.h"
#include "shell/Video.h"
#include "shell/platform/Keys.h"
#include "shell/platform/Trigger.h"

void ScreenPointer::follow(const Trigger& t, float& x, float& y)
{
    // Each axis is clamped on its own: from x 995, a motion of fx 1 gives 1005, which is kept at
    // 1000.
    x = std::min(std::max(x + t.fx * SPEED, 0.0f), RIGHT);
    y = std::min(std::max(y + t.fy * SPEED, 0.0f), TOP);
}

bool ScreenPointer::snapshotKey(const Trigger& t)
{
    return t.type == TriggerKey && t.data1 == Keys::KEY_F12;
}

bool ScreenPointer::snapshot(const Trigger& t)
{
    if (!snapshotKey(t)) {
        return false;
    }
    Singleton<Video>::instance()->takeSnapshot();
    return true;
}

void ScreenPointer::draw(uint32_t index, float x, float y)
{
    Selectable::drawIcon(ScreenArt::icons(), index, x, y, 0.5f, 0.5f);
}
