/*
 * Makes a sprite sheet into a font. After the sheet loads, a table maps each byte to its glyph
 * entry, and DrawString lays the text out through layout inside one GL_QUADS batch.
 */
#include "render/GLBitmapFont.h"

#include <GL/gl.h>

#include "foundation/Trace.h"
#include "render/GLTexture.h"

GLBitmapFont::GLBitmapFont()
{
    // -1 marks a byte without a glyph.
    for (int32_t& g : glyphIndex) {
        g = -1;
    }
}

GLBitmapFont::~GLBitmapFont() {}

bool GLBitmapFont::Load(const char* imageName, const char* dataName)
{
    bool ok = GLBitmapCollection::Load(imageName, dataName);
    if (!ok) {
        Trace::Log(LOG_ERROR) << "Unable to load font..." << std::endl;
    }
    // The table is built even after a failed load, so it and the line height always match the
    // current entries.
    buildGlyphTable();
    return ok;
}

void GLBitmapFont::buildGlyphTable()
{
    for (int32_t& g : glyphIndex) {
        g = -1;
    }
    int64_t m = 0;
    for (uint32_t i = 0; i < count; i++) {
        // The line height is the deepest yOffset + height plus 2; glyphs of height 12 at yOffset 3
        // give 17.
        int64_t bottom = static_cast<int64_t>(entry[i].yOffset) + entry[i].height;
        if (bottom > m) {
            m = bottom;
        }
        // A later glyph with the same first character takes over that byte.
        glyphIndex[static_cast<unsigned char>(entry[i].name[0])] = static_cast<int32_t>(i);
    }
    // Glyph data near the 32-bit limit saturates instead of wrapping.
    lineHeight = m + 2 > INT32_MAX ? INT32_MAX : static_cast<int32_t>(m + 2);
}

float GLBitmapFont::GetWidth(const char* text, float scaleX) const
{
    float sum = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
        int32_t g = glyphIndex[*p];
        if (g >= 0) {
            sum += entry[g].width;
        }
    }
    return sum * scaleX;
}

float GLBitmapFont::GetHeight(float scaleY) const
{
    return lineHeight * scaleY;
}

float GLBitmapFont::DrawString(const char* text, float x, float y, float scaleX, float scaleY,
                               int alignment)
{
    glEnable(GL_TEXTURE_2D);
    if (texture) {
        texture->bind();
    }
    // One batch holds every glyph, because layout only emits corners between these two calls.
    glBegin(GL_QUADS);
    float W = layout(text, x, y, scaleX, scaleY, alignment, [](const Quad& q) {
        for (const Corner& c : q.corner) {
            glTexCoord2f(c.u, c.t);
            glVertex3f(c.x, c.y, 0.0f);
        }
    });
    glEnd();
    glDisable(GL_TEXTURE_2D);
    return W;
}
