/*
 * Extends the menu world with the station and message-box managers. The constructor turns on
 * data-only mode, writes seven 2 by 2 planet images and initialises both managers; the destructor
 * resets the whole process before it restores the earlier mode. Input helpers build triggers and
 * hand them to whatever interceptor Input holds at that moment. Pointer helpers move a manager's
 * mouse with a motion trigger, then set it exactly when the target lies on screen.
 */
#include "support/StationWorld.h"

#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "menus/ActionSelectable.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "render/DataOnly.h"
#include "shell/Game.h"
#include "shell/ProcessState.h"
#include "shell/platform/Input.h"
#include "shell/platform/Trigger.h"
#include "support/PngFile.h"

StationWorld::StationWorld() : MenuWorld(""), oldDataOnly(DataOnly::enabled)
{
    DataOnly::enabled = true;
    TestImage image;
    image.width = 2;
    image.height = 2;
    // Sixteen bytes make four pixels with every channel at 200, alpha included.
    image.rgba.assign(16, 200);
    for (int i = 0; i < 7; i++) {
        dir.write("bitmaps/planet" + std::to_string(i) + ".png", encodePng(image, PngKind::RGBA));
    }
    EXPECT_TRUE(station()->init());
    EXPECT_TRUE(box()->init());
}

StationWorld::~StationWorld()
{
    ProcessState::reset();  // in data-only mode still, as the textures were made
    DataOnly::enabled = oldDataOnly;
}

PlanetManager* StationWorld::station()
{
    return Singleton<PlanetManager>::instance();
}

MessageBoxManager* StationWorld::box()
{
    return Singleton<MessageBoxManager>::instance();
}

void StationWorld::newCampaign()
{
    Singleton<Game>::instance()->startNewCampaign();
}

static void send(const Trigger& t, bool isDown = true)
{
    InterceptorI* to = Singleton<Input>::instance()->interceptor;
    // A failed ASSERT in this void helper returns from it, so the test fails and nothing is
    // delivered.
    ASSERT_NE(to, nullptr);
    to->input(t, isDown);
}

void StationWorld::key(int symbol, int modifiers)
{
    Trigger t;
    t.type = TriggerKey;
    t.data1 = symbol;
    t.data2 = modifiers;
    send(t);
    // Each key and each click is sent as a press followed by a release.
    send(t, false);
}

void StationWorld::click()
{
    Trigger t;
    t.type = TriggerMouseButton;
    t.data1 = 1;
    send(t);
    send(t, false);
}

static void moveBy(InterceptorI* to, float dx, float dy)
{
    Trigger t;
    t.type = TriggerMotion;
    // The deltas are sent in tenths: a move from x 100 to x 400 sends fx 30.
    t.fx = dx / 10.0f;
    t.fy = dy / 10.0f;
    to->input(t, true);
}

// Motion by tenths is not exact in floats: a point on the screen is taken
// exactly, one beyond it is left to the clamp.
static void landOn(float& mouseX, float& mouseY, float x, float y)
{
    // The screen counted here spans 0 to 1000 across and 0 to 750 down, edges included.
    if (x >= 0 && x <= 1000 && y >= 0 && y <= 750) {
        mouseX = x;
        mouseY = y;
    }
}

void StationWorld::stationPoint(float x, float y)
{
    PlanetManager* s = station();
    moveBy(s, x - s->mouseX, y - s->mouseY);
    landOn(s->mouseX, s->mouseY, x, y);
}

void StationWorld::boxPoint(float x, float y)
{
    MessageBoxManager* b = box();
    moveBy(b, x - b->mouseX, y - b->mouseY);
    landOn(b->mouseX, b->mouseY, x, y);
}

std::vector<std::string> StationWorld::boxButtons()
{
    std::vector<std::string> out;
    for (Selectable* item : box()->buttons.items) {
        ActionSelectable* button = dynamic_cast<ActionSelectable*>(item);
        // Any item that is not an ActionSelectable shows as "?", so the list keeps one entry per
        // button.
        out.push_back(button ? button->text + "/" + button->action : "?");
    }
    return out;
}
