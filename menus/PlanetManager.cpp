// PlanetManager's core: the buttons, the frame with its tabs, input and
// the choice of screen; each screen is a Station*.cpp file.

#include "menus/PlanetManager.h"

#include <GL/gl.h>

#include <cstdio>

#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "menus/ActionSelectable.h"
#include "menus/Gauge.h"
#include "menus/ScreenArt.h"
#include "menus/ScreenPointer.h"
#include "menus/SelectableFactory.h"
#include "menus/StationScreen.h"
#include "render/FontManager.h"
#include "render/GLBitmapCollection.h"
#include "render/GLBitmapFont.h"
#include "render/GLTexture.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/platform/Keys.h"
#include "shell/platform/Trigger.h"

using namespace StationScreen;

// Row order is the slot order from left to right, and the first three rows match ScreenType's
// values, so BUTTONS[screen] is the active tab. The widths sum to 930, so the row spans 20 to 950,
// inside the frame's right side at 990.
const PlanetManager::ButtonRow PlanetManager::BUTTONS[5] = {
    {"Galactic Map", "ShowMap", "Display map and navigate planets", 240.0f},
    {"Cargo & Trade", "ShowCargo", "Buy and sell goods and equipment", 290.0f},
    {"Quest", "ShowQuests", "Places to see and things to do", 140.0f},
    {"Launch", "NewGame", "Exit spacestation and go into planet's orbit", 150.0f},
    {"Quit", "MainMenu", "Go back to main menu", 110.0f},
};

// Tab row: slots side by side from here; buttons centred on this line.
static const float SLOTS_LEFT = 20.0f;
static const float BUTTON_Y = 685.0f;

// Starts on the map screen with no target; pointerIcon holds NOT_FOUND until init loads the sprite
// entry.
PlanetManager::PlanetManager()
    : pointerIcon(GLBitmapCollection::NOT_FOUND),
      mouseX(200.0f),
      mouseY(650.0f),
      tick(0.0f),
      prevTick(0.0f),
      hyperspaceTarget(nullptr),
      screen(MapScreen)
{
}

// The global highlight is dropped before the buttons are cleared, so _active is not left naming
// one of them. The planet textures are freed here; the hyperspace target is not.
PlanetManager::~PlanetManager()
{
    if (Selectable::_active != nullptr) {
        Selectable::_active->deactivate();
        Selectable::_active = nullptr;
    }
    Trace::Log(LOG_INFO) << "DELETING SELECTABLES" << std::endl;
    buttons.clear();
    SelectableFactory::cleanup();
    Trace::Log(LOG_INFO) << "Deleting planet textures..." << std::endl;
    for (GLTexture* texture : planetTextures) {
        delete texture;
    }
    planetTextures.clear();
    events.clear();
}

// Sums the widths of the slots before i, and past the fifth slot the sum stops growing. Example:
// slotStart(2) = 20 + 240 + 290 = 550, the Quest slot's left edge.
float PlanetManager::slotStart(size_t i)
{
    float x = SLOTS_LEFT;
    for (size_t k = 0; k < i && k < 5; k++) {
        x += BUTTONS[k].width;
    }
    return x;
}

// Stops at the first failure. Textures loaded until then stay in planetTextures for the destructor
// to free, and no buttons are made.
bool PlanetManager::init()
{
    Trace::Log(LOG_INFO) << "PlanetManager::init()" << std::endl;
    if (!ScreenArt::loadPointer(pointerIcon)) {
        return false;
    }

    ResourceManager* resources = Singleton<ResourceManager>::instance();
    for (int i = 0; i < Planet::TEXTURE_COUNT; i++) {
        char name[32];
        snprintf(name, sizeof(name), "bitmaps/planet%d.png", i);
        GLTexture* texture = resources->getTexture(name);
        if (texture == nullptr) {
            return false;
        }
        planetTextures.push_back(texture);
    }

    for (size_t i = 0; i < 5; i++) {
        const ButtonRow& row = BUTTONS[i];
        // Each button is centred in its slot: the first at 20 + 240 / 2 = 140, the second at 260 +
        // 290 / 2 = 405.
        float centre = slotStart(i) + row.width / 2.0f;
        BoundingBox box{Point2D{centre, BUTTON_Y}, Point2D{0.0f, 0.0f}};
        Selectable* button = new ActionSelectable(box, row.action, row.text, row.info, 1.4f);
        button->infoX = 20.0f;
        button->infoY = 17.0f;
        buttons.add(button);
    }
    return true;
}

void PlanetManager::update()
{
    // prevTick is saved before the advance, so animation() can blend the last two steps.
    prevTick = tick;
    tick += 1.0f;
    buttons.update();
}

// Deactivating first keeps a highlight from the old screen from carrying over to the new one.
void PlanetManager::setActiveScreen(ScreenType s)
{
    if (Selectable::_active != nullptr) {
        Selectable::_active->deactivate();
        Selectable::_active = nullptr;
    }
    screen = s;
}

void PlanetManager::reload()
{
    for (GLTexture* texture : planetTextures) {
        texture->reload();
    }
}

// Only presses reach the screen's handlers, and both presses and releases then go to the buttons.
// Escape is the exception: it switches context and returns before the buttons see it. A motion
// moves the pointer here first, so the buttons test the new position.
void PlanetManager::input(const Trigger& t, const bool& isDown)
{
    if (isDown) {
        switch (t.type) {
        case TriggerMouseButton:
            switch (screen) {
            case MapScreen:
                planetClick();
                break;
            case CargoScreen:
                tradeClick();
                break;
            case QuestScreen:
                saveClick();
                break;
            }
            break;
        case TriggerKey:
            if (t.data1 == Keys::KEY_ESCAPE) {
                game()->previousContext();
                return;
            }
            ScreenPointer::snapshot(t);
            break;
        case TriggerMotion:
            ScreenPointer::follow(t, mouseX, mouseY);
            break;
        default:
            break;
        }
    }
    buttons.input(t, isDown, mouseX, mouseY);
}

// Interpolates between the last two ticks by the frame's fraction: prevTick 10, tick 11 and a
// fraction of 0.25 give 10.25.
float PlanetManager::animation() const
{
    return prevTick + (tick - prevTick) * GameState::frameFractionOther;
}

GLBitmapFont* PlanetManager::font() const
{
    return Singleton<FontManager>::instance()->getResource("bitmaps/menuWhite");
}

void PlanetManager::draw()
{
    // The frame, open at the active screen's tab.
    setMinLineSize(2.0f);
    glColor4f(0.2f, 0.8f, 0.0f, 1.0f);
    // The frame runs down the left, along the bottom and up the right, then along the top to the
    // active tab, around it and back, leaving the tab open into the frame. With cargo active, the
    // tab spans 260 to 550.
    const size_t active = static_cast<size_t>(screen);
    const float x0 = slotStart(active);
    const float w = BUTTONS[active].width;
    glBegin(GL_LINE_STRIP);
    glVertex2f(10.0f, 680.0f);
    glVertex2f(10.0f, 10.0f);
    glVertex2f(990.0f, 10.0f);
    glVertex2f(990.0f, 680.0f);
    glVertex2f(x0 + w, 680.0f);
    glVertex2f(x0 + w, 740.0f);
    glVertex2f(x0, 740.0f);
    glVertex2f(x0, 680.0f);
    glVertex2f(10.0f, 680.0f);
    glEnd();
    // Inactive tabs get no bottom line. Tabs left of the active one draw their left side and top,
    // stopping 5 short of the right edge; tabs right of it draw their top from 5 in, then their
    // right side down to 685.
    for (size_t i = 0; i < 5; i++) {
        if (i == active) {
            continue;
        }
        const float sx = slotStart(i);
        const float sw = BUTTONS[i].width;
        glBegin(GL_LINE_STRIP);
        if (i < active) {
            glVertex2f(sx, 685.0f);
            glVertex2f(sx, 740.0f);
            glVertex2f(sx + sw - 5.0f, 740.0f);
        } else {
            glVertex2f(sx + 5.0f, 740.0f);
            glVertex2f(sx + sw, 740.0f);
            glVertex2f(sx + sw, 685.0f);
        }
        glEnd();
    }
    line(20.0f, 50.0f, 980.0f, 50.0f);

    buttons.draw();

    switch (screen) {
    case MapScreen:
        drawMap();
        break;
    case CargoScreen:
        drawCargo();
        break;
    case QuestScreen:
        drawQuests();
        break;
    }

    // Inside the map frame the map draws its own cursor.
    if (!(screen == MapScreen && insideMapFrame())) {
        ScreenPointer::draw(pointerIcon, mouseX, mouseY);
    }
}
