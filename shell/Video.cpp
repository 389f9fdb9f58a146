#include "shell/Video.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include <GL/gl.h>
#include <SDL.h>

#include "foundation/Config.h"
#include "foundation/FPS.h"
#include "foundation/PNG.h"
#include "foundation/PerRun.h"
#include "foundation/RegularFile.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/Value.h"
#include "render/BitmapManager.h"
#include "render/FontManager.h"
#include "render/GLTexture.h"
#include "render/ModelManager.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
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

// The mode a start falls back to when the configured one does not open.
static const int DEFAULT_WIDTH = 640;
static const int DEFAULT_HEIGHT = 480;

static const char ICON_FILE[] = "icon.bmp";

// The icon from the working directory; must be set before the first mode.
// False when there is none; why holds the reason only for a name that is
// there but no regular, readable file. SDL reads through the descriptor
// the check opened and never opens the name itself.
static bool setIcon(std::string& why)
{
    RegularFile file(ICON_FILE);
    if (file.exists() && !file.readable()) {
        why = std::string(ICON_FILE) + ": " + file.error();
        return false;
    }
    SDL_RWops* rw = file.rwops();
    SDL_Surface* icon = rw != nullptr ? SDL_LoadBMP_RW(rw, 1) : nullptr;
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
      windowUp(false),
      screenWidth(0),
      screenHeight(0),
      maxViewport()
{
}

Video::~Video()
{
    Trace::Log(LOG_INFO) << "Video shutdown..." << std::endl;
    // Sprite sheets, fonts and the texture registry, then the titles, then
    // the difficulty and the camera (the list of app/ProcessState.cpp).
    // Sheets and fonts delete their textures; a texture deleted after the
    // registry finds none and leaves it gone.
    ProcessState::shutDown(ProcessState::Display);
    delete titleA;
    titleA = nullptr;
    delete titleB;
    titleB = nullptr;
    ProcessState::shutDown(ProcessState::DisplayLast);
    windowUp = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

bool Video::init()
{
    Config* config = Singleton<Config>::instance();
    // Every failure of the start ends here, after its lines (empty ones
    // are left out): no video subsystem and no window are left.
    auto failed = [this](std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) {
            if (!line.empty()) {
                Trace::Log(LOG_ERROR) << line << std::endl;
            }
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        windowUp = false;
        return false;
    };

    Trace::Log(LOG_INFO) << "Initializing Video..." << std::endl;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        return failed({std::string("Init Video: failed # ") + SDL_GetError()});
    }
    Trace::Log(LOG_INFO) << "Video: OK" << std::endl;

    config->getInteger("maxFPS", maxFPS);
    if (maxFPS < 0) {
        // A negative limit has no frame time; it would never let a frame through.
        Trace::Log(LOG_WARNING) << "Video: maxFPS " << maxFPS
                                << " is negative, frame rate not restricted" << std::endl;
        maxFPS = 0;
    }
    if (maxFPS != 0) {
        Trace::Log(LOG_INFO) << "Video: Restricting FPS to " << maxFPS << std::endl;
        minFrameTime = 1.0f / static_cast<float>(maxFPS);
    }

    config->getBoolean("fullscreen", fullscreen);

    Trace::Log(LOG_INFO) << "Setting program icon" << std::endl;
    std::string why;
    if (!setIcon(why)) {
        return failed({"Unable to load Icon", why});
    }

    // A configured mode that does not open (another screen, another
    // driver) must not end every start from now on: the default mode is
    // tried once, and then kept. Both have logged why they failed.
    if (!setVideoMode() && !reopenWindow(false, DEFAULT_WIDTH, DEFAULT_HEIGHT)) {
        return failed({});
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
            return failed({std::string("Unable to get font... (") + f.shortName + ")"});
        }
    }

    board = Singleton<BitmapManager>::instance()->getResource("bitmaps/board");
    if (board == nullptr) {
        return failed({"Unable to load QuibbetBoard"});
    }

    // A title that is missing or does not decode has been logged by the
    // resource manager.
    titleA = Singleton<ResourceManager>::instance()->getTexture("bitmaps/titleA.png");
    if (titleA == nullptr) {
        return failed({});
    }
    titleB = Singleton<ResourceManager>::instance()->getTexture("bitmaps/titleB.png");
    if (titleB == nullptr) {
        return failed({});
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

    readSize(config, "width", width);
    readSize(config, "height", height);

    bool allow = false;
    config->getBoolean("allowAnyAspectRatio", allow);
    if (!allow && int64_t{height} * 4 / 3 != width) {
        int adjusted = aspectHeight(width);
        Trace::Log(LOG_WARNING) << "Adjusting height to be 3/4 of width (" << height << " -> "
                                << adjusted << ")." << std::endl;
        Trace::Log(LOG_WARNING)
            << "To allow any aspect ratio set allowAnyAspectRatio to true in config file."
            << std::endl;
        height = adjusted;
        config->updateTransitoryKeyword("height", new Value(static_cast<int>(height)));
    }

    return openWindow();
}

// A size that is not configured, or is no positive number, counts as
// unset: the current size stays, known for this run only and never saved.
void Video::readSize(Config* config, const char* key, int32_t& size)
{
    int value = 0;
    const bool configured = config->getInteger(key, value);
    if (configured && value > 0) {
        size = value;
        return;
    }
    if (configured) {
        std::string text;
        config->getString(key, text);
        Trace::Log(LOG_WARNING) << "Video Mode: " << key << " [" << text
                                << "] is no positive number, " << size << " taken" << std::endl;
    }
    config->updateTransitoryKeyword(key, new Value(static_cast<int>(size)));
}

bool Video::openWindow()
{
    uint32_t flags = SDL_OPENGL;
    if (fullscreen) {
        flags |= SDL_FULLSCREEN;
    }

    if (!windowUp) {
        readScreenSize();
    }
    SDL_Surface* surface = sizeFits() ? modeSetter(width, height, bpp, flags) : nullptr;
    if (surface == nullptr) {
        Trace::Log(LOG_ERROR) << "Video Mode: failed #" << SDL_GetError() << std::endl;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        windowUp = false;
        return false;
    }
    windowUp = true;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);

    glViewport(0, 0, width, height);
    SDL_WM_SetCaption("Kelvaroth", "Drav");

    const SDL_Surface* screen = SDL_GetVideoSurface();
    Trace::Log(LOG_INFO) << "Video Mode: OK (" << screen->w << "x" << screen->h << "x"
                         << static_cast<int>(screen->format->BitsPerPixel) << ")" << std::endl;
    return true;
}

// Before any mode is set, SDL reports the desktop's size; the largest
// full-screen mode may be larger still.
void Video::readScreenSize()
{
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    screenWidth = info != nullptr ? info->current_w : 0;
    screenHeight = info != nullptr ? info->current_h : 0;
    SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_OPENGL);
    if (modes != nullptr && modes != reinterpret_cast<SDL_Rect**>(-1)) {
        for (SDL_Rect** mode = modes; *mode != nullptr; mode++) {
            screenWidth = std::max<int32_t>(screenWidth, (*mode)->w);
            screenHeight = std::max<int32_t>(screenHeight, (*mode)->h);
        }
    }
}

// Whether a window of the fields' size may be asked for; when not, SDL's
// error says why. No screen needs a window more than twice its size, and
// a driver may take minutes and gigabytes to make one (or never return);
// a side above the OpenGL viewport's limit, known once a context has been
// made, could not be drawn whole.
bool Video::sizeFits() const
{
    const int w = width;
    const int h = height;
    // SDL takes a side of 0 as the desktop's; the fields would then not
    // describe the window (the 4:3 height of a width of 1 is 0).
    if (w <= 0 || h <= 0) {
        SDL_SetError("no window of %dx%d", w, h);
        return false;
    }
    if (maxViewport[0] > 0 && (w > maxViewport[0] || h > maxViewport[1])) {
        SDL_SetError("%dx%d is larger than the OpenGL viewport's limit of %dx%d", w, h,
                     static_cast<int>(maxViewport[0]), static_cast<int>(maxViewport[1]));
        return false;
    }
    if (screenWidth > 0 && screenHeight > 0 &&
        (int64_t{w} > 2 * int64_t{screenWidth} || int64_t{h} > 2 * int64_t{screenHeight})) {
        SDL_SetError("%dx%d is more than twice the size of the screen (%dx%d)", w, h,
                     static_cast<int>(screenWidth), static_cast<int>(screenHeight));
        return false;
    }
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
        TransitoryDisplayKeywords before(config);
        if (setVideoMode()) {
            reload();
        } else {
            before.restore(config);
            restoreMode(oldFullscreen, oldWidth, oldHeight);
        }
    }

    config->getBoolean("showStarfield", showStarfield);
    config->getBoolean("showNebulas", showNebulas);
}

// After a failed mode change: the window of the previous mode again, or,
// when even that fails, a clean end of the game with no window to draw on.
void Video::restoreMode(bool oldFullscreen, int oldWidth, int oldHeight)
{
    if (reopenWindow(oldFullscreen, oldWidth, oldHeight)) {
        grabAndWarpMouse();
        reload();
        return;
    }
    Trace::Log(LOG_ERROR) << "Video Mode: unable to restore the previous mode, ending the game."
                          << std::endl;
    GameState::isAlive = false;
}

namespace {
// Sets a display keyword to the open mode's value where it is read from,
// when it asks for another: a keyword of this run only stays one, a
// persistent one is saved with the value that works.
template <class T>
void keepKeyword(Config* config, const char* key, T Value::*form, T open)
{
    const std::string name(key);
    if (Value* v = findHash(name, config->transitory)) {
        if (v->*form != open) {
            config->updateTransitoryKeyword(name, new Value(open));
        }
    } else if (Value* v = findHash(name, config->persistent)) {
        if (v->*form != open) {
            config->updateKeyword(name, new Value(open));
        }
    }
}
}  // namespace

// Opens the window in the given mode after setVideoMode failed (and so
// quit the video subsystem), and has the configuration ask for that mode:
// the next poll then sees no change, and the next start opens a window.
bool Video::reopenWindow(bool fullscreenMode, int w, int h)
{
    fullscreen = fullscreenMode;
    width = w;
    height = h;
    Trace::Log(LOG_WARNING) << "Video Mode: going back to " << width << "x" << height << std::endl;

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        Trace::Log(LOG_ERROR) << "Init Video: failed # " << SDL_GetError() << std::endl;
        return false;
    }
    // A new video subsystem knows nothing of key repeat and character codes.
    Input::enableKeyRepeat();
    if (textInput.on) {
        SDL_EnableUNICODE(1);
    }
    std::string why;
    setIcon(why);
    if (!openWindow()) {
        return false;
    }
    Config* config = Singleton<Config>::instance();
    keepKeyword(config, "fullscreen", &Value::b, fullscreen);
    keepKeyword(config, "width", &Value::i, static_cast<int>(width));
    keepKeyword(config, "height", &Value::i, static_cast<int>(height));
    return true;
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
    reloadGameArt();
}

void Video::grabAndWarpMouse()
{
    PointerGrab::hold();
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

void Video::updateLogic()
{
    prevAngle = angle;
    angle += 5.0f;
}

void Video::takeSnapshot()
{
    static PerRun<int32_t> count(0);

    Video* video = Singleton<Video>::instance();
    int w = video->width;
    int h = video->height;

    char name[32];
    snprintf(name, sizeof(name), "snap%02d.png", static_cast<int>(*count));
    (*count)++;  // used up even when saving fails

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
