#pragma once

#include <string>

#include "enemies/LPath.h"
#include "foundation/ResourceCache.h"

// The flight paths by name (without ".path"): each is loaded once, moved to
// start at the origin and scaled to play-field units, and shared by every
// enemy that names it. A path that fails to load is not cached, so every
// later request tries (and logs) again.
//
// Singleton<LPathManager>: created by the first enemy definition read,
// deleted by the game object at shut-down with every path it holds.
class LPathManager : public ResourceCache<LPath>
{
public:
    // Play-field units per unit of a path file.
    static constexpr float Scale = 0.15f;
    // Largest coordinate of a loaded path's point; a path beyond it (or with
    // a point that is no number) fails to load.
    static constexpr float MaxCoordinate = 1e6f;

    LPath* load(const std::string& name) override;
};
