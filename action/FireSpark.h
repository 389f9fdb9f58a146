#pragma once

#include <string>

#include "action/SingleBitmapParticle.h"

// "FireSpark1" to "FireSpark3": a spark that drifts a little and fades.
// extra: age, unused, alpha.
class FireSpark : public SingleBitmapParticle
{
public:
    explicit FireSpark(const std::string& name);
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
};
