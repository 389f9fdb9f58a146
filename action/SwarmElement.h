#pragma once

#include "action/ParticleType.h"

// One element of a swarm: steers after its leader (`related`), drawn as a
// yellow kite along its flight; removed once hit or beyond x +-70, y +-50.
class SwarmElement : public ParticleType
{
public:
    SwarmElement();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;
};
