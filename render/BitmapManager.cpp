/*
 * Loads a sprite sheet from NAME.png and NAME.data on a cache miss, and uploads the textures of
 * the held sheets again.
 */
#include "render/BitmapManager.h"

#include "foundation/Trace.h"
#include "render/GLTexture.h"

void BitmapManager::reload()
{
    for (auto& held : cache) {
        if (held.second->texture) {
            held.second->texture->reload();
        }
    }
}

BitmapManager::~BitmapManager() {}

GLBitmapCollection* BitmapManager::load(const std::string& name)
{
    GLBitmapCollection* item = new GLBitmapCollection();
    if (!item->Load((name + ".png").c_str(), (name + ".data").c_str())) {
        Trace::Log(LOG_ERROR) << "Unable to load bitmap collection: " << name << std::endl;
        // A failed sheet is freed and the cache gets null.
        delete item;
        return nullptr;
    }
    return item;
}
