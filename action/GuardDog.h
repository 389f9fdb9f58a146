#pragma once

#include "action/Weapon.h"

// The empty second slot: it only barks.
class GuardDog : public Weapon
{
public:
    GuardDog();
    void launch(float x, float y, float z) override;
};
