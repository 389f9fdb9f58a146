#pragma once

#include "action/Weapon.h"

// Two phaser shots straight up from the wing tips; red, stronger, dearer
// and slower with the damage multiplier.
class WingPhaser : public Weapon
{
public:
    WingPhaser();
    void launch(float x, float y, float z) override;
    void draw() override;

    Model* model;
    Model* pierceModel;
};
