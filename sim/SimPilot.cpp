/*
 * A scripted pilot that drives the ship through the game's own action callbacks. Each fly call
 * holds fire and aims under the nearest enemy in view. The skilled kind also projects bullets and
 * enemies along straight paths and moves aside to the least dangerous place. Held keys are tracked
 * per action, so a callback fires only on a change.
 */
#include "sim/SimPilot.h"

#include <cmath>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "enemies/BaseEnemy.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "shell/platform/Callback.h"
#include "shell/platform/Input.h"
#include "shell/platform/Trigger.h"

// The ship's key speed (units per step) and the x range it may fly.
static const float KEY_SPEED = 3.0f;
static const float EDGE_X = 63.0f;
// How far ahead the skilled pilot looks, in logic steps, and how much room
// it leaves beyond touching.
static const int LOOK_AHEAD = 24;
static const float MARGIN = 2.0f;
// Places it considers, relative to the ship.
static const float STEPS_ASIDE[] = {0.0f,  -5.0f,  5.0f,  -10.0f, 10.0f, -16.0f,
                                    16.0f, -24.0f, 24.0f, -34.0f, 34.0f};

static ParticleGroup* group(const char* name)
{
    return Singleton<ParticleGroupManager>::instance()->getParticleGroup(name);
}

static float clampX(float x)
{
    return std::fmax(-EDGE_X, std::fmin(EDGE_X, x));
}

SimPilot::SimPilot(Kind k) : kind(k) {}

const char* SimPilot::name(Kind kind)
{
    return kind == Skilled ? "skilled" : "new player";
}

// Sends the action, with an empty Trigger, only when its state changes, and records the new state
// in held; repeating the same state each step does nothing.
void SimPilot::hold(const char* action, bool& held, bool down)
{
    if (held == down) {
        return;
    }
    held = down;
    Trigger t;
    Singleton<Input>::instance()->callbackManager.getCallback(action)->performAction(t, down);
}

// Presses and releases in one call, for one-shot actions such as HyperSpace; no held flag records
// the press.
void SimPilot::tap(const char* action)
{
    Trigger t;
    Callback* callback = Singleton<Input>::instance()->callbackManager.getCallback(action);
    callback->performAction(t, true);
    callback->performAction(t, false);
}

void SimPilot::releaseKeys()
{
    hold("MotionLeft", left, false);
    hold("MotionRight", right, false);
    hold("PrimaryFire", firing, false);
}

void SimPilot::collectThreats(float shipRadius)
{
    threats.clear();
    for (const char* name : {ENEMIES_BULLETS_GROUP, SHOOTABLE_ENEMY_BULLETS_GROUP}) {
        ParticleGroup* g = group(name);
        // Bullets move by their own velocity per step, and each threat's reach is the sum of both
        // radii plus MARGIN.
        for (ParticleInfo* p = g ? g->usedHead.next : nullptr; p; p = p->next) {
            threats.push_back({p->position.x, p->position.y, p->velocity.x, p->velocity.y,
                               shipRadius + p->radius + MARGIN});
        }
    }
    ParticleGroup* enemies = group(ENEMIES_GROUP);
    for (ParticleInfo* p = enemies ? enemies->usedHead.next : nullptr; p; p = p->next) {
        BaseEnemy* e = static_cast<BaseEnemy*>(p->particle);
        if (!e->spawned || e->state == BaseEnemy::StateIdle) {
            continue;
        }
        float reach = p->radius > 0.0f ? p->radius : 12.0f;  // a boss collides by its parts
        // An enemy's velocity is taken from its last step's displacement, position minus
        // prevPosition.
        threats.push_back({p->position.x, p->position.y, p->position.x - p->prevPosition.x,
                           p->position.y - p->prevPosition.y, shipRadius + reach + MARGIN});
    }
}

// Steps the ship toward goalX, at most KEY_SPEED per step, for LOOK_AHEAD steps against each
// threat's straight path. The first overlap scores LOOK_AHEAD + 1 - j, so a hit on the next step
// costs 24 and one at step 24 costs 1; each threat counts at most once.
float SimPilot::dangerOf(float shipX, float shipY, float goalX) const
{
    float danger = 0.0f;
    for (const Threat& t : threats) {
        float x = shipX;
        for (int j = 1; j <= LOOK_AHEAD; j++) {
            float d = goalX - x;
            x += std::fmax(-KEY_SPEED, std::fmin(KEY_SPEED, d));
            float dx = t.x + t.vx * j - x;
            float dy = t.y + t.vy * j - shipY;
            if (dx * dx + dy * dy < t.reach * t.reach) {
                danger += static_cast<float>(LOOK_AHEAD + 1 - j);
                break;
            }
        }
    }
    return danger;
}

void SimPilot::fly()
{
    Hero* hero = Singleton<Hero>::instance();
    // Neither early return sends a key, so keys already held stay held.
    if (!hero->alive || hero->pInfo == nullptr) {
        return;
    }
    // Fire stays down all battle; hold sends it only on the first call.
    hold("PrimaryFire", firing, true);
    // Where the ship is drawn (its published x and y lag until its first
    // step of a battle).
    const float shipX = hero->pInfo->position.x;
    const float shipY = hero->pInfo->position.y;

    // Under the nearest enemy in view.
    float goal = shipX;
    float nearest = 1e9f;
    ParticleGroup* enemies = group(ENEMIES_GROUP);
    for (ParticleInfo* p = enemies ? enemies->usedHead.next : nullptr; p; p = p->next) {
        BaseEnemy* e = static_cast<BaseEnemy*>(p->particle);
        if (!e->spawned || std::fabs(p->position.x) > EDGE_X || p->position.y > 50.0f) {
            continue;
        }
        float dx = p->position.x - shipX;
        float dy = p->position.y - shipY;
        float d = dx * dx + dy * dy;
        if (d < nearest) {
            nearest = d;
            goal = clampX(p->position.x);
        }
    }

    if (kind == Skilled) {
        collectThreats(hero->pInfo->radius);
        float best = dangerOf(shipX, shipY, goal);
        // The places aside are tried only when the aimed path scores danger. On ties the place
        // nearer the goal wins: with the goal at 20 and places 0, -5 and 5 scoring equally below
        // it, 5 is chosen.
        if (best > 0.0f) {
            float chosen = goal;
            for (float aside : STEPS_ASIDE) {
                float c = clampX(shipX + aside);
                float danger = dangerOf(shipX, shipY, c);
                if (danger < best ||
                    (danger == best && std::fabs(c - goal) < std::fabs(chosen - goal))) {
                    best = danger;
                    chosen = c;
                }
            }
            goal = chosen;
        }
    }

    float d = goal - shipX;
    // A key is pressed only when the gap exceeds half a step's travel, so a gap of 1.5 units or
    // less releases both keys.
    hold("MotionLeft", left, d < -KEY_SPEED * 0.5f);
    hold("MotionRight", right, d > KEY_SPEED * 0.5f);
}
