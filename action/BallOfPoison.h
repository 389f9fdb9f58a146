#pragma once

#include "action/Shot.h"

// A poison shot of the ice spray and of the grenade's burst.
class BallOfPoison : public Shot
{
public:
    BallOfPoison();
};
