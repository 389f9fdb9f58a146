#pragma once

#include "action/ParticleType.h"

class GLBitmapFont;

// A ticker line that crosses the view from right to left. From the
// template: text, colour and the drawing scales extra.y (x) and extra.z
// (y); extra.x holds the text's width at scale 0.1.
class StatusMessage : public ParticleType
{
public:
    StatusMessage();
    void init(ParticleInfo* p) override;
    bool update(ParticleInfo* p) override;
    void draw(ParticleInfo* p) override;

    GLBitmapFont* font;
};
