/*
 * A caption centred on the box's x that starts a new game on any mouse-button press inside a fixed
 * board region, whatever the caption's own extent. The text is measured once, at construction.
 * draw puts a shadow copy 9 × size right and down, then the plain text over it.
 */
#include "menus/LeaderBoardSelectable.h"

#include <GL/gl.h>

#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "render/FontManager.h"
#include "render/GLBitmapFont.h"
#include "shell/Game.h"
#include "shell/platform/Trigger.h"

LeaderBoardSelectable::LeaderBoardSelectable(const BoundingBox& box, const std::string& text_,
                                             const std::string& info)
    : Selectable(box, info), text(text_), shadowFont(nullptr), size(1.0f)
{
    shadowFont = Singleton<FontManager>::instance()->getResource("bitmaps/menuShadow");
    if (shadowFont == nullptr) {
        Trace::Log(LOG_ERROR) << "Unable to load shadow font." << std::endl;
    }
    // Without a font both are 0 and the box shrinks to a point at the given x.
    float w = font != nullptr ? font->GetWidth(text.c_str(), size) : 0.0f;
    float h = font != nullptr ? font->GetHeight(size) : 0.0f;
    // Centring: an x of 500 and a width of 200 give a box from 400 to 600.
    posBox.min.x -= w / 2.0f;
    posBox.max = Point2D{posBox.min.x + w, posBox.min.y + h};
    hitBox = BoundingBox{Point2D{245.0f, 90.0f}, Point2D{750.0f, 520.0f}};
}

void LeaderBoardSelectable::input(const Trigger& t, const bool& isDown)
{
    if (!isDown) {
        return;
    }
    if (t.type == TriggerMouseButton) {
        Singleton<Game>::instance()->startNewGame();
    } else if (t.type == TriggerMotion) {
        activate();
    }
}

void LeaderBoardSelectable::activate()
{
    takeHighlight();
}

void LeaderBoardSelectable::draw()
{
    Selectable::draw();
    float x = posBox.min.x, y = posBox.min.y;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (shadowFont != nullptr) {
        shadowFont->DrawString(text.c_str(), x + 9.0f * size, y - 9.0f * size, size, size,
                               GLBitmapFont::AlignLeft);
    }
    if (font != nullptr) {
        font->DrawString(text.c_str(), x, y, size, size, GLBitmapFont::AlignLeft);
    }
}
