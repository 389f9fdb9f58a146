/*
 * What every collectable pickup shares. The model is found by the type's own name, and init,
 * update and draw go to Pickup's functions with that model. draw spins the model about the fixed
 * axis. Subclasses supply only hit, and may call highlightIfPowerful for their floating text.
 */
#include "action/FallingPickup.h"

#include "action/GroupLookup.h"
#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "action/Pickup.h"
#include "foundation/Constants.h"
#include "shell/GameState.h"

FallingPickup::FallingPickup(const std::string& name, const vec3& axis)
    : ParticleType(name, true), axis(axis)
{
    // A name without a model file leaves model as whatever findModel returns for it.
    model = ParticleLooks::findModel("models/" + name);
}

void FallingPickup::init(ParticleInfo* p)
{
    Pickup::init(*this, p, model, -1.3f);
}

bool FallingPickup::update(ParticleInfo* p)
{
    return Pickup::update(*this, p);
}

void FallingPickup::draw(ParticleInfo* p)
{
    // The axis given at construction, such as (1,0,0) for EnergyBlob.
    Pickup::draw(*this, p, model, axis.x, axis.y, axis.z);
}

void FallingPickup::highlightIfPowerful(const ParticleInfo* p, float r, float g, float b,
                                        const char* text)
{
    // The group is found once per run (see GroupLookup).
    static GroupLookup effects(EFFECTS_GROUP2);
    // Floating text is skipped unless horsePower is above 90.
    if (GameState::horsePower > 90.0f) {
        Pickup::highlight(effects, p, r, g, b, text);
    }
}
