#pragma once

#include <string>
#include <vector>

#include "support/GLWindow.h"

class Game;
class Hero;
class Video;

// The whole game brought up once per process, as the entry function does,
// on the shipped data in a temporary working directory: a 1000 by 750
// window (one pixel per overlay unit, near enough), sound on SDL's dummy
// driver, no frame-rate limit. Brought up once, the game object lives
// until the process ends; each test starts from reset(): the main menu's
// state left, an empty battle, a full ship and an empty hold.
class FrameWorld
{
public:
    static FrameWorld& get();

    // Back to a quiet battle at game-clock time 0: no jump, waves not
    // cleared, hero alive with energy and shield 100, hold empty, every
    // particle group empty, icons at angle 0.
    void reset();

    // Draws one frame as Video::update does, but leaves it in the back
    // buffer (no swap) so that it can be read.
    void draw();
    // The pixel at overlay position (x, y) (bottom left origin).
    GLWindow::Pixel at(float x, float y) const;
    // The whole drawn frame, bottom row first.
    std::vector<GLWindow::Pixel> pixels() const;
    // The pixels of an overlay box, corners included, bottom row first.
    std::vector<GLWindow::Pixel> box(float x0, float y0, float x1, float y1) const;
    // Whether anything brighter than the dark sky is among the pixels.
    static bool lit(const std::vector<GLWindow::Pixel>& pixels);
    // Saves the drawn frame as NAME.png into $DRAV_SNAPSHOTS when it is set.
    void keep(const std::string& name) const;

    Game* game;
    Hero* hero;
    Video* video;
    bool ok = false;
    std::string error;

private:
    FrameWorld();
};
