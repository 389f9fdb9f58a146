#pragma once

#include <iosfwd>
#include <string>

// A chain of cubic Bezier segments joined end to start. `points` holds
// 3 * segments + 1 control points: the start, then per segment its two
// inner control points and its end. The parameter t of GetPos and
// GetTangent counts whole segments: [0, 1] is the first, [1, 2] the second.
template <class P>
class BezierCurve
{
public:
    explicit BezierCurve(int pointsPerSegment = 0);
    ~BezierCurve();
    BezierCurve(const BezierCurve&) = delete;
    BezierCurve& operator=(const BezierCurve&) = delete;

    // First call: the start point. Later calls append a straight segment
    // from the current end to p.
    void AddSegment(const P& p);

    // Out of range (t < 0, t > segments, or no segment): out unchanged.
    void GetPos(float t, P& out) const;
    void GetTangent(float t, P& out) const;

    // (0, 0, 0) outside 0 .. 3 * segments; Set ignores such indexes.
    P GetControlPoint(int i) const;
    void SetControlPoint(int i, const P& p);

    void ScaleCurve(float f);
    void MoveCurve(const P& d);

    // Reads the ".path" resource `name` (see Read).
    bool Load(const char* name);
    // Reads the curve text: pointsPerSegment, segments, then one control
    // point per line. `name` only labels the log lines.
    bool Read(std::istream& in, const std::string& name);

    // Upper limit of a curve file's segment count.
    static const int MaxSegments = 10000;

    P* points;
    int segments;  // -1: no point at all; 0: only the start point
    int pointsPerSegment;

private:
    int pointCount() const { return segments < 0 ? 0 : 3 * segments + 1; }
    void resize(int newSegments);
    const P* segmentAt(float& t) const;
};

struct Point3D;
extern template class BezierCurve<Point3D>;
