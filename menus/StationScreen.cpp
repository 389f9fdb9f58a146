/*
 * Small helpers shared by the station screens: the Game and Audio singletons, outlines in overlay
 * units, and the lighting and depth state around a model, which beginModel and endModel must
 * bracket.
 */
#include "menus/StationScreen.h"

#include <GL/gl.h>

#include "foundation/Singleton.h"
#include "shell/Game.h"
#include "shell/platform/Audio.h"

namespace StationScreen {

Game* game()
{
    return Singleton<Game>::instance();
}

void playSample(const char* name)
{
    Singleton<Audio>::instance()->playSample(name);
}

void frameLoop(float r, float g, float b)
{
    glColor4f(r, g, b, 1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(FRAME_RIGHT, FRAME_BOTTOM);
    glVertex2f(FRAME_RIGHT, FRAME_TOP);
    glVertex2f(FRAME_LEFT, FRAME_TOP);
    glVertex2f(FRAME_LEFT, FRAME_BOTTOM);
    glEnd();
}

void line(float x0, float y0, float x1, float y1)
{
    glBegin(GL_LINES);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glEnd();
}

void beginModel()
{
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    // A w of 0 makes this a directional light, shining from that direction.
    static const GLfloat light[] = {820.0f, 620.0f, 500.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
}

void endModel()
{
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace StationScreen
