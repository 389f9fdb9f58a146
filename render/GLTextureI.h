#pragma once

// An OpenGL texture as the drawing code sees it. reload() uploads the
// kept source image again after the window (and its context) was re-created.
class GLTextureI
{
public:
    virtual void bind() = 0;
    virtual void unbind() = 0;
    virtual void reload() = 0;
    virtual ~GLTextureI() {}
};
