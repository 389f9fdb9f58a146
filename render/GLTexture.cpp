#include "render/GLTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "render/DataOnly.h"
#include "render/TextureManager.h"

// Masks of a surface whose bytes lie in red, green, blue (alpha) order.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
static const Uint32 R_MASK = 0x000000ff, G_MASK = 0x0000ff00, B_MASK = 0x00ff0000,
                    A_MASK = 0xff000000;
static const Uint32 R24 = 0x0000ff, G24 = 0x00ff00, B24 = 0xff0000;
#else
static const Uint32 R_MASK = 0xff000000, G_MASK = 0x00ff0000, B_MASK = 0x0000ff00,
                    A_MASK = 0x000000ff;
static const Uint32 R24 = 0xff0000, G24 = 0x00ff00, B24 = 0x0000ff;
#endif

static bool wantsAlpha(const SDL_Surface* s)
{
    return (s->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) != 0;
}

// True when glTexImage2D with the format the flags select reads exactly
// the surface's pixels: the right pixel size, byte order and row padding.
static bool uploadsAsIs(const SDL_Surface* s)
{
    const SDL_PixelFormat* f = s->format;
    if (f->palette) {
        return false;
    }
    if (wantsAlpha(s)) {
        return f->BytesPerPixel == 4 && f->Rmask == R_MASK && f->Gmask == G_MASK &&
               f->Bmask == B_MASK && f->Amask == A_MASK && s->pitch == s->w * 4;
    }
    return f->BytesPerPixel == 3 && f->Rmask == R24 && f->Gmask == G24 && f->Bmask == B24 &&
           s->pitch == ((s->w * 3 + 3) & ~3);
}

// A 32-bit RGBA copy of the surface: colour-keyed pixels become fully
// transparent, an alpha channel is copied, anything else is opaque.
// Frees the original. Null when SDL cannot allocate the copy.
static SDL_Surface* toRGBA(SDL_Surface* s)
{
    SDL_Surface* out =
        SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, R_MASK, G_MASK, B_MASK, A_MASK);
    if (out) {
        // Copy the alpha channel instead of blending with it; a colour key
        // stays active and leaves its pixels at the copy's initial zero.
        SDL_SetAlpha(s, 0, SDL_ALPHA_OPAQUE);
        SDL_FillRect(out, nullptr, 0);
        SDL_BlitSurface(s, nullptr, out, nullptr);
        SDL_SetAlpha(out, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    }
    SDL_FreeSurface(s);
    return out;
}

SDL_Surface* GLTexture::prepareSurface(SDL_Surface* image)
{
    if (image && !uploadsAsIs(image)) {
        image = toRGBA(image);
    }
    return image;
}

GLTexture::GLTexture(GLenum target, SDL_Surface* surface, bool mipmap) : target(target)
{
    init(surface, mipmap);
}

GLTexture::GLTexture(GLenum target, const char* fileName, bool mipmap) : target(target)
{
    IMG_InvertAlpha(1);
    SDL_Surface* image = IMG_Load(fileName);
    if (!image) {
        fprintf(stderr, "Couldn't load %s: %s\n", fileName, SDL_GetError());
        return;
    }
    init(image, mipmap);
}

// Takes the texture out of the registry if there is one. A texture that
// outlives the registry (the display deletes it at shut-down, before the
// textures of the particle types and the ship) has nothing to take out, and
// must not bring the registry back just to remove itself from it.
static void unregister(GLTextureI* texture)
{
    if (TextureManager* registry = Singleton<TextureManager>::existing()) {
        registry->removeTexture(texture);
    }
}

GLTexture::~GLTexture()
{
    unregister(this);
    if (surface) {
        SDL_FreeSurface(surface);
    }
}

void GLTexture::init(SDL_Surface* image, bool wantMipmap)
{
    mipmap = wantMipmap;
    surface = prepareSurface(image);
    if (!surface) {
        // Nothing to upload: stay unregistered with name 0.
        Trace::Log(LOG_ERROR) << "GLTexture: no image to upload" << std::endl;
        id = 0;
        return;
    }
    if (DataOnly::enabled) {
        id = 0;  // kept for its size; no context to upload to
        return;
    }

    id = Singleton<TextureManager>::instance()->addTexture(this);
    bind();
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmap) {
        Trace::Log(LOG_ERROR) << "midmap needs work\n";
        return;
    }
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(target, 0, GL_RGBA8, surface->w, surface->h, 0, getGLTextureFormat(),
                 GL_UNSIGNED_BYTE, surface->pixels);
}

GLenum GLTexture::getGLTextureFormat() const
{
    return wantsAlpha(surface) ? GL_RGBA : GL_RGB;
}

void GLTexture::bind()
{
    glBindTexture(target, id);
}

void GLTexture::unbind()
{
    glBindTexture(target, 0);
}

void GLTexture::reload()
{
    if (!surface || DataOnly::enabled) {
        return;
    }
    unregister(this);
    init(surface, mipmap);
}
