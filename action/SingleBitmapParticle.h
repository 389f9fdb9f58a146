#pragma once

#include <cstdint>
#include <string>

#include "action/BitmapParticleType.h"

// A sprite type with one sprite of the shared sheet.
class SingleBitmapParticle : public BitmapParticleType
{
public:
    SingleBitmapParticle(const std::string& name, const char* sprite);

    float halfWidth;  // half the sprite's size in sheet pixels
    float halfHeight;
    uint32_t bitmapIndex;
};
