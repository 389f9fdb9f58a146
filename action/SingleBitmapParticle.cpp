/*
 * Looks up one sprite by name on the shared sheet and caches its index and half sizes.
 */
#include "action/SingleBitmapParticle.h"

SingleBitmapParticle::SingleBitmapParticle(const std::string& name, const char* sprite)
    : BitmapParticleType(name)
{
    bitmapIndex = indexOf(sprite);
    halfWidth = halfWidthOf(bitmapIndex);
    halfHeight = halfHeightOf(bitmapIndex);
}
