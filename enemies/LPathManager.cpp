#include "enemies/LPathManager.h"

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
    curve->MoveCurve(Point3D{-first.x, -first.y, -first.z});
    curve->ScaleCurve(Scale);

    LPath* path = new LPath(curve);
    path->_init();
    Trace::Log(LOG_INFO) << "  Path [" << name << "]" << std::endl;
    return path;
}
