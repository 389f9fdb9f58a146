// ResourceManager::getTexture is declared with the resource manager but
// made here, beside the textures it creates, so that the foundation library
// needs neither SDL_image nor OpenGL.

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>

#include "foundation/ResourceManager.h"
#include "foundation/Trace.h"
#include "foundation/zStream.h"
#include "foundation/ziStreamRWops.h"
#include "render/GLTexture.h"

GLTexture* ResourceManager::getTexture(const std::string& name)
{
    if (!selectResource(name)) {
        Trace::Log(LOG_WARNING) << name << " not found." << std::endl;
        return nullptr;
    }
    SDL_Surface* image = nullptr;
    SDL_RWops* src = RWops_from_ziStream(*current);
    if (src) {
        image = IMG_LoadPNG_RW(src);
        SDL_RWclose(src);
    }
    // A resource that is there but does not decode gives no texture.
    if (!image) {
        Trace::Log(LOG_ERROR) << "Failed to load image: [" << name << "]" << std::endl;
        return nullptr;
    }
    return new GLTexture(GL_TEXTURE_2D, image, false);
}
