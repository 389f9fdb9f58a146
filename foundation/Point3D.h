#pragma once

#include <cmath>

// A point in 3D; a plain value type. Arithmetic is done component by
// component where it is needed; the few vector operations that more than
// one place needs are here.
struct Point3D
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// a - b.
inline Point3D minus(const Point3D& a, const Point3D& b)
{
    return Point3D{a.x - b.x, a.y - b.y, a.z - b.z};
}

inline float length(const Point3D& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

inline Point3D cross(const Point3D& a, const Point3D& b)
{
    return Point3D{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
