#pragma once

#include "action/Weapon.h"

// One rocket per shot. No slot mounts it; the ship's rocket action fires
// rockets by itself.
class Stinger : public Weapon
{
public:
    Stinger();
    void launch(float x, float y, float z) override;
    void draw() override;

    Model* model;
};
