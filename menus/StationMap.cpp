// PlanetManager's galactic map screen: the map, the pointed planet and its
// hint, the cursors, and the hyperspace target a click chooses.

#include "menus/PlanetManager.h"

#include <GL/gl.h>

#include <cstdio>

#include "menus/Selectable.h"
#include "menus/StationScreen.h"
#include "render/GLBitmapFont.h"
#include "shell/Game.h"

using namespace StationScreen;

// Galaxy point (0, 0) on the map screen.
static const float MAP_X = 215.0f;
static const float MAP_Y = 65.0f;
// The longest jump fuel can be bought for.
static const float MAX_FUEL_RANGE = 40.0f;

void PlanetManager::setHyperspaceTarget(Planet* planet)
{
    hyperspaceTarget = planet;
    // Any jump under way is cancelled whenever this is called, even for the same planet or for
    // null.
    game()->cancelJump();
}

bool PlanetManager::insideMapFrame() const
{
    return mouseX >= FRAME_LEFT && mouseX <= FRAME_RIGHT && mouseY >= FRAME_BOTTOM &&
           mouseY <= FRAME_TOP;
}

const char* PlanetManager::mapHint(float d, float fuel, bool isTarget)
{
    // Example: with 10 units of Fuel, a planet 8 away gets the click or jump hint, one 25 away the
    // buy-more-Fuel hint, and one 50 away plain out of range.
    if (d <= fuel) {
        return isTarget ? "Hyperspace jump will take you there."
                        : "Click to set as hyperspace target.";
    }
    if (d <= MAX_FUEL_RANGE) {
        return "Planet is out of range, you should buy more Fuel.";
    }
    return "Planet is out of range.";
}

Planet* PlanetManager::pointedPlanet() const
{
    if (!insideMapFrame()) {
        return nullptr;
    }
    // Map positions are galaxy positions shifted by (MAP_X, MAP_Y), so the pointer is shifted back
    // before asking for the nearest planet.
    return game()->map.getNearest(mouseX - MAP_X, mouseY - MAP_Y);
}

void PlanetManager::drawMap()
{
    Game* g = game();
    frameLoop(0.0f, 0.7f, 0.0f);

    // The target panel and its marker are drawn on every frame, even while the pointer is outside
    // the map.
    drawPlanet(10.0f, 590.0f, hyperspaceTarget, "HYPERSPACE TARGET");
    if (hyperspaceTarget != nullptr) {
        drawCursor(hyperspaceTarget->x + MAP_X, hyperspaceTarget->y + MAP_Y, true);
    }
    g->map.draw(MAP_X, MAP_Y);

    // Outside the frame there is no selection panel, no hint line and no pointer cursor.
    if (!insideMapFrame()) {
        return;
    }
    Planet* nearest = pointedPlanet();
    float cx = mouseX;
    float cy = mouseY;
    if (nearest != nullptr) {
        // With a planet near, the cursor snaps to it, one unit left and up, instead of following
        // the pointer.
        cx = nearest->x + MAP_X - 1.0f;
        cy = nearest->y + MAP_Y + 1.0f;
        drawPlanet(10.0f, 270.0f, nearest, "CURRENT SELECTION");
    }
    GLBitmapFont* f = font();
    Planet* here = g->currentPlanet;
    if (here != nullptr && nearest != nullptr && f != nullptr) {
        // Any highlighted menu item is let go while the hint line is shown.
        if (Selectable::_active != nullptr) {
            Selectable::_active->deactivate();
            Selectable::_active = nullptr;
        }
        float x = 20.0f;
        auto piece = [&](std::string const& s, float r, float gr, float b, float a) {
            glColor4f(r, gr, b, a);
            // The lambda moves x on by what DrawString returns, so the pieces follow one another
            // left to right on one line.
            x += f->DrawString(s.c_str(), x, 17.0f, 0.7f, 0.65f, GLBitmapFont::AlignLeft);
        };
        if (nearest == here) {
            piece(nearest->name, 1.0f, 1.0f, 1.0f, 0.8f);
            piece(" - current planet", 1.0f, 1.0f, 1.0f, 0.6f);
        } else {
            const float d = nearest->getDistance(here->x, here->y);
            const float fuel = static_cast<float>(g->cargo.quantityOf("Fuel"));
            char distance[32];
            snprintf(distance, sizeof(distance), "%0.1f", d);
            piece("Distance: ", 1.0f, 1.0f, 1.0f, 0.6f);
            // The distance is green when the Fuel held covers it and red otherwise, which is the
            // same test planetClick uses.
            if (d <= fuel) {
                piece(distance, 0.0f, 1.0f, 0.0f, 1.0f);
            } else {
                piece(distance, 1.0f, 0.0f, 0.0f, 1.0f);
            }
            piece(" light years. ", 1.0f, 1.0f, 1.0f, 0.6f);
            piece(mapHint(d, fuel, nearest == hyperspaceTarget), 1.0f, 1.0f, 1.0f, 0.8f);
        }
    }
    drawCursor(cx, cy, false);
    if (nearest != nullptr && nearest->isSpecial() && f != nullptr) {
        glColor4f(0.0f, 1.0f, 0.0f, 0.8f);
        f->DrawString("MISSION TARGET", cx, cy - 60.0f, 0.7f, 0.65f, GLBitmapFont::AlignCenter);
    }
}

void PlanetManager::planetClick()
{
    Game* g = game();
    Planet* nearest = pointedPlanet();
    Planet* here = g->currentPlanet;
    if (nearest == nullptr || here == nullptr) {
        return;
    }
    const float d = nearest->getDistance(here->x, here->y);
    // Only a reachable planet becomes the target; a click on one out of range does nothing and
    // plays no sound.
    if (d <= static_cast<float>(g->cargo.quantityOf("Fuel"))) {
        setHyperspaceTarget(nearest);
        playSample("sounds/confirm.wav");
    }
}

void PlanetManager::drawCursor(float x, float y, bool marker)
{
    // phase runs from 0 up to 40 and back down over each 80 units of animation; for example, 50
    // gives 30.
    int phase = static_cast<int>(animation()) % 80;
    if (phase > 40) {
        phase = 80 - phase;
    }

    float g;
    float a;
    if (marker) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glLineWidth(2.0f);
        // The target marker pulses in size: its gap shrinks from 4 to 0.8 as phase goes from 0 to
        // 40, with arms 4 long. The pointer cursor keeps a gap of 5 and arms of 10, and pulses in
        // alpha from 0.4 to 0.8.
        g = 4.0f - phase * 0.08f;
        a = 4.0f;
    } else {
        glColor4f(0.0f, 1.0f, 0.0f, 0.4f + phase * 0.01f);
        glLineWidth(3.0f);
        g = 5.0f;
        a = 10.0f;
    }

    glEnable(GL_LINE_SMOOTH);
    // Draws four L-shaped corners, one for each sign pair; each starts an arm's length out along
    // x, turns at (±g, ±g) and ends an arm's length out along y.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {1.0f, -1.0f}) {
            glBegin(GL_LINE_STRIP);
            glVertex2f(x + sx * (g + a), y + sy * g);
            glVertex2f(x + sx * g, y + sy * g);
            glVertex2f(x + sx * g, y + sy * (g + a));
            glEnd();
        }
    }
    glDisable(GL_LINE_SMOOTH);
}
