#pragma once

#include <string>

#include "action/ParticleType.h"
#include "enemies/LPath.h"
#include "foundation/Point3D.h"

class LEnemy;
class ParticleGroup;

// The common part of the enemies. An enemy is a particle type of its own
// that owns exactly one particle of the group "Enemies"; it is not in the
// type registry and deletes itself in the update that finds its particle
// dead (a hit, or the reset of the groups).
//
// Its flight is a state machine over flight paths: the entry path from the
// spawn point, a one-second path home, the idle path repeated at home, and
// from there attack and retreat paths until one ends beyond the bottom or
// top edge, when the enemy is moved above the top edge and flies home
// again. A path is flown from the enemy's current origin (offset), one
// segment per second of the game clock.
//
// Every enemy counts itself in GameState::numObjects from its construction
// until its removal, and in GameState::enemyAttackCount while it attacks
// or retreats.
class BaseEnemy : public ParticleType
{
public:
    enum State
    {
        StateIdle = 0,
        StateEntry = 1,
        StateAttack = 2,
        StateRetreat = 3,
        StateGoingHome = 4,
    };

    // Takes the definition; the subclass then creates the particle.
    BaseEnemy(LEnemy* definition, const std::string& name);
    ~BaseEnemy() override;

    // The path step, then the firing rule of the simple enemy.
    bool update(ParticleInfo* p) override;
    // The simple enemy's damage rule without the kill count.
    void hit(ParticleInfo* p, int damage, int index) override;
    using ParticleType::hit;

    // Chooses the next path and state when the current path is finished.
    void getNextPath();
    // Moves the enemy above the top edge and sends it home.
    void sendHome();
    // The finished path's end becomes the new origin.
    void updateOffset();
    // Multiplies the current matrix by the rotation that turns a model's
    // nose (its local -y) towards d.
    void alignWith(Point3D& d);

    LEnemy* lEnemy;  // owned
    int hp;
    float spawnTime;      // game-clock time of appearance
    float pathStartTime;  // game-clock time the current path began
    bool spawned;         // the first path step at or after spawnTime has run
    bool resetPrevs;      // the next path step does not interpolate its jump
    Point3D dir;          // unit flight direction
    Point3D prevDir;      // the direction one step before, for drawing
    Point3D pathPos;      // point of the current path, relative to offset
    Point3D offset;       // origin of the current path
    int state;
    int stateAfterHome;
    LPath* currentPath;
    LPath* pathAfterHome;
    int pathIndex;
    LPath homePath;                   // owns homeCurve
    BezierCurve<Point3D>* homeCurve;  // one segment, rewritten for every flight home
    ParticleInfo* particle;           // null when the group had no free record

    // The group "Enemies", fetched by the first enemy made.
    static ParticleGroup* _enemyGroup;

protected:
    enum StepResult
    {
        Removed,  // the particle was dead: this enemy is deleted
        Waiting,  // before the spawn time
        Flying,
    };
    // Flies the current path for this logic step.
    StepResult pathStep(ParticleInfo* p);
    // Creates the particle (through the subclass's init) after dir is made
    // unit length.
    void spawnParticle();
    // Pushes the matrix and moves it to the particle's interpolated
    // position; false, with nothing pushed, before the enemy has spawned.
    bool pushAt(ParticleInfo* p);
    // The damage rule of the simple enemy; countKill adds a kill to the game.
    void takeHit(ParticleInfo* p, int damage, bool countKill);
    // Explosion pieces for one burst, by "horsePower".
    static void explode(const vec3& at);

private:
    // The last usable forward axis of alignWith.
    Point3D alignForward;

    // Points 1 to 3 of the home path (point 0 is the origin).
    void buildHomePath(const Point3D& p1, const Point3D& p2, const Point3D& p3);
};
