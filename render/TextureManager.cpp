/*
 * Keeps a fixed table of registered textures and their OpenGL names, with slot 0 reserved so that
 * any result above 0 means found. addTexture takes the lowest empty slot and generates a name for
 * it; removeTexture empties the slot and destroys the singleton once the count reaches zero.
 */
#include "render/TextureManager.h"

#include <cstdio>

#include "foundation/Singleton.h"

TextureManager::TextureManager()
{
    for (int i = 0; i < MAX_TEXTURES; i++) {
        textures[i] = nullptr;
        names[i] = 0;
    }
}

int TextureManager::findTexture(GLTextureI* texture) const
{
    for (int i = 1; i < MAX_TEXTURES; i++) {
        if (textures[i] == texture) {
            return i;
        }
    }
    return -1;
}

GLuint TextureManager::addTexture(GLTextureI* texture)
{
    // The null search finds the lowest free slot, and -1 means the table is full.
    int slot = findTexture(nullptr);
    if (slot < 1) {
        fprintf(stderr, "TextureManager is full!\n");
        return 0;
    }
    textures[slot] = texture;
    glGenTextures(1, &names[slot]);
    count++;
    return names[slot];
}

void TextureManager::removeTexture(GLTextureI* texture)
{
    int slot = findTexture(texture);
    if (slot > 0) {
        textures[slot] = nullptr;
        count--;
    }
    // Checked against existing() so that a manager not held by the singleton never destroys the
    // one that is.
    if (count == 0 && Singleton<TextureManager>::existing() == this) {
        Singleton<TextureManager>::destroy();
    }
}
