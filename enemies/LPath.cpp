#include "enemies/LPath.h"

static Point3D minus(const Point3D& a, const Point3D& b)
{
    return Point3D{a.x - b.x, a.y - b.y, a.z - b.z};
}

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
