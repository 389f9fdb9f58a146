/*
 * Fills a path's derived fields from its curve, whose segments share end points, so s segments
 * hold control points 0 to 3s.
 */
#include "enemies/LPath.h"

void LPath::_init()
{
    const int s = curve ? curve->segments : 0;
    if (s <= 0) {
        numSegments = 0.0f;
        return;
    }
    numSegments = static_cast<float>(s);
    start = curve->GetControlPoint(0);
    startDir = minus(curve->GetControlPoint(1), start);
    end = curve->GetControlPoint(3 * s);
    endDir = minus(curve->GetControlPoint(3 * s - 1), end);
}
