#pragma once

#include <GL/gl.h>

class GLTextureI;

// Hands out OpenGL texture names and keeps the table of live textures.
// Process-wide (Singleton<TextureManager>): created by the first texture
// that registers and deleted by removeTexture when its count drops to 0;
// the display's destructor also deletes it if it still exists.
class TextureManager
{
public:
    enum
    {
        MAX_TEXTURES = 1024
    };

    TextureManager();

    // Lowest slot 1..1023 holding the texture, -1 when none; a null
    // argument finds the lowest empty slot.
    int findTexture(GLTextureI* texture) const;
    // Registers the texture and returns its new OpenGL name; when the table
    // is full, writes "TextureManager is full!" to standard error and
    // returns 0 (the texture then binds the default texture).
    GLuint addTexture(GLTextureI* texture);
    // Unregisters the texture; deletes the registry when nothing is left,
    // so the caller must not touch it afterwards.
    void removeTexture(GLTextureI* texture);

    // Slot 0 is never used.
    GLTextureI* textures[MAX_TEXTURES];
    GLuint names[MAX_TEXTURES];
    int count = 0;
};
