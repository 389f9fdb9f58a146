#pragma once

#include <string>

#include "action/ParticleType.h"
#include "foundation/vec3.h"

class Model;

// What the pickups the ship collects share: the model of the type's own
// name ("models/<name>"), falling through "Bonus" and tumbling about a
// fixed axis; removed once collected or beyond y +-50. Each pickup says
// in hit what collecting it does.
class FallingPickup : public ParticleType
{
public:
    FallingPickup(const std::string& name, const vec3& axis);
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;

    Model* model;
    vec3 axis;  // the tumble's

protected:
    // The pickup's floating text, when the machine has the power for it.
    static void highlightIfPowerful(const ParticleInfo* p, float r, float g, float b,
                                    const char* text);
};
