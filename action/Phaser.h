#pragma once

#include "action/Shot.h"

// The wing phaser's shot, registered as "WingPhaser1"; tinted by the template's colour.
class Phaser : public Shot
{
public:
    Phaser();
    void init(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
};
