#pragma once

#include "action/ParticleType.h"

// One element of a swarm: steers after its leader (`related`, whose serial
// it carries in extra.z), counted in the leader while it lives; drawn as a
// yellow kite along its flight; removed once hit or beyond x +-70, y +-50.
// Once its leader is gone it flies straight on.
class SwarmElement : public ParticleType
{
public:
    SwarmElement();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    void hit(ParticleInfo* p, int damage, int radiusIndex) override;
};
