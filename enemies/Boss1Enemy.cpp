/*
 * Builds the six-part boss: the constructor loads one model per part and creates the particle,
 * init sizes each part's collision circle, and update runs the shared path step and then the swarm
 * launches. A leader goes into the enemy-bullet group with a fresh serial in extra.z, and each
 * later element carries the leader's record in related and the same serial, the pair liveLeader
 * checks. The collision pass asks for six circles at the part offsets, and hit spends hp from
 * 10000 until the single death burst.
 */
#include "enemies/Boss1Enemy.h"

#include <GL/gl.h>

#include <cstdio>

#include "action/GroupLookup.h"
#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "action/SwarmLeader.h"
#include "enemies/LEnemy.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/Skill.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "foundation/Singleton.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "shell/platform/Audio.h"

// Indexed by Part, so the order must match that enum; each suffix follows the definition's model
// name, as in "models/" + name + "_Leg1".
static const char* const PartSuffix[Boss1Enemy::PARTS] = {"_Leg1", "_Leg2", "_Eye1",
                                                          "_Eye2", "_Face", "_Teeth"};

static vec3 plus(const vec3& a, const vec3& b, float dx, float dy)
{
    return vec3(a.x + b.x + dx, a.y + b.y + dy, a.z + b.z);
}

Boss1Enemy::Boss1Enemy(LEnemy* definition)
    : BaseEnemy(definition, "Boss1Enemy"), swarmLeader{}, leaderSerial{}
{
    ModelManager* models = Singleton<ModelManager>::instance();
    for (int i = 0; i < PARTS; i++) {
        parts[i] = models->getModel("models/" + definition->modelName + PartSuffix[i]);
        partOffset[i] = parts[i]->offset;
        partRadius[i] = 0.0f;
    }
    hp = 10000;
    // Must come after the loop: spawnParticle calls init, which reads the loaded part models.
    spawnParticle();
}

void Boss1Enemy::init(ParticleInfo* p)
{
    p->position.z = -100.0f;
    p->extra.x = 0.0f;
    p->extra.y = 0.0f;
    swarmLeader[0] = swarmLeader[1] = nullptr;
    p->damage = 1000;
    p->radius = 0.0f;  // the collision pass uses the parts' circles
    for (int i = 0; i < PARTS; i++) {
        // Half the model's width scaled up slightly by dividing by 1.8 instead of 2: a part 9
        // units wide gets a circle of radius 5.
        partRadius[i] = (parts[i]->bboxMax.x - parts[i]->bboxMin.x) / 1.8f;
    }
    p->tod = -1.0f;
    updatePrevs(p);
}

bool Boss1Enemy::update(ParticleInfo* p)
{
    StepResult step = pathStep(p);
    if (step == Removed) {
        return false;
    }
    if (step == Flying) {
        // Nothing is launched while the step is Waiting, before the spawn time.
        launchSwarms(p);
    }
    return true;
}

ParticleInfo* Boss1Enemy::liveLeader(int leg)
{
    // Gone when its record is free or holds another particle now.
    return SwarmLeader::leads(swarmLeader[leg], leaderSerial[leg]) ? swarmLeader[leg] : nullptr;
}

void Boss1Enemy::launchSwarms(ParticleInfo* p)
{
    static GroupLookup ebg(ENEMIES_BULLETS_GROUP);
    const int chance = Singleton<Skill>::instance()->fireChance;

    // The leader chance is fireChance out of 256 per step and the element chance below is out of
    // 32: fireChance 16 launches a leader one step in 16 and tries elements every other step.
    if (static_cast<int>(Random::next() & 255) < chance) {
        // Leader 0 leaves from Leg2 to the right, leader 1 from Leg1 to the left.
        const int leg = (Random::next() & 8) != 0 ? 0 : 1;
        const float side = leg == 0 ? 1.0f : -1.0f;
        ParticleInfo t;
        t.position = plus(p->position, partOffset[leg == 0 ? Leg2 : Leg1], 5.0f * side, -5.0f);
        t.velocity = vec3(side, -1.0f, 0.0f);
        t.extra.z = SwarmLeader::newSerial();
        // Each launch replaces this leg's record; with no bullet group the record becomes null but
        // the serial is still stored.
        swarmLeader[leg] = ebg ? ebg->newParticle("SwarmLeader", t) : nullptr;
        leaderSerial[leg] = t.extra.z;
        Singleton<Audio>::instance()->playSample("sounds/puididl.wav");
    }

    if (static_cast<int>(Random::next() & 31) < chance) {
        for (int leg = 0; leg < 2; leg++) {
            if (!swarmLeader[leg]) {
                continue;
            }
            // Drawn for a leader that has gone too, so that the shared
            // sequence does not depend on the leaders' lives.
            const float j = (Random::fraction() - 0.5f) * 5.0f;
            ParticleInfo* leader = liveLeader(leg);
            if (!leader) {
                continue;
            }
            const float side = leg == 0 ? 1.0f : -1.0f;
            ParticleInfo t;
            t.position =
                plus(p->position, partOffset[leg == 0 ? Leg2 : Leg1], (5.0f + j) * side, -5.0f + j);
            t.velocity = vec3(0.7f * side, -0.7f, 0.0f);
            t.related = leader;
            t.extra.z = leaderSerial[leg];
            if (ebg) {
                ebg->newParticle("SwarmElement", t);
            }
        }
    }
}

void Boss1Enemy::draw(ParticleInfo* p)
{
    // The last glPopMatrix balances the push pushAt made; returning here pushes nothing.
    if (!pushAt(p)) {
        return;
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < PARTS; i++) {
        glPushMatrix();
        glTranslatef(partOffset[i].x, partOffset[i].y, partOffset[i].z);
        parts[i]->draw();
        glPopMatrix();
    }
    glPopMatrix();
}

void Boss1Enemy::hit(ParticleInfo* p, ParticleInfo* other, int)
{
    static GroupLookup effects(EFFECTS_GROUP2);
    static GroupLookup bonus(BONUS_GROUP);
    ScoreKeeper* score = Singleton<ScoreKeeper>::instance();

    // Very strong hits take only 10.
    int points = 50;
    // A hit of 400 takes its full damage and scores 50; a hit of 401 takes only 10 and scores 10.
    if (other->damage <= 400) {
        hp -= other->damage;
    } else {
        hp -= 10;
        points = 10;
    }

    // The tod check allows the death burst once: after tod is 0, a further hit on this particle
    // falls through to the points and smoke below.
    if (hp < 1 && p->tod != 0.0f) {
        p->tod = 0.0f;
        char text[16];
        // The highlight shows what addToCurrentScore returns, in a buffer wide enough for any int.
        snprintf(text, sizeof(text), "%d", score->addToCurrentScore(5000));
        ParticleInfo highlight;
        highlight.position = p->position;
        highlight.text = text;
        highlight.color = vec3(1.0f, 1.0f, 1.0f);
        if (effects) {
            effects->newParticle("ScoreHighlight", highlight);
        }
        if (bonus) {
            bonus->newParticle("SuperBonus", p->position.x, p->position.y, p->position.z);
        }
        for (int i = 0; i < PARTS; i++) {
            explode(plus(p->position, partOffset[i], 0.0f, 0.0f));
        }
        Singleton<Audio>::instance()->playSample("sounds/explosion.wav");
        return;
    }

    score->addToCurrentScore(points);
    ParticleInfo smoke;
    smoke.position = other->position;
    smoke.velocity = vec3(dir.x * 0.6f, dir.y * 0.6f, 0.0f);
    if (effects) {
        effects->newParticle("MiniSmoke", smoke);
    }
}

int Boss1Enemy::getRadiiCount()
{
    return PARTS;
}

float Boss1Enemy::getRadius(int index)
{
    // An index outside 0 to 5 gets radius 0 instead of reading past the arrays.
    return index >= 0 && index < PARTS ? partRadius[index] : 0.0f;
}

vec3 Boss1Enemy::getOffset(int index)
{
    return index >= 0 && index < PARTS ? partOffset[index] : vec3(0.0f, 0.0f, 0.0f);
}
