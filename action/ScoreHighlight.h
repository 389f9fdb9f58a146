#pragma once

#include "action/ParticleType.h"

class GLBitmapFont;

// A short text that drifts, grows and fades where something happened.
// From the template: position, colour, text. extra: a counter that is not
// drawn, scale, alpha.
class ScoreHighlight : public ParticleType
{
public:
    ScoreHighlight();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;

    GLBitmapFont* font;
};
