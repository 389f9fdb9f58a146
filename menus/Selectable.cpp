/*
 * Base behaviour for menu items. The constructor fetches the shared white font, every hook does
 * nothing, and draw shows the help line only for the item held in _active. takeHighlight sets
 * _active, and the destructor clears it when it names the item being deleted.
 */
#include "menus/Selectable.h"

#include <GL/gl.h>

#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "render/FontManager.h"
#include "render/GLBitmapCollection.h"
#include "render/GLBitmapFont.h"
#include "render/GLTexture.h"

Selectable* Selectable::_active = nullptr;

Selectable::Selectable(const BoundingBox& box, const std::string& info_)
    : infoX(122.0f), infoY(57.0f), hitBox(box), posBox(box), info(info_), font(nullptr)
{
    // A missing font is logged but not fatal; draw then shows no help line.
    font = Singleton<FontManager>::instance()->getResource("bitmaps/menuWhite");
    if (font == nullptr) {
        Trace::Log(LOG_ERROR) << "Unable to load menuWhite font." << std::endl;
    }
}

Selectable::~Selectable()
{
    if (_active == this) {
        Trace::Log(LOG_INFO) << "DELETING SELECTABLE::active (yes)" << std::endl;
        _active = nullptr;
    }
}

void Selectable::input(const Trigger&, const bool&) {}

void Selectable::activate() {}

void Selectable::deactivate() {}

void Selectable::select() {}

void Selectable::update() {}

void Selectable::draw()
{
    if (_active != this || font == nullptr) {
        return;
    }
    glColor4f(1.0f, 1.0f, 1.0f, 0.6f);
    font->DrawString(info.c_str(), infoX, infoY, 0.7f, 0.65f, GLBitmapFont::AlignLeft);
}

// Returns false on a repeat, so a caller can tell a new highlight from one already held.
bool Selectable::takeHighlight()
{
    if (_active == this) {
        return false;
    }
    if (_active != nullptr) {
        _active->deactivate();
    }
    _active = this;
    return true;
}

void Selectable::drawIcon(GLBitmapCollection* icons, uint32_t index, float x, float y, float scaleX,
                          float scaleY, bool centred)
{
    // Without a sheet or its texture, nothing is drawn and no GL state changes.
    if (icons == nullptr || icons->texture == nullptr) {
        return;
    }
    icons->texture->bind();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    if (centred) {
        icons->DrawC(index, x, y, scaleX, scaleY, 0.0f);
    } else {
        icons->Draw(index, x, y, scaleX, scaleY, 0.0f);
    }
    glDisable(GL_TEXTURE_2D);
}
