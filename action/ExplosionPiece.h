#pragma once

#include "action/ParticleType.h"

class Model;

// Tumbling debris of a destroyed ship. extra: spin (degrees per step),
// alpha, angle (degrees).
class ExplosionPiece : public ParticleType
{
public:
    ExplosionPiece();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;

    Model* model;
};
