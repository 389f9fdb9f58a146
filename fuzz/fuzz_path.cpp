// Feeds arbitrary text to the flight-path reader and evaluates the result.
#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/BezierCurve.h"
#include "foundation/Point3D.h"

// Each input is read as a flight path; only a path that reads successfully is evaluated, changed
// and scaled.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    BezierCurve<Point3D> curve(0);
    if (curve.Read(in, "fuzz.path")) {
        Point3D p;
        // Steps of 0.25 from half a unit before the start to half a unit past the last segment:
        // with 2 segments, t takes 13 values, -0.5 to 2.5, so positions and tangents are also
        // asked for outside the curve.
        for (float t = -0.5f; t <= static_cast<float>(curve.segments) + 0.5f; t += 0.25f) {
            curve.GetPos(t, p);
            curve.GetTangent(t, p);
        }
        // With 2 segments this asks for control point 6.
        curve.GetControlPoint(3 * curve.segments);
        curve.AddSegment(Point3D{1, 2, 3});
        curve.ScaleCurve(2.0f);
    }
    return 0;
}
