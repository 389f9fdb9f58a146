/*
 * Loads one named path for the cache and moves it to start at the origin in play-field units. It
 * rejects any path with a control point that is too large or not a number, and on any failure it
 * frees the curve and returns null.
 */
#include "enemies/LPathManager.h"

#include <cmath>

#include "foundation/Trace.h"

LPath* LPathManager::load(const std::string& name)
{
    BezierCurve<Point3D>* curve = new BezierCurve<Point3D>(64);
    if (!curve->Load((name + ".path").c_str())) {
        Trace::Log(LOG_ERROR) << "Unable to load: " << name << std::endl;
        delete curve;
        return nullptr;
    }
    Point3D first = curve->GetControlPoint(0);
    // Moved before scaling, so that scaling about the origin keeps the start point there.
    curve->MoveCurve(Point3D{-first.x, -first.y, -first.z});
    curve->ScaleCurve(Scale);
    // An enemy on a path of wild points would fly nowhere (and never leave
    // its wave); within this bound the curve's arithmetic stays finite.
    for (int i = 0; curve->segments >= 0 && i <= 3 * curve->segments; i++) {
        const Point3D p = curve->GetControlPoint(i);
        // A NaN fails every comparison, so the negation rejects it too.
        if (!(std::fabs(p.x) <= MaxCoordinate && std::fabs(p.y) <= MaxCoordinate &&
              std::fabs(p.z) <= MaxCoordinate)) {
            Trace::Log(LOG_ERROR) << "Path [" << name << "]: control point " << i
                                  << " is not within +-" << MaxCoordinate << std::endl;
            Trace::Log(LOG_ERROR) << "Unable to load: " << name << std::endl;
            delete curve;
            return nullptr;
        }
    }

    LPath* path = new LPath(curve);
    path->_init();
    Trace::Log(LOG_INFO) << "  Path [" << name << "]" << std::endl;
    return path;
}
