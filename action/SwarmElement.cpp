/*
 * Swarm members that steer toward their leader. A member adds itself to the leader's extra.y at
 * init and subtracts itself when removed. Both happen only while SwarmLeader::leads confirms that
 * related still holds the leader whose serial is in extra.z, so a pool slot reused by another
 * particle is neither followed nor changed. Steering adds 0.2 toward the leader plus jitter and
 * caps the speed at 2. Drawing is an untextured yellow quad pointing along the flight.
 */
#include "action/SwarmElement.h"

#include <GL/gl.h>

#include <cmath>

#include "action/ParticleDrawState.h"
#include "action/ParticleInfo.h"
#include "action/SwarmLeader.h"
#include "foundation/Random.h"

SwarmElement::SwarmElement() : ParticleType("SwarmElement", true) {}

void SwarmElement::init(ParticleInfo* p)
{
    p->radius = 1.0f;
    p->tod = -1.0f;
    p->damage = 1;
    // Only a confirmed leader is counted; the matching decrement happens in update on removal.
    if (SwarmLeader::leads(p->related, p->extra.z)) {
        p->related->extra.y += 1.0f;
    }
    updatePrevs(p);
}

bool SwarmElement::update(ParticleInfo* p)
{
    // extra.z: the serial of the leader it follows. A leader that is gone
    // is neither followed nor told.
    ParticleInfo* leader = SwarmLeader::leads(p->related, p->extra.z) ? p->related : nullptr;
    // Removal after a hit or outside x +-70, y +-50 first takes the member off the leader's count.
    if (p->tod == 0.0f || std::fabs(p->position.x) > 70.0f || std::fabs(p->position.y) > 50.0f) {
        if (leader) {
            leader->extra.y -= 1.0f;
        }
        return false;
    }
    if (leader) {
        float dx = leader->position.x - p->position.x + (Random::fraction() - 0.5f);
        float dy = leader->position.y - p->position.y + (Random::fraction() - 0.5f);
        float d = std::sqrt(dx * dx + dy * dy);
        // Skipped when the member sits on the leader, so that no division by a near-zero distance
        // occurs.
        if (d > 0.0001f) {
            // Example: a leader 3 units to the right, with no jitter, adds 0.2 to vx; a velocity
            // of (2, 0) would become (2.2, 0) and then be cut back to (2, 0).
            float vx = p->velocity.x + 0.2f * dx / d;
            float vy = p->velocity.y + 0.2f * dy / d;
            float v = std::sqrt(vx * vx + vy * vy);
            if (v > 2.0f) {
                vx *= 2.0f / v;
                vy *= 2.0f / v;
            }
            p->velocity.x = vx;
            p->velocity.y = vy;
        }
    }
    updatePrevs(p);
    p->position.x += p->velocity.x;
    p->position.y += p->velocity.y;
    return true;
}

void SwarmElement::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    // Along the current flight, between half a unit and one unit long.
    float ux = 0.5f * p->velocity.x;
    float uy = 0.5f * p->velocity.y;
    float length = std::sqrt(ux * ux + uy * uy);
    float scale = 1.0f;
    // Example: velocity (4, 0) gives length 2, scaled to 1; velocity (0.4, 0) gives 0.2, scaled to
    // 0.5; a member at rest keeps a zero quad.
    if (length >= 1.0f) {
        scale = 1.0f / length;
    } else if (length < 0.5f && length > 0.0f) {
        scale = 0.5f / length;
    }
    ux *= scale;
    uy *= scale;

    // Texturing is off in both branches; outside a pass, only lighting and depth test are switched
    // back on afterwards.
    const bool pass = ParticleDrawState::inPass();
    if (pass) {
        ParticleDrawState::need(false, false, false);
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
    }
    glPushMatrix();
    glTranslatef(at.position.x, at.position.y, at.position.z);
    glBegin(GL_QUADS);
    glColor4f(1.0f, 1.0f, 0.2f, 0.8f);
    // The tip lies twice the direction ahead, the sides are perpendicular and the tail is behind,
    // with alpha fading from 0.8 at the tip to 0.1 at the tail.
    glVertex3f(2.0f * ux, 2.0f * uy, 0.0f);
    glColor4f(1.0f, 1.0f, 0.2f, 0.5f);
    glVertex3f(-uy, ux, 0.0f);
    glColor4f(1.0f, 1.0f, 0.2f, 0.1f);
    glVertex3f(-ux, -uy, 0.0f);
    glColor4f(1.0f, 1.0f, 0.2f, 0.5f);
    glVertex3f(uy, -ux, 0.0f);
    glEnd();
    glPopMatrix();
    if (!pass) {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
    }
}

void SwarmElement::hit(ParticleInfo* p, int, int)
{
    // Marks the member dead; its next update removes it and releases its count on the leader.
    p->tod = 0.0f;
}
