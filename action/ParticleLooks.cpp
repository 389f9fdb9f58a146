/*
 * Looks up the shared model and font resources and draws a particle either as a model or as text.
 * Each lookup logs an ERROR line when its resource is missing, and both draw helpers return at
 * once on a null resource, so a type whose model or font was not found simply draws nothing.
 * drawText works in two ways. Inside a ParticleDrawState pass it asks the pass for textured state
 * and emits the font's quads itself within one glBegin. Otherwise it switches lighting and depth
 * test off around the font's own DrawString and back on afterwards.
 */
#include "action/ParticleLooks.h"

#include <GL/gl.h>

#include "action/ParticleDrawState.h"
#include "action/ParticleInfo.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "render/FontManager.h"
#include "render/GLBitmapFont.h"
#include "render/GLTexture.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "shell/platform/Camera.h"

Model* ParticleLooks::findModel(const std::string& name)
{
    Model* model = Singleton<ModelManager>::instance()->getModel(name);
    if (!model) {
        Trace::Log(LOG_ERROR) << "Unable to find model " << name << std::endl;
    }
    return model;
}

GLBitmapFont* ParticleLooks::findFont()
{
    GLBitmapFont* font = Singleton<FontManager>::instance()->getResource("bitmaps/arial-small");
    if (!font) {
        Trace::Log(LOG_ERROR) << "Unable to get font... (arial-small)" << std::endl;
    }
    return font;
}

float ParticleLooks::getPseudoRadius(Model* model)
{
    // Example: a bounding box from x -1.5 to 2.5 gives a radius of 2.
    return model ? (model->bboxMax.x - model->bboxMin.x) * 0.5f : 0.0f;
}

void ParticleLooks::drawModel(Model* model, const ParticleInfo& at, float angle, float ax, float ay,
                              float az)
{
    if (!model) {
        return;
    }
    // The model state is set before the matrix push, so lighting and depth test follow whatever
    // the frame has on.
    ParticleDrawState::modelState();
    glPushMatrix();
    glTranslatef(at.position.x, at.position.y, at.position.z);
    glRotatef(angle, ax, ay, az);
    model->draw();
    glPopMatrix();
}

void ParticleLooks::drawText(GLBitmapFont* font, const std::string& text, const ParticleInfo& at,
                             bool billboard, float scaleX, float scaleY, float r, float g, float b,
                             float a)
{
    if (!font) {
        return;
    }
    // Read once, so the same branch that set the state also decides the restore at the end.
    const bool pass = ParticleDrawState::inPass();
    if (pass) {
        ParticleDrawState::need(true, false, false);
        if (font->texture) {
            ParticleDrawState::bind(font->texture);
        }
    } else {
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
    }
    glPushMatrix();
    glTranslatef(at.position.x, at.position.y, at.position.z);
    // The billboard turn comes after the translate, so the text turns about its own position.
    if (billboard) {
        Singleton<Camera>::instance()->billboard();
    }
    glColor4f(r, g, b, a);
    if (pass) {
        // DrawString's quads, without its switching of texturing.
        glBegin(GL_QUADS);
        font->layout(text.c_str(), 0, 0, scaleX, scaleY, GLBitmapFont::AlignLeft,
                     [](const GLBitmapFont::Quad& q) {
                         for (const GLBitmapCollection::Corner& c : q.corner) {
                             glTexCoord2f(c.u, c.t);
                             glVertex3f(c.x, c.y, 0.0f);
                         }
                     });
        glEnd();
    } else {
        font->DrawString(text.c_str(), 0, 0, scaleX, scaleY, GLBitmapFont::AlignLeft);
    }
    glPopMatrix();
    // Only the non-pass branch switched anything off, and both switches are turned back on
    // whatever their state was before.
    if (!pass) {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
    }
}
