/*
 * Keeps a chain of cubic Bezier segments as one control-point array and answers position and
 * tangent queries along it. AddSegment grows the array through resize and fills in straight
 * segments, while Read replaces the counts and coordinates from text. Load picks the text stream
 * through the ResourceManager singleton. GetPos and GetTangent pass a whole-segment t through
 * segmentAt, which returns that segment's four points for Bezier to evaluate.
 */
#include "foundation/BezierCurve.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <istream>

#include "foundation/Bezier.h"
#include "foundation/Point3D.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/zStream.h"

// Selects a resource (a loose file first, then a pack or data-directory
// entry) and returns its stream, null when there is none. The stream lives
// until the next selection.
static std::istream* openResource(const std::string& name)
{
    ResourceManager* resources = Singleton<ResourceManager>::instance();
    if (!resources->selectResource(name)) {
        return nullptr;
    }
    return resources->getInputStream();
}

// One integer at the start of a line (after blanks), as "%d" would read it.
static bool scanInt(const std::string& line, long& out)
{
    const char* start = line.c_str();
    char* end = nullptr;
    // Cleared so that an ERANGE left over from an earlier call is not taken as an overflow of this
    // number.
    errno = 0;
    long v = strtol(start, &end, 10);
    // Nothing was consumed, as with an empty line or one starting with letters, so the caller
    // reports that field as missing.
    if (end == start) {
        return false;
    }
    if (errno == ERANGE) {
        v = v < 0 ? LONG_MIN : LONG_MAX;
    }
    out = v;
    return true;
}

// segments starts at -1, which makes pointCount 0, so points stays null until the first AddSegment
// or Read.
template <class P>
BezierCurve<P>::BezierCurve(int pointsPerSegment_)
    : points(nullptr), segments(-1), pointsPerSegment(pointsPerSegment_)
{
}

template <class P>
BezierCurve<P>::~BezierCurve()
{
    delete[] points;
}

template <class P>
void BezierCurve<P>::resize(int newSegments)
{
    // Taken before segments changes, since pointCount reads segments; going from 1 segment to 2
    // keeps points 0..3 and zeroes the new points 4..6.
    int oldCount = pointCount();
    segments = newSegments;
    P* fresh = new P[pointCount()]();
    for (int i = 0; i < oldCount && i < pointCount(); i++) {
        fresh[i] = points[i];
    }
    delete[] points;
    points = fresh;
}

template <class P>
void BezierCurve<P>::AddSegment(const P& p)
{
    if (segments < 0) {
        resize(0);
        points[0] = p;
        return;
    }
    // The current end is copied out because resize frees the array it lives in.
    P e = points[3 * segments];
    resize(segments + 1);
    // The inner points at one and two thirds of the way from e to p give a straight segment;
    // e=(0,0,0) and p=(3,0,0) give (1,0,0) and (2,0,0).
    float dx = (p.x - e.x) / 3.0f;
    float dy = (p.y - e.y) / 3.0f;
    float dz = (p.z - e.z) / 3.0f;
    // After resize, segments - 1 is the new segment's index, and q[0] is its start, the old end.
    P* q = points + 3 * (segments - 1);
    q[1].x = e.x + dx, q[1].y = e.y + dy, q[1].z = e.z + dz;
    q[2].x = p.x - dx, q[2].y = p.y - dy, q[2].z = p.z - dz;
    q[3] = p;
}

// The segment that t falls in, with t made local to it; null when t is out
// of range.
template <class P>
const P* BezierCurve<P>::segmentAt(float& t) const
{
    // !(t >= 0) also rejects NaN. With segments 3, t = 2.5 gives k 2 with local t 0.5, so points
    // 6..9 are used; t = 3 is clamped to k 2 with local t 1.
    if (segments < 1 || !(t >= 0.0f) || t > static_cast<float>(segments)) {
        return nullptr;
    }
    int k = static_cast<int>(std::floor(t));
    if (k > segments - 1) {
        k = segments - 1;
    }
    t -= static_cast<float>(k);
    return points + 3 * k;
}

template <class P>
void BezierCurve<P>::GetPos(float t, P& out) const
{
    if (const P* seg = segmentAt(t)) {
        // Bezier reads the four control points starting at seg and takes the local t.
        Bezier<P>(seg).Pos(t, out);
    }
}

template <class P>
void BezierCurve<P>::GetTangent(float t, P& out) const
{
    if (const P* seg = segmentAt(t)) {
        Bezier<P>(seg).TVec(t, out);
    }
}

template <class P>
P BezierCurve<P>::GetControlPoint(int i) const
{
    if (i < 0 || i >= pointCount()) {
        return P();
    }
    return points[i];
}

template <class P>
void BezierCurve<P>::SetControlPoint(int i, const P& p)
{
    if (i >= 0 && i < pointCount()) {
        points[i] = p;
    }
}

template <class P>
void BezierCurve<P>::ScaleCurve(float f)
{
    // Scales about the origin, so the curve also moves unless it starts there.
    for (int i = 0; i < pointCount(); i++) {
        points[i].x *= f;
        points[i].y *= f;
        points[i].z *= f;
    }
}

template <class P>
void BezierCurve<P>::MoveCurve(const P& d)
{
    for (int i = 0; i < pointCount(); i++) {
        points[i].x += d.x;
        points[i].y += d.y;
        points[i].z += d.z;
    }
}

template <class P>
bool BezierCurve<P>::Read(std::istream& in, const std::string& name)
{
    // Restored on every failure after the first field, so a rejected file leaves pointsPerSegment
    // as it was.
    const int oldPointsPerSegment = pointsPerSegment;
    std::string line;
    long value = 0;

    if (!std::getline(in, line) || !scanInt(line, value)) {
        Trace::Log(LOG_ERROR) << "Expected points per segment" << std::endl;
        return false;
    }
    // Clamped to the int range, so a line holding 5000000000 yields INT_MAX.
    pointsPerSegment = static_cast<int>(value < INT_MIN   ? INT_MIN
                                        : value > INT_MAX ? INT_MAX
                                                          : value);

    if (!std::getline(in, line) || !scanInt(line, value)) {
        pointsPerSegment = oldPointsPerSegment;
        Trace::Log(LOG_ERROR) << "Expected number of segments" << std::endl;
        return false;
    }
    // A count outside this range would be a negative or a huge allocation.
    if (value < 0 || value > MaxSegments) {
        pointsPerSegment = oldPointsPerSegment;
        Trace::Log(LOG_ERROR) << "Curve [" << name << "] line 2: segment count " << value
                              << " is not in 0.." << MaxSegments << std::endl;
        return false;
    }
    const int count = static_cast<int>(value);
    // A new count gives a fresh, zeroed array, while the same count keeps the old coordinates for
    // lines that are missing.
    if (count != segments) {
        delete[] points;
        segments = count;
        points = new P[pointCount()]();
    }

    for (int i = 0; i < pointCount(); i++) {
        if (!std::getline(in, line)) {
            break;  // the remaining points keep their values
        }
        // Fields fill x, y, z in order and stop at the first one strtof cannot read; "1 2" sets
        // only x and y.
        float* fields[3] = {&points[i].x, &points[i].y, &points[i].z};
        const char* cursor = line.c_str();
        for (float* field : fields) {
            char* end = nullptr;
            float v = strtof(cursor, &end);
            if (end == cursor) {
                break;
            }
            *field = v;
            cursor = end;
        }
    }
    // Still true when the text has fewer point lines than pointCount.
    return true;
}

template <class P>
bool BezierCurve<P>::Load(const char* name)
{
    const std::string resource = name ? name : "";
    std::istream* in = openResource(resource);
    if (!in) {
        Trace::Log(LOG_ERROR) << "Curve [" << resource << "] not found." << std::endl;
        return false;
    }
    // The stream is read at once, since it is only valid until the next resource selection.
    return Read(*in, resource);
}

// Compiles the members for Point3D here, to match the extern declaration in the header.
template class BezierCurve<Point3D>;
