/*
 * Shared base for the sprite-drawn particle types. Each constructor calls LoadBitmaps, but only
 * the first call fetches the "bitmaps/ammo" sheet. The static helpers then look sprites up,
 * measure them and draw them against that one sheet. Every helper checks for a missing sheet, so
 * without it sprites simply don't draw and their sizes are 0.
 */
#include "action/BitmapParticleType.h"

#include <cmath>

#include "action/ParticleDrawState.h"
#include "action/ParticleInfo.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "render/BitmapManager.h"
#include "render/GLBitmapCollection.h"
#include "shell/platform/Audio.h"

GLBitmapCollection* BitmapParticleType::_bitmaps = nullptr;
bool BitmapParticleType::bitmapsLoaded = false;

BitmapParticleType::BitmapParticleType(const std::string& name) : ParticleType(name, true)
{
    LoadBitmaps();
}

void BitmapParticleType::LoadBitmaps()
{
    // The flag is set even when loading fails, so a missing sheet is asked for only once.
    if (bitmapsLoaded) {
        return;
    }
    _bitmaps = Singleton<BitmapManager>::instance()->getResource("bitmaps/ammo");
    if (!_bitmaps) {
        Trace::Log(LOG_ERROR) << "Unable to load bitmaps" << std::endl;
    }
    bitmapsLoaded = true;
}

uint32_t BitmapParticleType::indexOf(const char* sprite)
{
    // Without the sheet every sprite name gives NOT_FOUND. halfWidthOf and halfHeightOf then
    // return 0 for it, because NOT_FOUND fails their index check.
    return _bitmaps ? _bitmaps->getIndex(sprite) : GLBitmapCollection::NOT_FOUND;
}

float BitmapParticleType::halfWidthOf(uint32_t index)
{
    return _bitmaps && index < _bitmaps->count ? _bitmaps->entry[index].width * 0.5f : 0.0f;
}

float BitmapParticleType::halfHeightOf(uint32_t index)
{
    return _bitmaps && index < _bitmaps->count ? _bitmaps->entry[index].height * 0.5f : 0.0f;
}

void BitmapParticleType::drawSprite(const ParticleInfo& at, uint32_t index, float scale,
                                    float angle, float r, float g, float b, float a, bool centred)
{
    // A sheet whose texture failed to load draws nothing instead of drawing untextured.
    if (!_bitmaps || !_bitmaps->texture) {
        return;
    }
    const float rgba[4] = {r, g, b, a};
    ParticleDrawState::sprite(_bitmaps, index, at.position.x, at.position.y, at.position.z, scale,
                              angle, rgba, centred);
}

void BitmapParticleType::playHitSound()
{
    // Made once: a hit in the collision pass allocates nothing.
    static const std::string whoop = "sounds/whoop.wav";
    Audio::play(whoop);
}

bool BitmapParticleType::inBounds(const ParticleInfo* p, float maxX, float maxY)
{
    // Written as negated comparisons, so a NaN coordinate counts as inside the bounds.
    return !(std::fabs(p->position.x) > maxX) && !(std::fabs(p->position.y) > maxY);
}

void BitmapParticleType::hitWithSound(ParticleInfo* p)
{
    // tod 0 is the dead mark that the bullets' update functions test.
    p->tod = 0.0f;
    playHitSound();
}
