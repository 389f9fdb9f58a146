#pragma once

// One cubic Bezier segment in power basis: per axis the coefficients
// c0 + c1 t + c2 t^2 + c3 t^3, from four consecutive control points.
template <class P>
class Bezier
{
public:
    explicit Bezier(const P* p)
    {
        const float xs[4] = {p[0].x, p[1].x, p[2].x, p[3].x};
        const float ys[4] = {p[0].y, p[1].y, p[2].y, p[3].y};
        const float zs[4] = {p[0].z, p[1].z, p[2].z, p[3].z};
        calcCoeff(xs, cx);
        calcCoeff(ys, cy);
        calcCoeff(zs, cz);
    }

    void Pos(float t, P& out) const
    {
        out.x = pos(cx, t);
        out.y = pos(cy, t);
        out.z = pos(cz, t);
    }

    // Derivative with respect to t, not normalised.
    void TVec(float t, P& out) const
    {
        out.x = tangent(cx, t);
        out.y = tangent(cy, t);
        out.z = tangent(cz, t);
    }

    static void calcCoeff(const float* in, float* out)
    {
        out[0] = in[0];
        out[1] = -3.0f * in[0] + 3.0f * in[1];
        out[2] = 3.0f * in[0] - 6.0f * in[1] + 3.0f * in[2];
        out[3] = -in[0] + 3.0f * in[1] - 3.0f * in[2] + in[3];
    }

    float cx[4];
    float cy[4];
    float cz[4];

private:
    static float pos(const float* c, float t)
    {
        double d = t;
        return static_cast<float>(((d * c[1] + c[0]) + d * d * c[2]) + d * d * d * c[3]);
    }
    static float tangent(const float* c, float t)
    {
        double d = t;
        return static_cast<float>(c[1] + 2.0 * d * c[2] + 3.0 * d * d * c[3]);
    }
};
