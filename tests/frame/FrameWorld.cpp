/*
 * Brings the whole game up once per process so that frame tests can read back what it draws. get()
 * builds the single FrameWorld, whose constructor sets the sound driver, resources and
 * configuration and then calls Game::init. Before each test, reset() puts the shared singletons
 * back to a quiet battle. draw() renders the scene and the overlay without swapping, and at,
 * pixels, box and keep then read what it left in the back buffer.
 */
#include "FrameWorld.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "action/Hero.h"
#include "action/ParticleGroupManager.h"
#include "app/ActionCallbacks.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/StageManager.h"
#include "foundation/Config.h"
#include "foundation/PNG.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Value.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/Video.h"
#include "shell/platform/Input.h"
#include "shell/platform/RealTime.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

static std::string slurp(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

FrameWorld& FrameWorld::get()
{
    // A function-local static, built on first use, so every test in the process shares one started
    // game.
    static FrameWorld world;
    return world;
}

FrameWorld::FrameWorld() : game(nullptr), hero(nullptr), video(nullptr)
{
    // For the whole process, like the game object.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Static so that the directory lives as long as the process, like the game object.
    static TempDir dir(true);
    dir.write("icon.bmp", slurp(sourceDir() + "/game/icon.bmp"));
    Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");

    Config* config = Singleton<Config>::instance();
    useGameActions();
    config->handlers.push_back(Singleton<Input>::instance()->preinit());
    // The file is read before the transitory overrides, so the window is 1000 by 750, frames are
    // not limited and music is off whatever the file says.
    config->updateFromFile();
    config->updateTransitoryKeyword("width", new Value(1000));
    config->updateTransitoryKeyword("height", new Value(750));
    config->updateTransitoryKeyword("maxFPS", new Value(0));
    config->updateTransitoryKeyword("playMusic", new Value(false));

    game = Singleton<Game>::instance();
    // On failure ok stays false and hero and video stay null; callers assert ok before using them.
    if (!game->init()) {
        error = "the game did not start (see dravlog.txt)";
        return;
    }
    hero = Singleton<Hero>::instance();
    video = Singleton<Video>::instance();
    ok = true;
}

void FrameWorld::reset()
{
    game->context = ContextInGame;
    game->cancelJump();
    game->cancelDocking();
    game->kills = 0;
    game->cargo.clear();
    game->cargo.create(nullptr);
    game->currentPlanet = nullptr;
    Singleton<ScoreKeeper>::instance()->resetCurrentScore();
    Singleton<ParticleGroupManager>::instance()->reset();
    Singleton<StageManager>::instance()->waves.alienTotal = -1;
    hero->alive = true;
    hero->energy = 100;
    hero->shield = 100;
    video->angle = video->prevAngle = 0.0f;
    video->boardVisible = true;
    // A paused stopwatch at time 0 fixes the game clock, so timed parts of the frame draw the same
    // way each time.
    GameState::stopwatch.paused = true;
    GameState::stopwatch.pausedTime = 0.0f;
    GameState::frameFraction = 0.0f;
    GameState::isDeveloper = false;
    Singleton<Config>::instance()->updateTransitoryKeyword("showFPS", new Value(false));
    Singleton<Config>::instance()->updateTransitoryKeyword("showStarfield", new Value(false));
    Singleton<Config>::instance()->updateTransitoryKeyword("showNebulas", new Value(false));
    video->showStarfield = video->showNebulas = false;
}

void FrameWorld::draw()
{
    video->drawScene();
    video->drawOverlay(RealTime::now());
    // Waits until drawing is done, so that later glReadPixels calls see the whole frame.
    glFinish();
}

GLWindow::Pixel FrameWorld::at(float x, float y) const
{
    // The overlay spans -0.5..1000.5 by -0.5..750.5 over the window.
    int px = static_cast<int>((x + 0.5f) * video->width / 1001.0f);
    int py = static_cast<int>((y + 0.5f) * video->height / 751.0f);
    GLWindow::Pixel p = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(px, py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return p;
}

std::vector<GLWindow::Pixel> FrameWorld::pixels() const
{
    std::vector<GLWindow::Pixel> out(static_cast<size_t>(video->width) * video->height);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, video->width, video->height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

std::vector<GLWindow::Pixel> FrameWorld::box(float x0, float y0, float x1, float y1) const
{
    std::vector<GLWindow::Pixel> out;
    for (float y = y0; y <= y1; y += 1.0f) {
        for (float x = x0; x <= x1; x += 1.0f) {
            out.push_back(at(x, y));
        }
    }
    return out;
}

bool FrameWorld::lit(const std::vector<GLWindow::Pixel>& pixels)
{
    for (const GLWindow::Pixel& p : pixels) {
        // A channel sum over 60 counts as lit: 25,25,25 (75) is lit, 20,20,20 (60) is not.
        if (p.r + p.g + p.b > 60) {
            return true;
        }
    }
    return false;
}

void FrameWorld::keep(const std::string& name) const
{
    const char* out = std::getenv("DRAV_SNAPSHOTS");
    // Snapshots are optional: with the variable unset or empty nothing is saved, and no test
    // depends on them.
    if (out == nullptr || *out == '\0') {
        return;
    }
    int w = video->width, h = video->height;
    SDL_Surface* surface = SDL_CreateRGBSurface(0, w, h, 24, 0, 0, 0, 0);
    if (surface == nullptr) {
        return;
    }
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, surface->pixels);
    PNG png(false);
    png.Save(surface, std::string(out) + "/" + name + ".png");
    SDL_FreeSurface(surface);
}
