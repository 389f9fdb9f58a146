#pragma once

#include "menus/Point2D.h"

// An axis-aligned rectangle of the virtual screen; all four edges belong to
// it.
struct BoundingBox
{
    Point2D min;
    Point2D max;

    bool contains(const Point2D& p) const
    {
        return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
    }
    bool contains(float x, float y) const { return contains(Point2D{x, y}); }
};
