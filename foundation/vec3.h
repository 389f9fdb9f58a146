#pragma once

// A three-float vector reachable by index (v) and by name (x, y, z, bound
// to v[0], v[1], v[2]). The components are not initialised.
class vec3
{
public:
    vec3() : x(v[0]), y(v[1]), z(v[2]) {}
    vec3(float x_, float y_, float z_) : vec3()
    {
        v[0] = x_;
        v[1] = y_;
        v[2] = z_;
    }
    // Copies the values; the references stay bound to this object.
    vec3(const vec3& o) : vec3(o.v[0], o.v[1], o.v[2]) {}
    vec3& operator=(const vec3& o)
    {
        v[0] = o.v[0];
        v[1] = o.v[1];
        v[2] = o.v[2];
        return *this;
    }

    float v[3];
    float& x;
    float& y;
    float& z;
};
