/*
 * Moves one enemy of a level as a particle type along Bézier paths, and handles its firing, damage
 * and death. Each logic step, update calls pathStep, which evaluates the current path at the game
 * time since pathStartTime. Once that time passes the path's segment count, getNextPath adds the
 * finished path's end to offset and picks the next path from a state machine: entry, a built path
 * home, idle, then attacks and retreats, with sendHome bringing the enemy back home.
 * GameState::numObjects and GameState::enemyAttackCount are kept in step with constructions,
 * removals, and moves into or out of attack. A kill sets tod to zero, and the next pathStep
 * deletes the object.
 */
#include "enemies/BaseEnemy.h"

#include <GL/gl.h>

#include <cmath>

#include "action/GroupLookup.h"
#include "action/ParticleDrawState.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "action/PieceCount.h"
#include "enemies/LEnemy.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/Skill.h"
#include "enemies/StageManager.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "foundation/Saturate.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/platform/Audio.h"

// Looked up by the first constructor that finds it null, then shared by every enemy.
ParticleGroup* BaseEnemy::_enemyGroup = nullptr;

// Game-clock time at which the current level was activated; enemies appear
// relative to it.
static float levelStartTime()
{
    return Singleton<StageManager>::instance()->levelStartTime;
}

// Shorter vectors count as no direction: a tangent that vanishes on paper
// comes out of the float arithmetic as a tiny vector of any direction.
static const float MinLength = 1e-4f;

// v divided by its length; a vector without a usable length (about zero,
// or not finite) leaves fallback unchanged instead.
static void setUnit(const Point3D& v, Point3D& fallback)
{
    float l = length(v);
    if (l > MinLength && std::isfinite(l)) {
        fallback = Point3D{v.x / l, v.y / l, v.z / l};
    }
}

static bool attacking(int state)
{
    return state == BaseEnemy::StateAttack || state == BaseEnemy::StateRetreat;
}

// Spawn time is the definition's time plus the level's start: a spawnTime of 3 in a level started
// at 100 gives 103, and the entry path starts then.
BaseEnemy::BaseEnemy(LEnemy* definition, const std::string& name)
    : ParticleType(name, false),
      lEnemy(definition),
      hp(100),
      spawnTime(definition->spawnTime + levelStartTime()),
      pathStartTime(spawnTime),
      spawned(false),
      resetPrevs(false),
      dir{0.0f, -1.0f, 0.0f},
      offset(definition->spawnPoint),
      state(StateEntry),
      stateAfterHome(StateIdle),
      currentPath(definition->entryPath),
      pathAfterHome(definition->idlePath),
      pathIndex(0),
      homeCurve(new BezierCurve<Point3D>(4)),
      particle(nullptr),
      alignForward{0.0f, 1.0f, 0.0f}
{
    // An entry path that starts without a direction flies downwards until
    // it has one.
    Point3D tangent = dir;
    // GetTangent writes into tangent, which starts as the current dir; setUnit replaces dir only
    // with a usable direction.
    currentPath->curve->GetTangent(0.0f, tangent);
    setUnit(tangent, dir);

    // The home path gets placeholder points here; buildHomePath later overwrites its four control
    // points and re-inits it.
    homeCurve->AddSegment(Point3D());
    homeCurve->AddSegment(Point3D());
    homePath.curve = homeCurve;
    homePath._init();

    if (!_enemyGroup) {
        _enemyGroup = Singleton<ParticleGroupManager>::instance()->getParticleGroup(ENEMIES_GROUP);
    }
    // Balanced by the decrement in pathStep when the enemy removes itself.
    GameState::numObjects++;
}

BaseEnemy::~BaseEnemy()
{
    // The enemy owns its LEnemy definition and deletes it with itself.
    delete lEnemy;
    // homeCurve goes with homePath.
}

void BaseEnemy::spawnParticle()
{
    if (_enemyGroup) {
        particle = _enemyGroup->newParticle(this, offset.x, offset.y, 0.0f);
    }
}

BaseEnemy::StepResult BaseEnemy::pathStep(ParticleInfo* p)
{
    // A zero tod is set by takeHit on a kill. After delete this, nothing may touch the object, so
    // update returns at once on Removed.
    if (p->tod == 0.0f) {
        GameState::numObjects--;
        if (attacking(state)) {
            GameState::enemyAttackCount--;
        }
        delete this;
        return Removed;
    }
    // The path parameter runs from 0 to numSegments in game-clock units. For a 3-segment path at t
    // = 3.4, the next path starts at t = 0.4, and pathStartTime moves on by 3.
    float t = GameState::startOfGameStep - pathStartTime;
    if (t < 0.0f) {
        return Waiting;
    }
    spawned = true;
    float n = currentPath->numSegments;
    prevDir = dir;
    if (t > n) {
        getNextPath();
        t -= n;
        pathStartTime += n;
        currentPath->curve->GetTangent(t, prevDir);
    }
    currentPath->curve->GetPos(t, pathPos);
    Point3D tangent = dir;
    currentPath->curve->GetTangent(t, tangent);
    setUnit(tangent, dir);

    // The old position is saved before moving so drawing can interpolate. After a jump such as
    // sendHome's, resetPrevs saves again, so no motion is drawn from the old place.
    updatePrevs(p);
    p->position.x = offset.x + pathPos.x;
    p->position.y = offset.y + pathPos.y;
    if (resetPrevs) {
        updatePrevs(p);
        resetPrevs = false;
    }
    return Flying;
}

bool BaseEnemy::update(ParticleInfo* p)
{
    StepResult step = pathStep(p);
    if (step == Removed) {
        return false;
    }
    if (step == Waiting) {
        return true;
    }

    static GroupLookup ebg(SHOOTABLE_ENEMY_BULLETS_GROUP);
    Skill* skill = Singleton<Skill>::instance();
    // On ROOKIE only idle or attacking enemies fire; on other skills any state fires while below
    // the bullet limit. The counter resets whether or not the roll succeeds, so each cycle fires
    // with a chance of fireChance/256.
    if (GameState::enemyBulletCount < skill->maxEnemyBullets &&
        (state == StateIdle || state == StateAttack || GameState::skill != Skill::ROOKIE)) {
        p->extra.x += 0.1f;
        if (p->extra.x > 0.5f) {
            if (static_cast<int>(Random::next() & 255) < skill->fireChance) {
                if (ebg) {
                    ebg->newParticle("BallOfFire", p->position.x, p->position.y, p->position.z);
                }
                Singleton<Audio>::instance()->playSample("sounds/laser3.wav");
            }
            p->extra.x = 0.0f;
        }
    }
    return true;
}

void BaseEnemy::getNextPath()
{
    // Adds the finished path's end to offset first, since paths are relative to offset and the
    // next one must start where this one ended.
    updateOffset();
    switch (state) {
    case StateIdle:
        // Without an attack slot or attack paths, currentPath stays unchanged and the idle path
        // runs again.
        if (GameState::enemyAttackCount >= Singleton<Skill>::instance()->maxAttackers ||
            lEnemy->numAttackPaths < 1) {
            break;
        }
        // Values 0 to 128 stay idle, 129 of 256, so an attack starts with a chance of 127/256.
        if ((Random::next() & 255) <= 128) {
            break;
        }
        state = StateAttack;
        pathIndex = Random::mod(lEnemy->numAttackPaths);
        currentPath = lEnemy->attackPaths[pathIndex];
        Singleton<Audio>::instance()->playSample("sounds/attackWave.wav");
        GameState::enemyAttackCount++;
        break;
    case StateEntry: {
        stateAfterHome = StateIdle;
        pathAfterHome = lEnemy->idlePath;
        // Leave in the entry's direction of travel, arrive moving downwards.
        const Point3D& endDir = lEnemy->entryPath->endDir;
        // Home relative to offset; the second control point 50 above home makes the enemy arrive
        // moving downwards.
        Point3D p3 = minus(lEnemy->home, offset);
        buildHomePath(Point3D{-endDir.x, -endDir.y, -endDir.z}, Point3D{p3.x, p3.y + 50.0f, p3.z},
                      p3);
        state = StateGoingHome;
        currentPath = &homePath;
        break;
    }
    case StateAttack:
        // True for 255 of 256 values.
        if (lEnemy->numRetreatPaths > 0 && (Random::next() & 255) < 255) {
            state = StateRetreat;
            pathIndex = Random::mod(lEnemy->numRetreatPaths);
            currentPath = lEnemy->retreatPaths[pathIndex];
        }
        // An attack that ends below -60 or a retreat above 60 has left the field, so the enemy
        // re-enters from the top via sendHome.
        if (offset.y < -60.0f) {
            sendHome();
        }
        break;
    case StateRetreat:
        if (lEnemy->numAttackPaths > 0) {
            state = StateAttack;
            pathIndex = Random::mod(lEnemy->numAttackPaths);
            currentPath = lEnemy->attackPaths[pathIndex];
        }
        if (offset.y > 60.0f) {
            sendHome();
        }
        break;
    case StateGoingHome:
        state = stateAfterHome;
        currentPath = pathAfterHome;
        break;
    }
}

void BaseEnemy::sendHome()
{
    stateAfterHome = StateIdle;
    pathIndex = 0;
    pathAfterHome = lEnemy->idlePath;
    // Leaving attack or retreat for the trip home frees the attack slot.
    GameState::enemyAttackCount--;
    float u = Random::fraction();
    resetPrevs = true;
    offset.y = 60.0f;
    // fraction() in 0..1 gives an x shift from -15 to +15; 0.5 leaves x unchanged.
    offset.x += u * 30.0f - 15.0f;
    Point3D p3 = minus(lEnemy->home, offset);
    // Leaves straight downwards and arrives from 10 above home.
    buildHomePath(Point3D{0.0f, -10.0f, 0.0f}, Point3D{p3.x, p3.y + 10.0f, p3.z}, p3);
    state = StateGoingHome;
    currentPath = &homePath;
}

void BaseEnemy::buildHomePath(const Point3D& p1, const Point3D& p2, const Point3D& p3)
{
    homeCurve->SetControlPoint(0, Point3D());
    homeCurve->SetControlPoint(1, p1);
    homeCurve->SetControlPoint(2, p2);
    homeCurve->SetControlPoint(3, p3);
    homePath._init();
}

void BaseEnemy::updateOffset()
{
    offset.x += currentPath->end.x;
    offset.y += currentPath->end.y;
    offset.z += currentPath->end.z;
}

// Builds a rotation whose columns are s, f and u, with f opposite d. For d = (0,-1,0): f =
// (0,1,0), s = (1,0,0) and u = s×f = (0,0,1), the identity. The side check uses only x and y, so a
// d along the view axis also keeps the old alignForward.
void BaseEnemy::alignWith(Point3D& d)
{
    // Without a direction in the play plane (zero, or along the view axis)
    // the model keeps the last orientation it had.
    Point3D f{-d.x, -d.y, -d.z};
    float l = length(f);
    float side = std::sqrt(f.x * f.x + f.y * f.y);
    if (side > MinLength && std::isfinite(l)) {
        alignForward = Point3D{f.x / l, f.y / l, f.z / l};
    }
    f = alignForward;
    Point3D s = alignForward;
    setUnit(Point3D{f.y, -f.x, 0.0f}, s);
    Point3D u = f;
    setUnit(cross(s, f), u);
    const GLfloat m[16] = {s.x, s.y, s.z, 0.0f, f.x,  f.y,  f.z,  0.0f,
                           u.x, u.y, u.z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    glMultMatrixf(m);
}

bool BaseEnemy::pushAt(ParticleInfo* p)
{
    // Before its first path step the enemy is not drawn. A true result leaves a matrix pushed on
    // the GL stack.
    if (!spawned) {
        return false;
    }
    ParticleInfo q;
    interpolate(p, q);
    ParticleDrawState::modelState();
    glPushMatrix();
    glTranslatef(q.position.x, q.position.y, q.position.z);
    return true;
}

void BaseEnemy::hit(ParticleInfo* p, int damage, int)
{
    takeHit(p, damage, false);
}

void BaseEnemy::takeHit(ParticleInfo* p, int damage, bool countKill)
{
    static GroupLookup effects(EFFECTS_GROUP2);
    static GroupLookup bonus(BONUS_GROUP);
    // hp drops to zero or below only on a kill, so later hits in the same pass add no score, drops
    // or explosions.
    if (hp <= 0) {
        return;  // already killed in this collision pass
    }
    if (damage < 0) {
        Trace::Log(LOG_WARNING) << "NEGATIVE DAMAGE: " << damage << std::endl;
        damage = 30;
    }
    hp -= damage;
    ScoreKeeper* score = Singleton<ScoreKeeper>::instance();
    // A hit that does not kill scores 20 and sends smoke along dir at 0.6 of its length.
    if (hp > 0) {
        score->addToCurrentScore(20);
        ParticleInfo smoke;
        smoke.position = p->position;
        smoke.velocity = vec3(dir.x * 0.6f, dir.y * 0.6f, dir.z * 0.6f);
        if (effects) {
            effects->newParticle("MiniSmoke", smoke);
        }
        return;
    }
    p->tod = 0.0f;
    // Only a kill in StateAttack scores 100; retreating or idle kills score 50.
    score->addToCurrentScore(state == StateAttack ? 100 : 50);
    // Values 0 to 10 of 256 drop a SuperBonus, a chance of 11/256.
    const char* drop = (Random::next() & 255) < 11 ? "SuperBonus" : "Bonus1";
    if (bonus) {
        bonus->newParticle(drop, p->position.x, p->position.y, p->position.z);
    }
    // hit passes false, so only callers of takeHit that pass true count the kill.
    if (countKill) {
        Game* game = Singleton<Game>::instance();
        game->kills = addSaturated(game->kills, 1);
    }
    explode(p->position);
    Singleton<Audio>::instance()->playSample("sounds/explosion.wav");
}

void BaseEnemy::explode(const vec3& at)
{
    static GroupLookup effects(EFFECTS_GROUP2);
    if (!effects) {
        return;
    }
    // One effect particle per piece, as many as pieceCount gives for half the current horsePower.
    for (int i = pieceCount(GameState::horsePower * 0.5f); i > 0; i--) {
        effects->newParticle("ExplosionPiece", at.x, at.y, at.z);
    }
}
