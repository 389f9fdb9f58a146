#pragma once

#include <GL/gl.h>

#include "render/GLTextureI.h"

struct SDL_Surface;

// A 2D texture made from an SDL surface. The texture owns the surface and
// keeps it for reload(), which registers again and uploads it under a new
// OpenGL name. Palette, 16-bit and other layouts that do not match the
// upload format are converted to 32-bit RGBA first, so the upload never
// reads past the pixels.
class GLTexture : public GLTextureI
{
public:
    // Takes ownership of the surface (which may be null: nothing is then
    // registered or uploaded).
    GLTexture(GLenum target, SDL_Surface* surface, bool mipmap);
    // Loads an image file with SDL_image; on failure writes
    // "Couldn't load NAME: ERROR" to standard error and stays empty.
    GLTexture(GLenum target, const char* fileName, bool mipmap);
    ~GLTexture() override;

    GLTexture(const GLTexture&) = delete;
    GLTexture& operator=(const GLTexture&) = delete;

    void init(SDL_Surface* surface, bool mipmap);
    // The image as init uploads it: unchanged when its layout matches the
    // format its flags select, else a 32-bit RGBA copy (the original freed).
    // Needs no OpenGL context.
    static SDL_Surface* prepareSurface(SDL_Surface* image);
    // GL_RGBA when the surface has SDL_SRCALPHA or SDL_SRCCOLORKEY set,
    // GL_RGB otherwise.
    GLenum getGLTextureFormat() const;

    void bind() override;
    void unbind() override;
    void reload() override;

    GLuint id = 0;
    GLenum target;
    SDL_Surface* surface = nullptr;
    bool mipmap = false;
};
