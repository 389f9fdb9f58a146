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

bool ScreenArt::loadBoard(uint32_t& index)
{
    GLBitmapCollection* sheet = board();
    if (sheet == nullptr) {
        Trace::Log(LOG_ERROR) << "Unable to load menuBoard." << std::endl;
        return false;
    }
    index = sheet->getIndex("MenuBoard");
    return true;
}

bool ScreenArt::loadPointer(uint32_t& index)
{
    GLBitmapCollection* sheet = icons();
    if (sheet == nullptr) {
        Trace::Log(LOG_ERROR) << "Unable to load menuIcons." << std::endl;
        return false;
    }
    index = sheet->getIndex("Pointer");
    return true;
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
    sheet->Draw(index, 100.0f, 50.0f, 3.125f, 2.0f, 0.0f);
    glDisable(GL_TEXTURE_2D);
}
