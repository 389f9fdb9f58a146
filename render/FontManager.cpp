/*
 * Loads a font from NAME.font and NAME.data on a cache miss, and uploads the textures of the held
 * fonts again.
 */
#include "render/FontManager.h"

#include "foundation/Trace.h"
#include "render/GLTexture.h"

void FontManager::reload()
{
    for (auto& held : cache) {
        if (held.second->texture) {
            held.second->texture->reload();
        }
    }
}

FontManager::~FontManager() {}

GLBitmapFont* FontManager::load(const std::string& name)
{
    GLBitmapFont* item = new GLBitmapFont();
    if (!item->Load((name + ".font").c_str(), (name + ".data").c_str())) {
        Trace::Log(LOG_ERROR) << "Unable to load font: " << name << std::endl;
        // A failed font is freed and the cache gets null.
        delete item;
        return nullptr;
    }
    return item;
}
