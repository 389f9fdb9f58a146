#include "shell/Video.h"

#include <cstdio>
#include <memory>
#include <string>

#include <GL/gl.h>
#include <SDL.h>

#include <cmath>

#include "action/Hero.h"
#include "action/ParticleGroupManager.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/Skill.h"
#include "enemies/StageManager.h"
#include "enemies/Starfield.h"
#include "foundation/Config.h"
#include "foundation/FPS.h"
#include "foundation/PNG.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/Value.h"
#include "galaxy/Planet.h"
#include "menus/MenuManager.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "render/BitmapManager.h"
#include "render/FontManager.h"
#include "render/GLBitmapFont.h"
#include "render/GLTexture.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "render/TextureManager.h"
#include "shell/ContextTable.h"
#include "shell/Game.h"
#include "shell/platform/Camera.h"
#include "shell/platform/GameState.h"
#include "shell/platform/Input.h"
#include "shell/platform/PointerGrab.h"
#include "shell/platform/RealTime.h"

Video::ModeSetter Video::modeSetter = &SDL_SetVideoMode;

// GL_VENDOR texts of the software renderer.
static const char* const SOFTWARE_VENDORS[] = {"Mesa", "Brian Paul"};

struct MaterialRow
{
    GLenum face;
    GLfloat specular[4];
    GLfloat shininess;
    GLfloat ambient[4];
    GLfloat diffuse[4];
};

static const MaterialRow MATERIALS[] = {
    {GL_FRONT, {0.6f, 0.6f, 0.6f, 0.5f}, 60.0f, {0.5f, 0.5f, 0.5f, 0.5f}, {0.4f, 0.4f, 0.4f, 0.5f}},
    {GL_BACK, {0.2f, 0.2f, 0.2f, 0.5f}, 10.0f, {0.3f, 0.3f, 0.3f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}},
};

static std::string glText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The icon from the working directory; must be set before the first mode.
static bool setIcon()
{
    SDL_Surface* icon = SDL_LoadBMP_RW(SDL_RWFromFile("icon.bmp", "rb"), 1);
    if (icon == nullptr) {
        return false;
    }
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
    return true;
}

Video::Video()
    : fullscreen(false),
      showStarfield(true),
      showNebulas(true),
      maxFPS(0),
      minFrameTime(0.0f),
      bpp(0),
      width(640),
      height(480),
      smallFont(nullptr),
      scoreFont(nullptr),
      gameOverFont(nullptr),
      board(nullptr),
      boardVisible(true),
      titleA(nullptr),
      titleB(nullptr),
      angle(0.0f),
      prevAngle(0.0f),
      textInput(15),
      hudIcons(),
      nextShow(0.0f),
      aCount(0),
      windowUp(false)
{
}

Video::~Video()
{
    Trace::Log(LOG_INFO) << "Video shutdown..." << std::endl;
    // Sheets and fonts delete their textures; a texture deleted after the
    // registry finds none and leaves it gone.
    Singleton<BitmapManager>::destroy();
    Singleton<FontManager>::destroy();
    Singleton<TextureManager>::destroy();
    delete titleA;
    titleA = nullptr;
    delete titleB;
    titleB = nullptr;
    Singleton<Skill>::destroy();
    Singleton<Camera>::destroy();
    windowUp = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

bool Video::init()
{
    Config* config = Singleton<Config>::instance();

    Trace::Log(LOG_INFO) << "Initializing Video..." << std::endl;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        Trace::Log(LOG_ERROR) << "Init Video: failed # " << SDL_GetError() << std::endl;
        return false;
    }
    Trace::Log(LOG_INFO) << "Video: OK" << std::endl;

    config->getInteger("maxFPS", maxFPS);
    if (maxFPS < 0) {
        // A negative limit has no frame time; it would never let a frame through.
        Trace::Log(LOG_WARNING) << "Video: maxFPS " << maxFPS << " is negative, frame rate not restricted" << std::endl;
        maxFPS = 0;
    }
    if (maxFPS != 0) {
        Trace::Log(LOG_INFO) << "Video: Restricting FPS to " << maxFPS << std::endl;
        minFrameTime = 1.0f / static_cast<float>(maxFPS);
    }

    config->getBoolean("fullscreen", fullscreen);

    Trace::Log(LOG_INFO) << "Setting program icon" << std::endl;
    if (!setIcon()) {
        Trace::Log(LOG_ERROR) << "Unable to load Icon" << std::endl;
        return false;
    }

    if (!setVideoMode()) {
        return false;
    }

    FontManager* fonts = Singleton<FontManager>::instance();
    struct FontRow
    {
        GLBitmapFont** field;
        const char* name;
        const char* shortName;
    };
    const FontRow fontRows[] = {
        {&smallFont, "bitmaps/arial-small", "arial-small"},
        {&scoreFont, "bitmaps/vipnaUpper", "vipnaUpper"},
        {&gameOverFont, "bitmaps/gameover", "gameover"},
    };
    for (const FontRow& f : fontRows) {
        *f.field = fonts->getResource(f.name);
        if (*f.field == nullptr) {
            Trace::Log(LOG_ERROR) << "Unable to get font... (" << f.shortName << ")" << std::endl;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            windowUp = false;
            return false;
        }
    }

    board = Singleton<BitmapManager>::instance()->getResource("bitmaps/board");
    if (board == nullptr) {
        Trace::Log(LOG_ERROR) << "Unable to load QuibbetBoard" << std::endl;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        windowUp = false;
        return false;
    }

    // A title that is missing or does not decode has been logged by the
    // resource manager.
    titleA = Singleton<ResourceManager>::instance()->getTexture("bitmaps/titleA.png");
    if (titleA == nullptr) {
        return false;
    }
    titleB = Singleton<ResourceManager>::instance()->getTexture("bitmaps/titleB.png");
    if (titleB == nullptr) {
        return false;
    }

    grabAndWarpMouse();

    Trace::Log(LOG_INFO) << "OpenGL info follows..." << std::endl;
    std::string vendor = glText(GL_VENDOR);
    for (const char* soft : SOFTWARE_VENDORS) {
        if (vendor.find(soft) != std::string::npos) {
            Trace::Log(LOG_WARNING) << "*** Using MESA software rendering." << std::endl;
            break;
        }
    }
    Trace::Log(LOG_INFO) << "  Vendor  : " << vendor << std::endl;
    Trace::Log(LOG_INFO) << "  Renderer: " << glText(GL_RENDERER) << std::endl;
    Trace::Log(LOG_INFO) << "  Version : " << glText(GL_VERSION) << std::endl;

    glViewport(0, 0, width, height);

    for (const MaterialRow& m : MATERIALS) {
        glMaterialfv(m.face, GL_SPECULAR, m.specular);
        glMaterialf(m.face, GL_SHININESS, m.shininess);
        glMaterialfv(m.face, GL_AMBIENT, m.ambient);
        glMaterialfv(m.face, GL_DIFFUSE, m.diffuse);
    }

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    return true;
}

bool Video::setVideoMode()
{
    Config* config = Singleton<Config>::instance();

    if (fullscreen) {
        Trace::Log(LOG_INFO) << "Fullscreen request." << std::endl;
    }

    // Sizes not configured are known for this run only, never saved.
    if (!config->getInteger("width", width)) {
        config->updateTransitoryKeyword("width", new Value(static_cast<int>(width)));
    }
    if (!config->getInteger("height", height)) {
        config->updateTransitoryKeyword("height", new Value(static_cast<int>(height)));
    }

    bool allow = false;
    config->getBoolean("allowAnyAspectRatio", allow);
    if (!allow && int64_t{height} * 4 / 3 != width) {
        int adjusted = aspectHeight(width);
        Trace::Log(LOG_WARNING) << "Adjusting height to be 3/4 of width (" << height << " -> " << adjusted
                                << ")." << std::endl;
        Trace::Log(LOG_WARNING) << "To allow any aspect ratio set allowAnyAspectRatio to true in config file."
                                << std::endl;
        height = adjusted;
        config->updateTransitoryKeyword("height", new Value(static_cast<int>(height)));
    }

    return openWindow();
}

bool Video::openWindow()
{
    uint32_t flags = SDL_OPENGL;
    if (fullscreen) {
        flags |= SDL_FULLSCREEN;
    }

    SDL_Surface* surface = modeSetter(width, height, bpp, flags);
    if (surface == nullptr) {
        Trace::Log(LOG_ERROR) << "Video Mode: failed #" << SDL_GetError() << std::endl;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        windowUp = false;
        return false;
    }
    windowUp = true;

    glViewport(0, 0, width, height);
    SDL_WM_SetCaption("Kelvaroth", "Drav");

    const SDL_Surface* screen = SDL_GetVideoSurface();
    Trace::Log(LOG_INFO) << "Video Mode: OK (" << screen->w << "x" << screen->h << "x"
                         << static_cast<int>(screen->format->BitsPerPixel) << ")" << std::endl;
    return true;
}

// The transitory display keywords as they were, to be put back after a
// failed mode change.
namespace {
struct TransitoryDisplayKeywords
{
    static constexpr const char* kKeys[3] = {"fullscreen", "width", "height"};
    std::unique_ptr<Value> value[3];  // null: the keyword was not set

    explicit TransitoryDisplayKeywords(Config* config)
    {
        for (int i = 0; i < 3; i++) {
            if (Value* v = findHash(std::string(kKeys[i]), config->transitory)) {
                value[i] = std::make_unique<Value>(*v);
            }
        }
    }
    // Puts every keyword back as it was (once: the copies go to the configuration).
    void restore(Config* config)
    {
        for (int i = 0; i < 3; i++) {
            if (value[i]) {
                config->updateTransitoryKeyword(kKeys[i], value[i].release());
            } else {
                config->removeTrans(kKeys[i]);
            }
        }
    }
};
}  // namespace

void Video::updateSettings()
{
    Config* config = Singleton<Config>::instance();

    bool oldFullscreen = fullscreen;
    int oldWidth = width;
    int oldHeight = height;
    config->getBoolean("fullscreen", fullscreen);
    int w = 0;
    int h = 0;
    config->getInteger("width", w);
    config->getInteger("height", h);

    if (fullscreen != oldFullscreen || w != width || h != height) {
        const bool failedBefore = failedMode.valid && failedMode.fullscreen == fullscreen &&
                                  failedMode.width == w && failedMode.height == h;
        if (failedBefore) {
            fullscreen = oldFullscreen;
        } else {
            TransitoryDisplayKeywords before(config);
            if (setVideoMode()) {
                failedMode.valid = false;
                reload();
            } else {
                failedMode = ModeRequest{true, fullscreen, w, h};
                before.restore(config);
                restoreMode(oldFullscreen, oldWidth, oldHeight);
            }
        }
    } else {
        failedMode.valid = false;
    }

    config->getBoolean("showStarfield", showStarfield);
    config->getBoolean("showNebulas", showNebulas);
}

// After a failed mode change: the window of the previous mode again, or,
// when even that fails, a clean end of the game with no window to draw on.
// The configuration keeps what it asks for (the failed mode is only not
// tried again while it asks for it), so nothing of this run's own settings
// becomes a saved one.
void Video::restoreMode(bool oldFullscreen, int oldWidth, int oldHeight)
{
    fullscreen = oldFullscreen;
    width = oldWidth;
    height = oldHeight;
    Trace::Log(LOG_WARNING) << "Video Mode: going back to " << width << "x" << height << std::endl;

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) >= 0) {
        // A new video subsystem knows nothing of key repeat and character codes.
        Input::enableKeyRepeat();
        if (textInput.on) {
            SDL_EnableUNICODE(1);
        }
        setIcon();
        if (openWindow()) {
            grabAndWarpMouse();
            reload();
            return;
        }
    }
    Trace::Log(LOG_ERROR) << "Video Mode: unable to restore the previous mode, ending the game." << std::endl;
    GameState::isAlive = false;
}

void Video::reload()
{
    // Without a window there is no context to upload to.
    if (!windowUp) {
        return;
    }
    Singleton<BitmapManager>::instance()->reload();
    Singleton<FontManager>::instance()->reload();
    if (titleA != nullptr) {
        titleA->reload();
    }
    if (titleB != nullptr) {
        titleB->reload();
    }
    Singleton<ModelManager>::instance()->reload();
    Singleton<PlanetManager>::instance()->reload();
}

void Video::grabAndWarpMouse()
{
    SDL_ShowCursor(0);
    PointerGrab::take(PointerGrab::timeout);
    SDL_WarpMouse(static_cast<Uint16>(width / 2), static_cast<Uint16>(height / 2));
    // The warp's own motion (and anything else pending) must not reach
    // input; a quit request (a signal, the window's close) must.
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event)) {
        quit = quit || event.type == SDL_QUIT;
    }
    if (quit) {
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
}

bool Video::update()
{
    float now = RealTime::now();
    if (frameTimer.settingsDue(now)) {
        updateSettings();
    }
    if (maxFPS != 0 && !frameTimer.frameDue(now, minFrameTime)) {
        return true;
    }
    FPS::_wpp.Update();
    if (!windowUp) {
        return true;
    }

    drawScene();
    drawOverlay(now);
    SDL_GL_SwapBuffers();
    return true;
}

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
        float x0 = 350.0f + 150.0f * static_cast<float>(i), x1 = x0 + 150.0f;
        halves[i]->bind();
        glBegin(GL_QUADS);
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

    Game* game = Singleton<Game>::_instance;
    const ContextTable::Row& context = ContextTable::row(game ? game->getContext() : ContextNone);
    if (context.starfield && Singleton<Starfield>::_instance != nullptr) {
        Singleton<Starfield>::_instance->draw(showStarfield, showNebulas);
    }
    if (context.battle) {
        Hero* hero = Singleton<Hero>::_instance;
        if (hero && hero->alive) {
            glPushMatrix();
            hero->draw();
            glPopMatrix();
        }
        // After 10 s of a jump the battle stands still and is hidden.
        bool frozen = game->battleFrozen(GameState::stopwatch.time());
        ParticleGroupManager* particles = Singleton<ParticleGroupManager>::_instance;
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
        if (now > nextShow) {
            nextShow = now + 0.5f;
            ParticleGroupManager* particles = Singleton<ParticleGroupManager>::_instance;
            aCount = particles ? particles->getAliveCount() : 0;
        }
        return aCount;
    }
    void counts(int32_t& alien, int32_t& empire, int32_t& rebel) override
    {
        StageManager* stages = Singleton<StageManager>::_instance;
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
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, 1000.5, -0.5, 750.5, -1000.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}

void Video::drawOverlay(float now)
{
    overlayView();

    Game* game = Singleton<Game>::_instance;
    Hero* hero = Singleton<Hero>::_instance;
    HeadsUpDisplay::Facts facts;
    facts.context = game ? game->getContext() : ContextNone;
    facts.alive = hero && hero->alive;
    facts.gameTime = GameState::stopwatch.time();
    facts.hyperspaceStartTime = game ? game->hyperspaceStartTime : 0.0f;
    facts.stageClearedTime = game ? game->stageClearedTime : 0.0f;
    Singleton<Config>::instance()->getBoolean("showFPS", facts.showFPS);
    facts.developer = GameState::isDeveloper;
    GameSource source(game, now, nextShow, aCount);

    overlay.clear();
    HeadsUpDisplay::battleTexts(facts, source, overlay);
    play(overlay);

    switch (ContextTable::row(facts.context).overlay) {
    case ContextTable::Overlay::TitleAndMenu:
        drawTitle();
        Singleton<MenuManager>::instance()->draw();
        return;
    case ContextTable::Overlay::Station:
        Singleton<PlanetManager>::instance()->draw();
        return;
    case ContextTable::Overlay::MessageBox:
        Singleton<MessageBoxManager>::instance()->draw();
        return;
    case ContextTable::Overlay::Board:
        break;
    }
    if (!boardVisible) {
        return;
    }
    // The board asks for the wave counts, which clear the stage-cleared
    // time while waves remain: after the texts have shown the docking.
    ScoreKeeper* score = Singleton<ScoreKeeper>::_instance;
    facts.score = score ? score->getCurrentScore() : 0;
    facts.kills = game ? game->kills : 0;
    facts.energy = hero ? hero->energy : 0;
    facts.shield = hero ? hero->shield : 0;
    facts.spin = prevAngle + (angle - prevAngle) * GameState::frameFraction;
    overlay.clear();
    HeadsUpDisplay::board(facts, source, overlay);
    play(overlay);
}

void Video::play(const HeadsUpDisplay::Steps& steps)
{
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

void Video::updateLogic()
{
    prevAngle = angle;
    angle += 5.0f;
}

void Video::takeSnapshot()
{
    static int32_t count = 0;

    Video* video = Singleton<Video>::instance();
    int w = video->width;
    int h = video->height;

    char name[32];
    snprintf(name, sizeof(name), "snap%02d.png", static_cast<int>(count));
    count++;  // used up even when saving fails

    if (!video->windowUp) {
        Trace::Log(LOG_ERROR) << "Failed to save snapshot." << std::endl;
        return;
    }

    // 24 bits per pixel, rows padded to 4 bytes: the same layout as
    // glReadPixels with the default pack alignment.
    SDL_Surface* surface = SDL_CreateRGBSurface(0, w, h, 24, 0, 0, 0, 0);
    if (surface == nullptr) {
        Trace::Log(LOG_ERROR) << "Failed to save snapshot." << std::endl;
        return;
    }
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, surface->pixels);

    Trace::Log(LOG_INFO) << "Writing snapshot: " << name << std::endl;
    PNG png(false);
    if (!png.Save(surface, name)) {
        Trace::Log(LOG_ERROR) << "Failed to save snapshot." << std::endl;
    }
    SDL_FreeSurface(surface);
}
