/*
 * Builds an ordinary enemy from its definition, then draws and damages its particle; the model
 * found at construction gives both the look and the collision radius.
 */
#include "enemies/SimpleEnemy.h"

#include <GL/gl.h>

#include "action/ParticleInfo.h"
#include "enemies/LEnemy.h"
#include "foundation/Singleton.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "shell/GameState.h"

SimpleEnemy::SimpleEnemy(LEnemy* definition)
    : BaseEnemy(definition, "SimpleEnemy"),
      model(Singleton<ModelManager>::instance()->getModel("models/" + definition->modelName))
{
    spawnParticle();
}

void SimpleEnemy::init(ParticleInfo* p)
{
    p->position.z = -100.0f;
    p->extra.x = 0.0f;
    p->extra.y = 0.0f;
    p->damage = 10;
    // The bounding box's width over 1.8: a width of 9 gives a radius of 5.
    p->radius = (model->bboxMax.x - model->bboxMin.x) / 1.8f;
    p->tod = -1.0f;
    updatePrevs(p);
}

void SimpleEnemy::draw(ParticleInfo* p)
{
    // Nothing was pushed, so there is nothing to pop.
    if (!pushAt(p)) {
        return;
    }
    if (state != StateIdle) {
        // Blends last step's direction into this step's by the frame fraction.
        const float f = GameState::frameFraction;
        Point3D d{prevDir.x + (dir.x - prevDir.x) * f, prevDir.y + (dir.y - prevDir.y) * f,
                  prevDir.z + (dir.z - prevDir.z) * f};
        alignWith(d);
    }
    model->draw();
    glPopMatrix();
}

void SimpleEnemy::hit(ParticleInfo* p, int damage, int)
{
    takeHit(p, damage, true);
}
