#pragma once

#include "foundation/BezierCurve.h"
#include "foundation/Point3D.h"

// One flight path: a Bezier curve that begins at the origin, in play-field
// units, with its length in segments and its end points and directions.
// Loaded paths belong to the path cache (LPathManager); an enemy also keeps
// one of its own for its flight home.
class LPath
{
public:
    LPath() = default;
    explicit LPath(BezierCurve<Point3D>* curve_) : curve(curve_) {}
    ~LPath() { delete curve; }
    LPath(const LPath&) = delete;
    LPath& operator=(const LPath&) = delete;

    // Derives numSegments, start, startDir, end and endDir from the curve;
    // a curve without segments only sets numSegments to 0.
    void _init();

    bool flag = false;
    float numSegments = 0.0f;
    Point3D start;
    Point3D startDir;  // control point 1 - start
    Point3D end;
    Point3D endDir;                         // second-last control point - end: points backwards
    BezierCurve<Point3D>* curve = nullptr;  // owned
};
