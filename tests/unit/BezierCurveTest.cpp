/*
 * Exercises BezierCurve<Point3D> through its public fields and calls. AddSegment adds one end
 * point at a time, and GetPos and GetTangent take a parameter that counts whole segments. Read
 * parses a points-per-segment line, then a segment-count line, then one control point per line;
 * Load does the same from a file path. Each test checks the computed values and also what stays
 * unchanged on bad input. The standalone Bezier evaluator and vec3's shared name and index storage
 * are checked on their own.
 */
#include "foundation/BezierCurve.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/Bezier.h"
#include "foundation/Point3D.h"
#include "foundation/vec3.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

typedef BezierCurve<Point3D> Curve;

// Compares each axis within a few units in the last place, as EXPECT_FLOAT_EQ does, so exact
// decimal results like 1.5 or 0.75 pass.
static void expectPoint(const Point3D& p, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
    EXPECT_FLOAT_EQ(p.z, z);
}

// The name passed to Read is what its error messages quote, as the read-error test checks.
static bool readText(Curve& c, const std::string& text)
{
    std::istringstream in(text);
    return c.Read(in, "test.path");
}

TEST(BezierCurve, StraightSegment)
{
    // The constructor argument sets pointsPerSegment, as the read-error test shows by expecting it
    // back unchanged.
    Curve c(10);
    Point3D out{9, 9, 9};
    c.GetPos(0.0f, out);  // no point at all
    expectPoint(out, 9, 9, 9);

    // One end point makes no segment yet; it only sets where the first segment will start.
    c.AddSegment(Point3D{0, 0, 0});
    EXPECT_EQ(c.segments, 0);
    c.GetPos(0.0f, out);  // only a start point
    expectPoint(out, 9, 9, 9);

    // The second end point makes segment 0 with inner control points at thirds, so points 0..3 sit
    // at x = 0, 1, 2, 3. At t = 0.5 the cubic weights are 0.125, 0.375, 0.375 and 0.125, giving
    // 0.375 + 0.75 + 0.375 = 1.5.
    c.AddSegment(Point3D{3, 0, 0});
    ASSERT_EQ(c.segments, 1);
    for (int i = 0; i < 4; i++) {
        expectPoint(c.GetControlPoint(i), static_cast<float>(i), 0, 0);
    }
    c.GetPos(0.5f, out);
    expectPoint(out, 1.5f, 0, 0);
    c.GetPos(1.0f, out);
    expectPoint(out, 3, 0, 0);
    // Evenly spaced control points make the derivative 3 * (p1 - p0) = (3, 0, 0) at every t.
    for (float t : {0.0f, 0.3f, 1.0f}) {
        c.GetTangent(t, out);
        expectPoint(out, 3, 0, 0);
    }
    // A parameter below 0 or above the segment count leaves the output untouched, for both
    // position and tangent.
    for (float t : {-0.1f, 1.5f}) {
        Point3D keep{7, 7, 7};
        c.GetPos(t, keep);
        expectPoint(keep, 7, 7, 7);
        c.GetTangent(t, keep);
        expectPoint(keep, 7, 7, 7);
    }
    // Indexes outside 0..3 * segments read as the zero point and writes to them are dropped, so
    // points 0..3 keep their values.
    expectPoint(c.GetControlPoint(4), 0, 0, 0);
    expectPoint(c.GetControlPoint(-1), 0, 0, 0);
    c.SetControlPoint(-1, Point3D{5, 5, 5});
    c.SetControlPoint(4, Point3D{5, 5, 5});
    for (int i = 0; i < 4; i++) {
        expectPoint(c.GetControlPoint(i), static_cast<float>(i), 0, 0);
    }
}

TEST(BezierCurve, ParameterCountsSegments)
{
    Curve c;
    c.AddSegment(Point3D{0, 0, 0});
    c.AddSegment(Point3D{3, 0, 0});
    // Three end points make two segments and control points 0..6; segment 1 runs from (3, 0, 0) to
    // (3, 6, 0) with inner points (3, 2, 0) and (3, 4, 0).
    c.AddSegment(Point3D{3, 6, 0});
    ASSERT_EQ(c.segments, 2);
    Point3D out;
    // t = 1.5 is the middle of segment 1. At t = 2 the tangent is 3 * (p6 - p5) = 3 * (0, 2, 0).
    c.GetPos(1.5f, out);
    expectPoint(out, 3, 3, 0);
    c.GetPos(2.0f, out);  // end of the last segment
    expectPoint(out, 3, 6, 0);
    c.GetTangent(2.0f, out);
    expectPoint(out, 0, 6, 0);

    // Moving before scaling means the offset is scaled too: (3, 6, 0) + (1, 1, 1) = (4, 7, 1),
    // doubled to (8, 14, 2).
    c.MoveCurve(Point3D{1, 1, 1});
    c.ScaleCurve(2.0f);
    expectPoint(c.GetControlPoint(6), 8, 14, 2);
    expectPoint(c.GetControlPoint(0), 2, 2, 2);
}

TEST(Bezier, CubicCoefficients)
{
    const Point3D p[4] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 2}};
    Bezier<Point3D> b(p);
    Point3D out;
    b.Pos(0.5f, out);
    // De Casteljau at 0.5.
    expectPoint(out, 0.5f, 0.75f, 0.25f);
    // At the ends TVec is 3 * (p1 - p0) = (0, 3, 0) and 3 * (p3 - p2) = 3 * (0, -1, 2).
    b.TVec(0.0f, out);
    expectPoint(out, 0, 3, 0);
    b.TVec(1.0f, out);
    expectPoint(out, 0, -3, 6);
}

TEST(BezierCurve, ReadsCurveText)
{
    struct Case
    {
        const char* text;
        bool ok;
        int segments;
        Point3D first;
        Point3D last;
    };
    // Missing coordinates or missing lines read as zero and the read still succeeds. A point line
    // that is not numbers gives a zero point. Tabs, runs of spaces and CRLF endings are accepted.
    // An empty text, or a segment count that is not a number, blank, negative, too large or
    // overflowing, fails.
    const Case cases[] = {
        {"10\n1\n0 0 0\n1 0 0\n2 0 0\n3 1 -1\n", true, 1, {0, 0, 0}, {3, 1, -1}},
        {"10\n1\n5 6\n", true, 1, {5, 6, 0}, {0, 0, 0}},  // short line, file ends early
        {"10\n0\n1.5\t2.5   3.5\n", true, 0, {1.5f, 2.5f, 3.5f}, {1.5f, 2.5f, 3.5f}},
        {"10\n1\nx y z\n1 2 3\n", true, 1, {0, 0, 0}, {0, 0, 0}},
        {"10\r\n1\r\n1 2 3\r\n", true, 1, {1, 2, 3}, {0, 0, 0}},
        {"", false, -1, {}, {}},
        {"ten\n1\n", false, -1, {}, {}},
        {"10\n\n", false, -1, {}, {}},
        {"10\n-1\n", false, -1, {}, {}},
        {"10\n2000000000\n", false, -1, {}, {}},
        {"10\n99999999999999999999\n", false, -1, {}, {}},
        {"10\n-99999999999999999999\n", false, -1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting at 3 shows that each accepted text sets pointsPerSegment to 10.
        Curve curve(3);
        EXPECT_EQ(readText(curve, c.text), c.ok);
        // A failed read leaves segments at -1.
        EXPECT_EQ(curve.segments, c.segments);
        if (c.ok) {
            EXPECT_EQ(curve.pointsPerSegment, 10);
            Point3D first = curve.GetControlPoint(0);
            // With 0 segments the last control point is the first one.
            Point3D last = curve.GetControlPoint(3 * curve.segments);
            expectPoint(first, c.first.x, c.first.y, c.first.z);
            expectPoint(last, c.last.x, c.last.y, c.last.z);
        }
    }
}

TEST(BezierCurve, ReadErrorsKeepPointsPerSegment)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"abc\n", "*ERROR*: Expected points per segment\n"},
        {"7\nabc\n", "*ERROR*: Expected number of segments\n"},
        {"7\n-5\n", "*ERROR*: Curve [test.path] line 2: segment count -5 is not in 0..10000\n"},
    };
    for (const Case& c : cases) {
        // Even when the first line parses as 7, a failed read keeps the 4 given here.
        Curve curve(4);
        LogCapture log;
        EXPECT_FALSE(readText(curve, c.text));
        EXPECT_EQ(log.text(), c.message);
        EXPECT_EQ(curve.pointsPerSegment, 4);
    }
}

TEST(BezierCurve, SecondReadReusesArray)
{
    Curve curve;
    ASSERT_TRUE(readText(curve, "1\n1\n1 1 1\n2 2 2\n3 3 3\n4 4 4\n"));
    // A second read of the same size writes into the same array in place, so y and z of point 0
    // keep what the first read put there.
    Point3D* array = curve.points;
    ASSERT_TRUE(readText(curve, "1\n1\n5\n6 6 6\n7 7 7\n8 8 8\n"));
    EXPECT_EQ(curve.points, array);
    expectPoint(curve.GetControlPoint(0), 5, 1, 1);  // only x was on the line
    expectPoint(curve.GetControlPoint(3), 8, 8, 8);
}

TEST(BezierCurve, LoadsFileOrReportsMissing)
{
    TempDir dir(true);
    dir.write("paths/a.path", "2\n0\n1 2 3\n");
    Curve curve;
    // A missing file makes Load return false and log a not-found error naming the path.
    EXPECT_TRUE(curve.Load("paths/a.path"));
    expectPoint(curve.GetControlPoint(0), 1, 2, 3);
    LogCapture log;
    EXPECT_FALSE(curve.Load("paths/none.path"));
    EXPECT_EQ(log.text(), "*ERROR*: Curve [paths/none.path] not found.\n");
}

TEST(vec3, NamesAndIndexesShareStorage)
{
    // x, y and z share storage with v[0..2], while copy construction and assignment give each vec3
    // its own values.
    vec3 a(1, 2, 3);
    vec3 b(a);
    b.x = 9;
    EXPECT_EQ(b.v[0], 9);
    EXPECT_EQ(a.x, 1);
    a = b;
    a.v[2] = 5;
    EXPECT_EQ(a.z, 5);
    EXPECT_EQ(b.z, 3);
}
