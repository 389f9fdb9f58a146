#pragma once

#include <string>

#include "foundation/Point3D.h"

class LPath;

// One enemy as a level describes it: when and where it enters, where its
// home is, what it looks like and which paths it flies. Made by the
// EnemyFactory, owned by the enemy built from it. The path arrays belong
// to the definition, the paths themselves to the path cache.
class LEnemy
{
public:
    LEnemy() = default;
    ~LEnemy();
    LEnemy(const LEnemy&) = delete;
    LEnemy& operator=(const LEnemy&) = delete;

    float spawnTime = 0.0f;  // seconds after the level's activation
    Point3D spawnPoint;
    Point3D home;
    int numAttackPaths = 0;
    LPath** attackPaths = nullptr;
    int numRetreatPaths = 0;
    LPath** retreatPaths = nullptr;
    LPath* entryPath = nullptr;
    LPath* idlePath = nullptr;
    std::string modelName;  // without "models/" and suffixes
};
