#pragma once

#include <string>

#include "foundation/ResourceCache.h"

struct Mix_Chunk;

// The cache of decoded sound samples by resource name; owns the chunks.
// A member of the sound object, created by its initialisation and deleted
// with it.
class SampleManager : public ResourceCache<Mix_Chunk>
{
public:
    SampleManager() = default;
    ~SampleManager() override;

    // Decodes the named resource (from a loose file or a pack); null when
    // it is missing or no sample.
    Mix_Chunk* load(const std::string& name) override;
};
