/*
 * Animates and draws the background sky: stars and nebula sprites fall down the screen at their
 * own speeds and are placed anew at the top once they leave. update() saves each y in the prev
 * arrays before moving, so draw() can blend old and new positions by the frame fraction; move()
 * and init() overwrite those saved values whenever an object is placed anew. During a hyperspace
 * jump, update() scales every speed by speedFactor() of the jump's age and triggers the jump once
 * that age passes the arrival time. Nebula wrapping rests on maxY, the sprite's rotated half
 * height, which findMax() must recompute after any change of size or angle.
 */
#include "enemies/Starfield.h"

#include <GL/gl.h>

#include <cmath>

#include "foundation/Random.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "render/BitmapManager.h"
#include "render/GLBitmapCollection.h"
#include "render/GLTexture.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/TravelTimings.h"

// Play-field extent the sky fills, and the band a nebula wraps around.
static const float SKY_HALF = 100.0f;
// Nebulas wrap this far beyond the sky's middle, plus their own maxY.
static const float NEBULA_BAND = 50.0f;
static const float NEBULA_ALPHA = 0.3f;

Starfield::Starfield()
    : nebulaBitmaps(Singleton<BitmapManager>::instance()->getResource("bitmaps/nebula")),
      nebulaIndex(GLBitmapCollection::NOT_FOUND),
      nebulaHalfWidth(0.0f),
      nebulaHalfHeight(0.0f),
      stars(),
      prevStarY(),
      nebulas(),
      prevNebulaY(),
      nebulaOutline()
{
    // Without the sheet the nebulas are still placed and moved; draw() skips them.
    if (nebulaBitmaps == nullptr) {
        Trace::Log(LOG_ERROR) << "Unable to load nebula" << std::endl;
        return;
    }
    nebulaIndex = nebulaBitmaps->getIndex("Nebula");
    // Only an index within the sheet yields the sprite's size and outline; otherwise the half
    // sizes stay 0, which makes every maxY 0.
    if (nebulaIndex < nebulaBitmaps->count) {
        nebulaHalfWidth = static_cast<float>(nebulaBitmaps->entry[nebulaIndex].width) * 0.5f;
        nebulaHalfHeight = static_cast<float>(nebulaBitmaps->entry[nebulaIndex].height) * 0.5f;
        nebulaOutline.measure(*nebulaBitmaps, nebulaIndex);
    }
}

Starfield::~Starfield() {}

void Starfield::init(float z)
{
    for (Star& s : stars) {
        // For fractions from 0 to 1, x and y spread over -SKY_HALF..SKY_HALF, and speeds run from
        // 0.25 to 1.25 units per step.
        s.x = Random::fraction() * 2.0f * SKY_HALF - SKY_HALF;
        s.y = Random::fraction() * 2.0f * SKY_HALF - SKY_HALF;
        s.z = z;
        s.speed = Random::fraction() + 0.25f;
        s.r = Random::fraction();
        s.g = Random::fraction();
        s.b = Random::fraction();
    }
    // Each nebula draws its size, angle, x, y, speed and colour in this order, and that order
    // decides which sky a given sequence of draws yields.
    for (int i = 0; i < NUM_NEBULAS; i++) {
        Nebula& n = nebulas[i];
        pickSize(n);
        n.angle = Random::fraction() * 360.0f;
        // Comes after the size and the angle, since maxY depends on both.
        findMax(n);
        n.x = (Random::fraction() - 0.5f) * 2.0f * SKY_HALF;
        n.y = (Random::fraction() - 0.5f) * 2.0f * SKY_HALF;
        n.speed = Random::fraction() * 1.5f + 0.25f;
        // One unit apart in depth, so the three sprites never share a plane.
        n.z = static_cast<float>(i) + z;
        pickColor(n);
    }
    // Without this, the first frame would blend from the zeroed prev arrays.
    updatePrevs();
}

void Starfield::updatePrevs()
{
    for (int i = 0; i < NUM_STARS; i++) {
        prevStarY[i] = stars[i].y;
    }
    for (int i = 0; i < NUM_NEBULAS; i++) {
        prevNebulaY[i] = nebulas[i].y;
    }
}

void Starfield::pickSize(Nebula& n)
{
    // Scale factors from 0.4 to 1.6 of the sprite's size.
    n.sizeX = Random::fraction() * 1.2f + 0.4f;
    n.sizeY = Random::fraction() * 1.2f + 0.4f;
}

void Starfield::findMax(Nebula& n)
{
    // Degrees to radians (pi / 180). The rotated sprite's corners (±w, ±h), with w and h its
    // scaled half sizes, reach heights ±w sin ± h cos, and the larger of the two sums bounds them:
    // at 0 degrees maxY is h, at 90 degrees it is w.
    float rad = n.angle * 0.017453292f;
    float a = n.sizeX * nebulaHalfWidth * std::sin(rad);
    float b = std::cos(rad) * n.sizeY * nebulaHalfHeight;
    n.maxY = std::fmax(std::fabs(b - a), std::fabs(a + b));
}

void Starfield::pickColor(Nebula& n)
{
    // Each from 0.1 to 1.1, then scaled by s: for 0.5 and 0.4, s is 2, giving 1.0 and 0.8.
    float c1 = Random::fraction() + 0.1f;
    float c2 = Random::fraction() + 0.1f;
    // k picks the lit pair: red-green, green-blue, or red-blue for any other value.
    int k = Random::mod(3);
    float s = 1.8f / (c1 + c2);
    c1 *= s;
    c2 *= s;
    // Two channels share 1.8, the third stays dark.
    switch (k) {
    case 0:
        n.r = c1, n.g = c2, n.b = 0.0f;
        break;
    case 1:
        n.r = 0.0f, n.g = c1, n.b = c2;
        break;
    default:
        n.r = c1, n.g = 0.0f, n.b = c2;
        break;
    }
}

float Starfield::speedFactor(float d)
{
    using namespace TravelTimings;
    // Normal speed until the countdown ends; then a linear rise up to the peak, and a linear fall
    // that reaches 0 at ARRIVAL.
    if (d < COUNTDOWN) {
        return 1.0f;
    }
    return d <= PEAK ? (d - RAMP_ZERO) * RAMP_GAIN : (ARRIVAL - d) * RAMP_GAIN;
}

void Starfield::update()
{
    // Done first, so draw() blends from the previous step's positions.
    updatePrevs();
    float f = 1.0f;
    Game* game = Singleton<Game>::instance();
    if (game->jumpUnderWay()) {
        // The jump's age on the game clock.
        float d = game->jumpAge(GameState::stopwatch.time());
        f = speedFactor(d);
        if (d > TravelTimings::ARRIVAL) {
            // While the start time is still set: the arriving ship keeps
            // its energy.
            game->hyperspaceJump();
            game->cancelJump();
        }
    }
    // f stays 1 outside a jump.
    move(f);
}

void Starfield::move(float f)
{
    for (int i = 0; i < NUM_STARS; i++) {
        Star& s = stars[i];
        s.y -= f * s.speed;
        // Wraps once a star drops below -SKY_HALF.
        if (s.y < -SKY_HALF) {
            // Back at the top without a streak across the screen.
            s.y = SKY_HALF;
            prevStarY[i] = SKY_HALF;
        }
    }
    for (int i = 0; i < NUM_NEBULAS; i++) {
        Nebula& n = nebulas[i];
        n.y -= f * n.speed;
        // Wraps only once the nebula is wholly below the band: for maxY 30 that is below y = -80,
        // and it comes back at y = 80.
        if (n.y < -NEBULA_BAND - n.maxY) {
            // A new nebula that enters the view whole.
            pickSize(n);
            n.angle = Random::fraction() * 360.0f;
            findMax(n);
            n.x = (Random::fraction() - 0.5f) * 2.0f * SKY_HALF;
            n.y = n.maxY + NEBULA_BAND;
            n.speed = Random::fraction() * 1.5f + 0.25f;
            // As for the stars: no blend across the leap back to the top.
            prevNebulaY[i] = n.y;
            pickColor(n);
        }
    }
}

void Starfield::draw(bool showStars, bool showNebulas)
{
    // Blend weight between the previous and the current step; 0 draws the previous y.
    float w = GameState::frameFractionOther;
    // Points and sprites keep their own colours; lighting is switched on again at the end,
    // whatever its state was before.
    glDisable(GL_LIGHTING);
    if (showStars) {
        glBegin(GL_POINTS);
        for (int i = 0; i < NUM_STARS; i++) {
            const Star& s = stars[i];
            glColor3f(s.r, s.g, s.b);
            glVertex3f(s.x, prevStarY[i] + (s.y - prevStarY[i]) * w, s.z);
        }
        glEnd();
    }
    // A nebula needs the sheet, its texture and a found index; without them only the stars show.
    bool sheet = nebulaBitmaps != nullptr && nebulaBitmaps->texture != nullptr &&
                 nebulaIndex < nebulaBitmaps->count;
    if (showNebulas && sheet) {
        glEnable(GL_TEXTURE_2D);
        nebulaBitmaps->texture->bind();
        for (int i = 0; i < NUM_NEBULAS; i++) {
            const Nebula& n = nebulas[i];
            glPushMatrix();
            glColor4f(n.r, n.g, n.b, NEBULA_ALPHA);
            glTranslatef(n.x, prevNebulaY[i] + (n.y - prevNebulaY[i]) * w, n.z);
            // The same rotation about the view axis that findMax() measured.
            glRotatef(n.angle, 0.0f, 0.0f, 1.0f);
            // Centred on the translated origin and scaled by sizeX and sizeY.
            nebulaOutline.drawC(*nebulaBitmaps, nebulaIndex, 0.0f, 0.0f, n.sizeX, n.sizeY, 0.0f);
            glPopMatrix();
        }
        glDisable(GL_TEXTURE_2D);
    }
    glEnable(GL_LIGHTING);
}
