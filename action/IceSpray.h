#pragma once

#include "action/Weapon.h"

// A fan of five shots: ice balls, or poison balls (dearer) once the damage
// multiplier lifts a shot's damage above 99.
class IceSpray : public Weapon
{
public:
    IceSpray();
    void launch(float x, float y, float z) override;
    void draw() override;

    Model* model;
    Model* pierceModel;
};
