/*
 * Gives the menu screens their two bitmap sheets from the bitmap cache, looks up the board and
 * pointer entries in them, and draws the board. A lookup fails with a logged error when its sheet
 * is missing; drawing quietly does nothing without the sheet or its texture.
 */
#include "menus/ScreenArt.h"

#include <GL/gl.h>

#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "render/BitmapManager.h"
#include "render/GLBitmapCollection.h"
#include "render/GLTexture.h"

GLBitmapCollection* ScreenArt::board()
{
    return Singleton<BitmapManager>::instance()->getResource("bitmaps/menuBoard");
}

GLBitmapCollection* ScreenArt::icons()
{
    return Singleton<BitmapManager>::instance()->getResource("bitmaps/menuIcons");
}

// The index of an entry of a sheet; without the sheet the error line.
static bool loadEntry(GLBitmapCollection* sheet, const char* entry, const char* error,
                      uint32_t& index)
{
    if (sheet == nullptr) {
        Trace::Log(LOG_ERROR) << error << std::endl;
        return false;
    }
    index = sheet->getIndex(entry);
    return true;
}

bool ScreenArt::loadBoard(uint32_t& index)
{
    return loadEntry(board(), "MenuBoard", "Unable to load menuBoard.", index);
}

bool ScreenArt::loadPointer(uint32_t& index)
{
    return loadEntry(icons(), "Pointer", "Unable to load menuIcons.", index);
}

void ScreenArt::drawBoard(uint32_t index)
{
    GLBitmapCollection* sheet = board();
    if (sheet == nullptr || sheet->texture == nullptr) {
        return;
    }
    sheet->texture->bind();
    glColor4f(1.0f, 1.0f, 1.0f, 0.7f);
    glEnable(GL_TEXTURE_2D);
    // Stretched by 3.125 and 2 from (100, 50), with the 0.7 alpha set above.
    sheet->Draw(index, 100.0f, 50.0f, 3.125f, 2.0f, 0.0f);
    glDisable(GL_TEXTURE_2D);
}
