#pragma once

// A point of the menus' virtual screen: 1000 by 750 units, origin at the
// bottom left, y upwards.
struct Point2D
{
    float x = 0.0f;
    float y = 0.0f;
};
