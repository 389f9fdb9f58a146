#pragma once

#include "enemies/BaseEnemy.h"
#include "foundation/vec3.h"

class LEnemy;
class Model;

// The large enemy of six part models (two legs, two eyes, face, teeth),
// each its own collision circle. It flies the common paths, launches
// swarms from its legs in every state, takes at most 10 from a hit
// stronger than 400, and dies in a bigger burst worth 5000 (not counted as
// a kill). Made by the EnemyFactory for elements of "type" 1.
class Boss1Enemy : public BaseEnemy
{
public:
    enum
    {
        PARTS = 6
    };
    enum Part
    {
        Leg1,
        Leg2,
        Eye1,
        Eye2,
        Face,
        Teeth
    };

    // Takes the definition and creates the boss's particle.
    explicit Boss1Enemy(LEnemy* definition);

    void init(ParticleInfo* p) override;
    // The path step, then the swarm attack.
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;
    // Every part that touches another particle.
    void hit(ParticleInfo* p, ParticleInfo* other, int index) override;
    using BaseEnemy::hit;
    int getRadiiCount() override;
    float getRadius(int index) override;
    vec3 getOffset(int index) override;

    Model* parts[PARTS];  // not owned
    float partRadius[PARTS];
    vec3 partOffset[PARTS];  // the models' own offsets
    // The record of the last leader launched from Leg2 (0) and Leg1 (1):
    // null before the first launch. It stays until the next launch from
    // that leg, also once the leader has gone (its record no longer holds
    // its serial: freed, or reused by another particle).
    ParticleInfo* swarmLeader[2];
    float leaderSerial[2];  // the serial each leader carries in extra.z

private:
    // The leader of a leg if its record still holds that leader, else null.
    ParticleInfo* liveLeader(int leg);
    void launchSwarms(ParticleInfo* p);
};
