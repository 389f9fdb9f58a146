#pragma once

#include "action/Shot.h"

// An ice-spray shot.
class BallOfIce : public Shot
{
public:
    BallOfIce();
};
