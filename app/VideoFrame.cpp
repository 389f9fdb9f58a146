/*
 * Draws each frame in two passes. drawScene sets up a perspective view, lighting and the camera,
 * then draws the starfield and the battle as the context table's row allows. drawOverlay switches
 * to a flat 1000-by-750 view and fills HeadsUpDisplay::Facts. It hands the HUD a GameSource that
 * asks the game only when a text needs it, and play() turns the resulting steps into OpenGL calls.
 * The Video members nextShow and aCount are shared with GameSource by reference, so the
 * particle-count throttle carries over from frame to frame.
 */
#include "shell/Video.h"

#include <cmath>
#include <string>

#include <GL/gl.h>

#include "action/Hero.h"
#include "action/ParticleGroupManager.h"
#include "app/Screens.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/StageManager.h"
#include "enemies/Starfield.h"
#include "foundation/Config.h"
#include "foundation/FPS.h"
#include "foundation/Singleton.h"
#include "galaxy/Planet.h"
#include "menus/PlanetManager.h"
#include "render/GLBitmapFont.h"
#include "render/GLTexture.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "shell/ContextTable.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/Screen.h"
#include "shell/platform/Camera.h"
#include "shell/platform/Input.h"

// The display's members that ask the game: the frame composed from the
// game's managers as the context table says, and the tie of the window
// code to the game (the station's art after a mode change). shell/Video.cpp
// keeps the window, the mode, the snapshot and the OpenGL state.

void Video::reloadGameArt()
{
    // instance() makes the station manager if none exists yet, so this also works before the
    // station screen was ever shown.
    Singleton<PlanetManager>::instance()->reload();
}

// Uses the overlay's flat coordinates, so it needs overlayView to have run first, as drawOverlay
// does. A missing half is skipped, leaving a gap where it would be.
void Video::drawTitle()
{
    // Two 512-pixel textures side by side, their outermost texels left out.
    const float lo = 1.0f / 512.0f, hi = 511.0f / 512.0f;
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    GLTexture* halves[2] = {titleA, titleB};
    for (int i = 0; i < 2; i++) {
        if (halves[i] == nullptr) {
            continue;
        }
        // For i = 0 the quad spans x 350 to 500, and for i = 1 it spans 500 to 650; both run from
        // y 560 to 740.
        float x0 = 350.0f + 150.0f * static_cast<float>(i), x1 = x0 + 150.0f;
        halves[i]->bind();
        glBegin(GL_QUADS);
        // The texture's lo row is mapped to the top edge (y 740) and its hi row to the bottom edge
        // (y 560).
        glTexCoord2f(lo, lo);
        glVertex3f(x0, 740.0f, -1.0f);
        glTexCoord2f(hi, lo);
        glVertex3f(x1, 740.0f, -1.0f);
        glTexCoord2f(hi, hi);
        glVertex3f(x1, 560.0f, -1.0f);
        glTexCoord2f(lo, hi);
        glVertex3f(x0, 560.0f, -1.0f);
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
}

// Half the view's height at distance 1: tan(26.565 degrees), just below 0.5.
static const double HALF_VIEW_ANGLE = 0.46364671579229366;

// Clears colour and depth, so it must come before the overlay is drawn on top.
void Video::drawScene()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // tan(0.4636) is about 0.5, so top is about 1.0 at the near plane, which is at 2. The x bounds
    // of about ±1.333 give a 4:3 view.
    double top = 2.0 * std::tan(HALF_VIEW_ANGLE);
    glFrustum(-top * 4.0 / 3.0, top * 4.0 / 3.0, -top, top, 2.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Camera* camera = Singleton<Camera>::instance();
    camera->update();
    camera->place();

    static const GLfloat lightPosition[] = {20.0f, 0.0f, -50.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);

    // The developer's outline of the visible part of the battle plane.
    if (GameState::isDeveloper) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glColor4f(1.0f, 1.0f, 1.0f, 0.1f);
        // h is about 50 and w about 66.7, which is the frustum's cross-section at depth 100. With
        // depth testing and lighting off, the quad is a faint overlay.
        const float h = 100.0f * std::tan(static_cast<float>(HALF_VIEW_ANGLE));
        const float w = h * 4.0f / 3.0f;
        glBegin(GL_QUADS);
        glVertex3f(-w, h, -100.0f);
        glVertex3f(w, h, -100.0f);
        glVertex3f(w, -h, -100.0f);
        glVertex3f(-w, -h, -100.0f);
        glEnd();
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
    }

    // existing() never creates the game. Without one, the row for ContextNone decides what is
    // drawn.
    Game* game = Singleton<Game>::existing();
    const ContextTable::Row& context = ContextTable::row(game ? game->getContext() : ContextNone);
    // The starfield is drawn only if it has already been made, since existing() does not create
    // it.
    if (context.starfield && Singleton<Starfield>::existing() != nullptr) {
        Singleton<Starfield>::existing()->draw(showStarfield, showNebulas);
    }
    if (context.battle) {
        Hero* hero = Singleton<Hero>::existing();
        if (hero && hero->alive) {
            // The push and pop keep the hero's transforms from carrying over into the particle
            // drawing.
            glPushMatrix();
            hero->draw();
            glPopMatrix();
        }
        // After 10 s of a jump the battle stands still and is hidden.
        bool frozen = game->battleFrozen(GameState::stopwatch.time());
        ParticleGroupManager* particles = Singleton<ParticleGroupManager>::existing();
        if (!frozen && particles) {
            particles->draw();
        }
    }
}

namespace {

// The overlay's questions to the game, asked only where it needs them.
class GameSource : public HeadsUpDisplay::Source
{
public:
    // now is this frame's time. nextShow and aCount refer to the Video's members, so what this
    // source writes outlives it.
    GameSource(Game* game, float now, float& nextShow, int32_t& aCount)
        : game(game), now(now), nextShow(nextShow), aCount(aCount)
    {
    }

    std::string hyperspaceAnswer() override { return game ? game->getHyperspaceAvailable() : ""; }
    std::string hyperspaceKey() override
    {
        return Singleton<Input>::instance()->getKeyForAction("HyperSpace");
    }
    std::string targetName() override
    {
        Planet* target = Singleton<PlanetManager>::instance()->getHyperspaceTarget();
        return target ? target->name : "";
    }
    std::string fpsText() override { return FPS::GetFPSString(); }
    int32_t particleCount() override
    {
        // The count is refreshed at most every 0.5 s. For example, with now = 3.2 and nextShow =
        // 3.0, it counts and sets nextShow to 3.7; frames before then return the cached aCount.
        if (now > nextShow) {
            nextShow = now + 0.5f;
            ParticleGroupManager* particles = Singleton<ParticleGroupManager>::existing();
            aCount = particles ? particles->getAliveCount() : 0;
        }
        return aCount;
    }
    void counts(int32_t& alien, int32_t& empire, int32_t& rebel) override
    {
        // Without a stage manager, the caller's values are left as they were.
        StageManager* stages = Singleton<StageManager>::existing();
        if (stages) {
            stages->getCounts(alien, empire, rebel);
        }
    }
    int32_t held(const std::string& good) override
    {
        // Before any campaign the hold is empty and its look-up hands out
        // the shared fallback item, which the ship is armed from too.
        return game ? game->cargo.findItem(good).quantity : 0;
    }

private:
    Game* game;
    float now;
    float& nextShow;
    int32_t& aCount;
};

}  // namespace

void Video::overlayView()
{
    // The view is 1000 by 750 units with a half-unit margin on each side, and y runs upward, so
    // 740 lies near the top. The depth range of ±1000 leaves room for the icon models' z.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, 1000.5, -0.5, 750.5, -1000.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Depth testing and lighting are off for text and quads; the Lights step turns them back on
    // for icons.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}

void Video::drawOverlay(float now)
{
    overlayView();

    Game* game = Singleton<Game>::existing();
    Hero* hero = Singleton<Hero>::existing();
    HeadsUpDisplay::Facts facts;
    facts.context = game ? game->getContext() : ContextNone;
    facts.alive = hero && hero->alive;
    facts.gameTime = GameState::stopwatch.time();
    facts.hyperspaceStartTime = game ? game->hyperspaceStartTime : 0.0f;
    facts.stageClearedTime = game ? game->stageClearedTime : 0.0f;
    // Writes the configured flag into facts.showFPS.
    Singleton<Config>::instance()->getBoolean("showFPS", facts.showFPS);
    facts.developer = GameState::isDeveloper;
    GameSource source(game, now, nextShow, aCount);

    // The one overlay buffer is reused, so it is emptied before each build.
    overlay.clear();
    HeadsUpDisplay::battleTexts(facts, source, overlay);
    play(overlay);

    // Uses the same context as the texts, so the title, the screen and the board all agree with
    // them within one frame.
    const ContextTable::Row& row = ContextTable::row(facts.context);
    if (row.title) {
        drawTitle();
    }
    // A named screen draws instead of the board. The return also skips the board's texts.
    if (Screen* screen = screenNamed(row.screen)) {
        screen->draw();
        return;
    }
    if (!boardVisible) {
        return;
    }
    // The board asks for the wave counts, which clear the stage-cleared
    // time while waves remain: after the texts have shown the docking.
    ScoreKeeper* score = Singleton<ScoreKeeper>::existing();
    facts.score = score ? score->getCurrentScore() : 0;
    facts.kills = game ? game->kills : 0;
    facts.energy = hero ? hero->energy : 0;
    facts.shield = hero ? hero->shield : 0;
    // The spin is interpolated between the last two logic steps. For example, prevAngle 10, angle
    // 20 and frameFraction 0.25 give 12.5.
    facts.spin = prevAngle + (angle - prevAngle) * GameState::frameFraction;
    overlay.clear();
    HeadsUpDisplay::board(facts, source, overlay);
    play(overlay);
}

void Video::play(const HeadsUpDisplay::Steps& steps)
{
    // s.font indexes this array, so the HUD's font numbers follow this order. A font that is not
    // loaded skips its text.
    GLBitmapFont* fonts[] = {smallFont, scoreFont, gameOverFont};
    for (const HeadsUpDisplay::Step& s : steps) {
        switch (s.kind) {
        case HeadsUpDisplay::Step::Colour:
            glColor4fv(s.rgba);
            break;
        case HeadsUpDisplay::Step::Text:
            if (fonts[s.font] != nullptr) {
                fonts[s.font]->DrawString(s.text.c_str(), s.x, s.y, s.scale, s.scale, s.align);
            }
            break;
        case HeadsUpDisplay::Step::Quad:
            glBegin(GL_QUADS);
            glVertex3f(s.x, s.y, -1.0f);
            glVertex3f(s.x2, s.y, -1.0f);
            glVertex3f(s.x2, s.y2, -1.0f);
            glVertex3f(s.x, s.y2, -1.0f);
            glEnd();
            break;
        case HeadsUpDisplay::Step::Lights: {
            glEnable(GL_LIGHTING);
            glEnable(GL_DEPTH_TEST);
            // Directional, from the top right, in front of the screen.
            static const GLfloat direction[] = {820.0f, 620.0f, 500.0f, 0.0f};
            glLightfv(GL_LIGHT0, GL_POSITION, direction);
            glDisable(GL_TEXTURE_2D);
            break;
        }
        case HeadsUpDisplay::Step::Icon: {
            Model* model = nullptr;
            // Fixed icons are looked up once and kept in hudIcons by their index. Other models are
            // asked of the model manager on every step.
            if (s.fixedIcon >= 0) {
                Model*& cached = hudIcons[s.fixedIcon];
                if (cached == nullptr) {
                    cached = Singleton<ModelManager>::instance()->getModel(
                        HeadsUpDisplay::FIXED_ICON_MODELS[s.fixedIcon]);
                }
                model = cached;
            } else {
                model = Singleton<ModelManager>::instance()->getModel(s.model);
            }
            glPushMatrix();
            glTranslatef(s.x, s.y, s.z);
            // The rotations are applied in the listed order after the translation. The scale comes
            // last, so it does not change where the icon stands.
            for (int i = 0; i < s.rotations; i++) {
                const HeadsUpDisplay::Rotation& r = s.rotation[i];
                glRotatef(r.degrees, r.x, r.y, r.z);
            }
            glScalef(s.scale, s.scale, s.scale);
            model->draw();
            glPopMatrix();
            break;
        }
        }
    }
}
