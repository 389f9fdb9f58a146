#pragma once

// A point in 3D; a plain value type. Arithmetic is done component by
// component where it is needed.
struct Point3D
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
