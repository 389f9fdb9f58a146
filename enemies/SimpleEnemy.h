#pragma once

#include "enemies/BaseEnemy.h"

class LEnemy;
class Model;

// The ordinary enemy ship: one model, one collision circle, a fireball now
// and then (BaseEnemy::update), and a death that scores, drops a pickup and
// bursts into pieces. Made by the EnemyFactory for every element whose
// "type" is not 1; deletes itself once its particle is dead.
class SimpleEnemy : public BaseEnemy
{
public:
    // Takes the definition and creates the enemy's particle.
    explicit SimpleEnemy(LEnemy* definition);

    void init(ParticleInfo* p) override;
    // Faces the flight direction, except at home (idle).
    void draw(ParticleInfo* p) override;
    // Hits below the hit points score 20 and smoke; the kill scores 100 in
    // an attack, else 50, and counts in Game::kills.
    void hit(ParticleInfo* p, int damage, int index) override;
    using ParticleType::hit;

    Model* model;  // "models/" + the definition's model name; not owned
};
