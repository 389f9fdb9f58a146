// PlanetManager's quest screen: the player, the event log, and the paid
// save its SAVE GAME box offers.

#include "menus/PlanetManager.h"

#include <GL/gl.h>

#include <string>

#include "foundation/Singleton.h"
#include "galaxy/CampaignRules.h"
#include "menus/Gauge.h"
#include "menus/MessageBoxManager.h"
#include "menus/StationScreen.h"
#include "render/GLBitmapFont.h"
#include "shell/ContextEnum.h"
#include "shell/Game.h"

using namespace StationScreen;

// The SAVE GAME box of the quest screen.
static const float SAVE_LEFT = 30.0f, SAVE_RIGHT = 190.0f;
static const float SAVE_BOTTOM = 70.0f, SAVE_TOP = 120.0f;

void PlanetManager::drawQuests()
{
    Game* g = game();
    // The player panel with its ship is drawn first, at the top of the left column.
    drawPlayer(650.0f);
    GLBitmapFont* f = font();
    if (f == nullptr) {
        return;
    }
    // The save box is shown only while docked, and saveClick answers only then.
    if (g->docked) {
        const bool inside = mouseX >= SAVE_LEFT && mouseX <= SAVE_RIGHT && mouseY >= SAVE_BOTTOM &&
                            mouseY <= SAVE_TOP;
        drawButton(SAVE_LEFT, SAVE_BOTTOM, SAVE_RIGHT - SAVE_LEFT, SAVE_TOP - SAVE_BOTTOM, inside);
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
        f->DrawString("SAVE GAME", 110.0f, 75.0f, 0.8f, 0.8f, GLBitmapFont::AlignCenter);
    }
    setMinLineSize(2.0f);
    frameLoop(0.0f, 0.7f, 0.0f);
    glLineWidth(1.0f);

    // Rows step down by 35 from 660, oldest entry first. Rows that would fall below the frame are
    // not drawn, which leaves room for 17 of them, from 625 down to 65.
    float y = 660.0f;
    bool first = true;
    for (const QuestEvent& event : events) {
        y -= ROW_HEIGHT;
        if (y < FRAME_BOTTOM) {
            break;
        }
        // A separator is drawn above every row except the first.
        if (!first) {
            glColor4f(1.0f, 0.8f, 0.0f, 0.8f);
            line(220.0f, y + ROW_HEIGHT, 970.0f, y + ROW_HEIGHT);
        }
        first = false;
        // News entries are bluish and every other type is green.
        if (event.type == QuestEvent::News) {
            glColor4f(0.8f, 0.8f, 1.0f, 1.0f);
        } else {
            glColor4f(0.8f, 1.0f, 0.8f, 1.0f);
        }
        f->DrawString(event.text.c_str(), 220.0f, y, 0.65f, 0.65f, GLBitmapFont::AlignLeft);
    }
}

void PlanetManager::saveClick()
{
    Game* g = game();
    // Uses the same box and the same docked test as the drawing, so a click counts only where the
    // button is shown.
    if (!g->docked || mouseX < SAVE_LEFT || mouseX > SAVE_RIGHT || mouseY < SAVE_BOTTOM ||
        mouseY > SAVE_TOP) {
        return;
    }
    MessageBoxManager* box = Singleton<MessageBoxManager>::instance();
    const std::string cost =
        "Saving the game costs " + std::to_string(CampaignRules::SAVE_COST) + " credits.\n\n";
    // Without enough money the box offers only OK, back to the planet menu; otherwise Save leads
    // to SaveGame and Cancel leads back.
    if (g->money < CampaignRules::SAVE_COST) {
        box->setup("SAVE GAME", cost + "You don't have enough money.", "OK", "PlanetMenu", "", "");
    } else {
        box->setup("SAVE GAME", cost + "Do you want to save the game?", "Save", "SaveGame",
                   "Cancel", "PlanetMenu");
    }
    g->switchContext(ContextMessageBox);
}
