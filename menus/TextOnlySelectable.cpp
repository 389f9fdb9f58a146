/*
 * Shows a fixed label as coloured text over a white shadow copy, and highlights it when the
 * pointer moves over it. The constructor looks up the shadow font and the icon collection in their
 * caches, then measures the label in font to size posBox and hitBox. draw, drawValue and the
 * measuring helpers give nothing or 0 whenever a font or the icons are missing.
 */
#include "menus/TextOnlySelectable.h"

#include <GL/gl.h>

#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "render/BitmapManager.h"
#include "render/FontManager.h"
#include "render/GLBitmapCollection.h"
#include "render/GLBitmapFont.h"
#include "shell/platform/Trigger.h"

TextOnlySelectable::TextOnlySelectable(const BoundingBox& box, const std::string& text_,
                                       const std::string& info, bool centred, float size_, float r,
                                       float g, float b)
    : Selectable(box, info),
      text(text_),
      shadowFont(nullptr),
      icons(nullptr),
      red(r),
      green(g),
      blue(b),
      size(size_)
{
    shadowFont = Singleton<FontManager>::instance()->getResource("bitmaps/menuShadow");
    if (shadowFont == nullptr) {
        Trace::Log(LOG_ERROR) << "Unable to load shadow font." << std::endl;
    }
    float w = textWidth(text, size);
    float h = textHeight(size);
    // Centring shifts the box left by half the width: min.x 400 and width 120 give a box from 340
    // to 460.
    if (centred) {
        posBox.min.x -= w / 2.0f;
    }
    // With no font, w and h are 0 and the box shrinks to the point at min.
    posBox.max = Point2D{posBox.min.x + w, posBox.min.y + h};
    hitBox = posBox;
    icons = Singleton<BitmapManager>::instance()->getResource("bitmaps/menuIcons");
    if (icons == nullptr) {
        Trace::Log(LOG_ERROR) << "Unable to load menuIcons." << std::endl;
    }
}

void TextOnlySelectable::input(const Trigger& t, const bool&)
{
    // Only motion highlights; button triggers and isDown are ignored, so this label is never
    // selected.
    if (t.type == TriggerMotion) {
        activate();
    }
}

void TextOnlySelectable::activate()
{
    takeHighlight();
}

void TextOnlySelectable::draw()
{
    Selectable::draw();
    // The shadow offset scales with the text: size 1 puts the shadow 9 units off.
    drawShadowed(shadowFont, text, posBox.min.x, posBox.min.y, size, 9.0f * size, red, green, blue,
                 1.0f);
}

void TextOnlySelectable::drawShadowed(GLBitmapFont* shadow, const std::string& s, float x, float y,
                                      float scale, float offset, float r, float g, float b, float a)
{
    // The shadow goes first so the coloured text lands on top; each layer is skipped on its own
    // when its font is missing.
    if (shadow != nullptr) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        shadow->DrawString(s.c_str(), x + offset, y - offset, scale, scale,
                           GLBitmapFont::AlignLeft);
    }
    if (font != nullptr) {
        glColor4f(r, g, b, a);
        font->DrawString(s.c_str(), x, y, scale, scale, GLBitmapFont::AlignLeft);
    }
}

void TextOnlySelectable::drawValue(GLBitmapFont* shadow, const std::string& s, float x)
{
    drawShadowed(shadow, s, x, posBox.min.y, size, 9.0f * size, 1.0f, 0.852f, 0.0f, 1.0f);
}

float TextOnlySelectable::textWidth(const std::string& s, float scale) const
{
    return font != nullptr ? font->GetWidth(s.c_str(), scale) : 0.0f;
}

float TextOnlySelectable::textHeight(float scale) const
{
    return font != nullptr ? font->GetHeight(scale) : 0.0f;
}

uint32_t TextOnlySelectable::iconIndex(const char* name) const
{
    return icons != nullptr ? icons->getIndex(name) : GLBitmapCollection::NOT_FOUND;
}

float TextOnlySelectable::iconWidth(uint32_t index) const
{
    // An index at or past count gives 0 rather than reading outside entry.
    if (icons == nullptr || index >= icons->count) {
        return 0.0f;
    }
    return static_cast<float>(icons->entry[index].width);
}
