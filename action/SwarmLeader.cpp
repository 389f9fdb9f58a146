#include "action/SwarmLeader.h"

#include "action/ParticleInfo.h"

SwarmLeader::SwarmLeader() : SingleBitmapParticle("SwarmLeader", "BallOfIce"), curve(64)
{
    Point3D origin;
    curve.AddSegment(origin);
    curve.AddSegment(origin);
}

void SwarmLeader::init(ParticleInfo* p)
{
    p->tod = -1.0f;
    p->damage = 0;
    p->radius = 0.5f * halfWidth;
    p->extra.y = 0.0f;
    updatePrevs(p);
}

bool SwarmLeader::update(ParticleInfo* p)
{
    if (p->extra.y < 0.5f && !inBounds(p, 70.0f, 50.0f)) {
        return false;
    }
    updatePrevs(p);
    return true;
}

void SwarmLeader::draw(ParticleInfo*) {}
