#pragma once

#include <cstdint>

#include "shell/HeadsUpDisplay.h"
#include "shell/platform/FrameTimer.h"
#include "shell/platform/TextInput.h"

class Config;
class GLBitmapCollection;
class GLBitmapFont;
class GLTexture;
class Model;
struct SDL_Surface;

// The display: the one SDL window with its OpenGL context. It starts SDL's
// video subsystem, sets the icon, picks the video mode (4:3 unless told
// otherwise), loads what the frame needs, re-reads the display keywords
// every half second and rebuilds every OpenGL resource after a mode change.
// Video.cpp holds the window, the mode, the snapshot and the OpenGL state
// and knows nothing of the game; the frame, composed from the game's
// managers as shell/ContextTable says, is app/VideoFrame.cpp.
//
// Singleton<Video>: created by the game object's initialisation, deleted by
// the game object's destructor; its own destructor deletes the rendering
// caches, the difficulty object and the camera, and quits SDL.
class Video
{
public:
    Video();
    ~Video();

    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Brings the display up; false on any failure, already logged, with the
    // video subsystem quit and no window left.
    bool init();
    // (Re)creates the window in the configured mode; false on failure.
    bool setVideoMode();
    // Re-reads the display keywords and applies a mode change.
    void updateSettings();
    // Rebuilds every texture and display list after a mode change.
    void reload();
    // Hides, captures and centres the mouse pointer; drops pending events.
    void grabAndWarpMouse();

    // One frame, or none under the frame-rate limit; always true.
    bool update();
    // Once per in-game logic step: spins the heads-up display's icons.
    void updateLogic();
    // The 3D scene of the frame: state, projection, camera, light, the
    // starfield, then the battle (ship and particle groups) in the battle
    // and the pause.
    void drawScene();
    // The flat overlay: the battle's texts, then the screen of the context
    // or the heads-up display; now is real time, for the particle count.
    void drawOverlay(float now);
    // The overlay's projection: 1000 by 750 units from the bottom left, no
    // depth test, no lighting.
    static void overlayView();
    // Saves the window as "snapNN.png" in the working directory.
    void takeSnapshot();

    // Window height for a width under the 4:3 rule (any int width).
    static int aspectHeight(int width) { return static_cast<int>(int64_t{width} * 3 / 4); }

    // The call that opens the window, SDL_SetVideoMode; tests replace it to
    // make a mode change fail.
    typedef SDL_Surface* (*ModeSetter)(int width, int height, int bpp, uint32_t flags);
    static ModeSetter modeSetter;

    bool fullscreen;
    bool showStarfield;
    bool showNebulas;
    int32_t maxFPS;      // frame-rate limit, 0 = none; read once by init
    float minFrameTime;  // 1 / maxFPS
    int32_t bpp;         // 0: the desktop's depth
    int32_t width;
    int32_t height;
    GLBitmapFont* smallFont;     // owned by the font cache
    GLBitmapFont* scoreFont;     // owned by the font cache
    GLBitmapFont* gameOverFont;  // owned by the font cache
    GLBitmapCollection* board;   // owned by the bitmap cache
    bool boardVisible;
    GLTexture* titleA;  // owned
    GLTexture* titleB;  // owned
    float angle;        // spin of the heads-up display's icons, degrees
    float prevAngle;
    TextInput textInput;  // limit 15

private:
    static void readSize(Config* config, const char* key, int32_t& size);
    void readScreenSize();
    bool sizeFits() const;
    bool openWindow();
    bool reopenWindow(bool fullscreenMode, int w, int h);
    // The station's art, last of a reload (app/VideoFrame.cpp, with the
    // rest of what asks the game).
    void reloadGameArt();
    // The game's title above the main menu.
    void drawTitle();
    // Plays the overlay's steps with OpenGL.
    void play(const HeadsUpDisplay::Steps& steps);
    void restoreMode(bool oldFullscreen, int oldWidth, int oldHeight);

    FrameTimer frameTimer;
    HeadsUpDisplay::Steps overlay;  // kept to reuse its memory
    // The heads-up display's fixed icons, from the model cache on first use.
    Model* hudIcons[HeadsUpDisplay::FIXED_ICONS];
    float nextShow;  // real time after which the particle count is read again
    int32_t aCount;  // the developer's particle count
    // A window exists: from a successful setVideoMode until shut-down or a
    // failed mode change.
    bool windowUp;
    // The screen's size, read whenever a window is about to open with none
    // up (0: unknown), and the largest viewport of the OpenGL context, read
    // when a window opens (0: no context yet). They bound the window's size.
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t maxViewport[2];
};
