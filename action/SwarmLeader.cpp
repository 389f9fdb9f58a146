#include "action/SwarmLeader.h"

#include <cmath>

#include "action/Hero.h"
#include "action/ParticleInfo.h"
#include "foundation/PerRun.h"
#include "foundation/Singleton.h"
#include "shell/GameState.h"

SwarmLeader::SwarmLeader() : SingleBitmapParticle("SwarmLeader", "BallOfIce"), curve(64)
{
    Point3D origin;
    curve.AddSegment(origin);
    curve.AddSegment(origin);
}

float SwarmLeader::newSerial()
{
    static PerRun<float> serial(0.0f);
    // Whole numbers stay exact in a float up to 2^24.
    *serial = *serial >= 16777216.0f ? 1.0f : *serial + 1.0f;
    return *serial;
}

bool SwarmLeader::leads(const ParticleInfo* p, float serial)
{
    return p && serial != 0.0f && p->extra.z == serial &&
           dynamic_cast<SwarmLeader*>(p->particle) != nullptr;
}

void SwarmLeader::init(ParticleInfo* p)
{
    p->tod = -1.0f;
    p->damage = 0;
    p->radius = 0.5f * halfWidth;
    p->extra.x = 0.0f;
    p->extra.y = 0.0f;
    // From the boss along the launch direction, into the ship from the
    // side it was launched to.
    Hero* hero = Singleton<Hero>::instance();
    const float x = p->position.x, y = p->position.y, vx = p->velocity.x, vy = p->velocity.y;
    p->controlPoints[0] = Point3D{x, y, 0.0f};
    p->controlPoints[1] = Point3D{x + 30.0f * vx, y + 30.0f * vy, 0.0f};
    p->controlPoints[2] = Point3D{hero->x + 30.0f * vx, hero->y - 30.0f * vy, 0.0f};
    p->controlPoints[3] = Point3D{hero->x, hero->y, 0.0f};
    GameState::enemyBulletCount++;
    updatePrevs(p);
}

bool SwarmLeader::update(ParticleInfo* p)
{
    // Hits leave tod alone, so tod 0 is the reset of the group: the leader
    // goes then whatever its elements do.
    const bool outside = std::fabs(p->position.x) > 70.0f || std::fabs(p->position.y) > 50.0f;
    if (p->tod == 0.0f || (p->extra.y < 0.5f && outside)) {
        GameState::enemyBulletCount--;
        p->extra.z = 0.0f;
        return false;
    }
    updatePrevs(p);
    for (int i = 0; i < 4; i++) {
        curve.SetControlPoint(i, p->controlPoints[i]);
    }
    Point3D at;
    if (p->extra.x <= 1.0f) {
        curve.GetPos(p->extra.x, at);
        p->position.x = at.x;
        p->position.y = at.y;
        p->extra.x += 0.01f;
    } else {
        Point3D before;
        curve.GetPos(0.99f, before);
        at = p->controlPoints[3];
        p->position.x += at.x - before.x;
        p->position.y += at.y - before.y;
    }
    return true;
}

void SwarmLeader::draw(ParticleInfo*) {}

void SwarmLeader::hit(ParticleInfo*, int, int) {}
