#include "action/Shot.h"

#include "action/BitmapParticleType.h"
#include "action/ParticleInfo.h"
#include "action/ParticleType.h"

bool Shot::fly(ParticleType& type, ParticleInfo* p)
{
    if (p->tod == 0.0f) {
        return false;
    }
    type.updatePrevs(p);
    p->position.x += p->velocity.x;
    p->position.y += p->velocity.y;
    return BitmapParticleType::inBounds(p, 68.0f, 50.0f);
}
