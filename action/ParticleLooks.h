#pragma once

#include <string>

class GLBitmapFont;
class Model;
struct ParticleInfo;

// The models and the font of the particle types, found once by each type
// at construction, and the drawing the model and text types share.
class ParticleLooks
{
public:
    // The model from the model cache; null after "Unable to find model NAME".
    static Model* findModel(const std::string& name);
    // "bitmaps/arial-small" from the font cache; null after an ERROR line.
    static GLBitmapFont* findFont();
    // Half the model's extent in x; 0 without a model.
    static float getPseudoRadius(Model* model);

    // The model family: at the position, rotated by angle degrees about
    // the axis, lit and depth-tested as the frame is (colour set by the
    // caller).
    static void drawModel(Model* model, const ParticleInfo& at, float angle, float ax, float ay,
                          float az);
    // The text family: lighting and depth test off, at the position (facing
    // the viewer when billboard), the text left-aligned in the colour.
    static void drawText(GLBitmapFont* font, const std::string& text, const ParticleInfo& at,
                         bool billboard, float scaleX, float scaleY, float r, float g, float b,
                         float a);
};
