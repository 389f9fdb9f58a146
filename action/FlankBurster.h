#pragma once

#include "action/Weapon.h"

// Two plasma waves, one to each side.
class FlankBurster : public Weapon
{
public:
    FlankBurster();
    void launch(float x, float y, float z) override;
    void draw() override;

    Model* model;
};
