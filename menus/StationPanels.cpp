// PlanetManager's panels shared by the screens: the framed buttons, the
// planet panel and the player panel.

#include "menus/PlanetManager.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>

#include "foundation/PerRun.h"
#include "foundation/Singleton.h"
#include "menus/Gauge.h"
#include "menus/StationScreen.h"
#include "render/GLBitmapFont.h"
#include "render/GLTexture.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "shell/Game.h"

using namespace StationScreen;

bool PlanetManager::buttonBeeps(float x, float y, bool highlighted)
{
    // The last highlighted button is known by its corner alone; its size plays no part.
    static PerRun<float> lastx(0.0f);
    static PerRun<float> lasty(0.0f);
    const bool same = x == *lastx && y == *lasty;
    if (highlighted) {
        *lastx = x;
        *lasty = y;
        // Returns true only on the first frame a button is highlighted; later frames find the same
        // corner and stay quiet.
        return !same;
    }
    // Once the remembered button is drawn plain again, the memory is reset, so moving back onto it
    // beeps anew. A plain draw of any other button leaves the memory as it is.
    if (same) {
        *lastx = 0.0f;
        *lasty = 0.0f;
    }
    return false;
}

void PlanetManager::drawButton(float x, float y, float w, float h, bool highlighted)
{
    // The beep comes from the draw, so it sounds on the frame the highlight first appears.
    if (buttonBeeps(x, y, highlighted)) {
        playSample("sounds/beep.wav");
    }
    if (highlighted) {
        glColor4f(0.0f, 0.0f, 0.6f, 1.0f);
        glBegin(GL_QUADS);
        glVertex2f(x, y);
        glVertex2f(x + w, y);
        glVertex2f(x + w, y + h);
        glVertex2f(x, y + h);
        glEnd();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
        glColor4f(0.7f, 0.7f, 0.0f, 1.0f);
    }
    setMinLineSize(2.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
}

void PlanetManager::drawPlanet(float x, float y, Planet* planet, std::string const& label)
{
    if (planet == nullptr) {
        return;
    }
    // A picture number outside the seven draws a plain globe.
    GLTexture* picture = nullptr;
    if (planet->texture >= 0 && static_cast<size_t>(planet->texture) < planetTextures.size()) {
        picture = planetTextures[static_cast<size_t>(planet->texture)];
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    GLUquadric* quadric = gluNewQuadric();
    if (quadric != nullptr) {
        gluQuadricTexture(quadric, GL_TRUE);
        glPushMatrix();
        // The globe sits 100 right of x, tilted 50 degrees about the x axis, and turns with the
        // animation clock.
        glTranslatef(x + 100.0f, y, 0.0f);
        glRotatef(50.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(animation(), 0.0f, 0.0f, -1.0f);
        if (picture != nullptr) {
            glEnable(GL_TEXTURE_2D);
            picture->bind();
        }
        // Only the near half: the overlay draws without a depth test.
        glEnable(GL_CULL_FACE);
        glEnable(GL_POLYGON_SMOOTH);
        gluSphere(quadric, planet->radius, 48, 16);
        glDisable(GL_POLYGON_SMOOTH);
        glDisable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glPopMatrix();
        // The quadric is made and freed on each draw; if it cannot be made, only the labels and
        // gauges appear.
        gluDeleteQuadric(quadric);
    }

    GLBitmapFont* f = font();
    if (f != nullptr) {
        glColor4f(1.0f, 1.0f, 0.7f, 0.7f);
        f->DrawString(label.c_str(), x + 10.0f, y + 60.0f, 0.4f, 0.4f, GLBitmapFont::AlignLeft);
        const float nameWidth = f->GetWidth(planet->name.c_str(), 0.6f);
        // The name ends at x 200 whatever its width, and sits below the globe by its radius plus
        // 10.
        f->DrawString(planet->name.c_str(), 200.0f - nameWidth, y - planet->radius - 10.0f, 0.6f,
                      0.6f, GLBitmapFont::AlignLeft);
    }
    // Tech level is measured against 9, while rebel sentiment and alien activity are measured
    // against 100.
    gauge("Tech level", 25.0f, y - 100.0f, 170.0f, 15.0f, planet->techLevel, 9.0f, "");
    gauge("Rebel sentiment", 25.0f, y - 145.0f, 170.0f, 15.0f,
          static_cast<float>(planet->rebelSentiment), 100.0f, "");
    gauge("Alien activity", 25.0f, y - 190.0f, 170.0f, 15.0f,
          static_cast<float>(planet->alienActivity), 100.0f, "");
}

void PlanetManager::drawPlayer(float y)
{
    Game* g = game();
    GLBitmapFont* f = font();
    if (f == nullptr) {
        return;
    }
    glColor4f(1.0f, 1.0f, 0.7f, 0.7f);
    f->DrawString("PLAYER INFO", 20.0f, y, 0.4f, 0.4f, GLBitmapFont::AlignLeft);

    // The ship swings to and fro.
    const float t = animation();
    // The clock is first brought into 0..360 when it is above that range, then folded to swing
    // between -90 and 90. For example, 120 gives 60, 200 gives -20 and 300 gives -60.
    float a = t > 360.0f ? static_cast<float>(static_cast<int>(t) % 360) : t;
    if (a > 270.0f) {
        a -= 360.0f;
    } else if (a > 90.0f) {
        a = 180.0f - a;
    }
    // Lighting and the depth test are on only around the model, so the text drawn after it is flat
    // again.
    beginModel();
    glPushMatrix();
    glTranslatef(100.0f, y - 40.0f, 1.0f);
    glRotatef(a, 0.0f, 1.0f, 0.0f);
    glScalef(6.0f, 6.0f, 6.0f);
    Singleton<ModelManager>::instance()->getModel("models/Hero")->draw();
    glPopMatrix();
    endModel();

    float y2 = y - 110.0f;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    f->DrawString("Money:", 20.0f, y2, 0.5f, 0.5f, GLBitmapFont::AlignLeft);
    char money[32];
    // Money is shown cut to a whole number.
    snprintf(money, sizeof(money), "%d", static_cast<int>(g->money));
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    f->DrawString(money, 200.0f, y2, 0.65f, 0.65f, GLBitmapFont::AlignRight);

    static const char* const STANDING[] = {"Clean", "Fugitive", "Terrorist"};
    const struct
    {
        const char* label;
        int32_t status;
    } standings[] = {{"Rebel status:", g->rebelStatus}, {"Empire status:", g->empireStatus}};
    for (const auto& s : standings) {
        y2 -= 30.0f;
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        f->DrawString(s.label, 20.0f, y2, 0.5f, 0.5f, GLBitmapFont::AlignLeft);
        // Status 0 is green, 1 is orange and anything else is red.
        if (s.status == 0) {
            glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        } else if (s.status == 1) {
            glColor4f(1.0f, 0.6f, 0.0f, 1.0f);
        } else {
            glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        }
        // The word index is clamped to 0..2, so a status of 5 reads Terrorist and -1 reads Clean,
        // though -1 is coloured red.
        const char* word = STANDING[std::min(std::max(s.status, 0), 2)];
        f->DrawString(word, 200.0f, y2, 0.5f, 0.5f, GLBitmapFont::AlignRight);
    }
    // The reputation gauge measures kills against 9000.
    gauge("Reputation:", 20.0f, y2 - 30.0f, 180.0f, 15.0f, static_cast<float>(g->kills), 9000.0f,
          g->getReputation(false));
}
