#pragma once

#include <cstdint>
#include <string>

#include "action/ParticleType.h"

class GLBitmapCollection;

// A particle type drawn with sprites of the shared sheet "bitmaps/ammo",
// loaded once for all sprite types (and not tried again after a failure).
class BitmapParticleType : public ParticleType
{
public:
    explicit BitmapParticleType(const std::string& name);

    // Loads the shared sheet on the first call.
    static void LoadBitmaps();

    // Half the size of a sprite of the sheet; 0 for a missing sprite or sheet.
    static float halfWidthOf(uint32_t index);
    static float halfHeightOf(uint32_t index);
    // The entry of a sprite, GLBitmapCollection::NOT_FOUND without the sheet.
    static uint32_t indexOf(const char* sprite);

    // The sprite family's drawing: texturing on, lighting and depth test
    // off, at `at` facing the viewer, rotated by angle degrees about z,
    // in the colour, the sprite centred at the local origin (or anchored
    // there at its left edge); then the state back as the frame had it
    // (in the particle pass: through ParticleDrawState).
    static void drawSprite(const ParticleInfo& at, uint32_t index, float scale, float angle,
                           float r, float g, float b, float a, bool centred = true);

    // Whether the particle is within abs(x) <= maxX and abs(y) <= maxY.
    static bool inBounds(const ParticleInfo* p, float maxX, float maxY);
    // The bullets' hit: marked dead, with the hit sound.
    static void hitWithSound(ParticleInfo* p);
    static void playHitSound();

    static GLBitmapCollection* _bitmaps;
    static bool bitmapsLoaded;
};
