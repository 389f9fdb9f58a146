#pragma once

#include <cstdint>

#include "render/SpriteOutline.h"

class GLBitmapCollection;

// The background of the menus and the battle: 300 star points and three
// translucent nebula sprites drifting down behind the play plane, so the
// ship seems to fly up the screen. It steps on the real-time clock in every
// context, races during a hyperspace jump and performs the jump itself once
// the jump's time has run out.
//
// Every random choice is a draw of the shared generator in a fixed order, so
// the sky of a run and what the later components draw depend on it.
//
// Singleton<Starfield>: created by Game::init, deleted first by ~Game; it is
// never re-initialised, so a new battle keeps the sky.
class Starfield
{
public:
    enum
    {
        NUM_STARS = 300,
        NUM_NEBULAS = 3
    };

    struct Star
    {
        float x, y, z, speed, r, g, b;
    };

    struct Nebula
    {
        float x, y, z, speed, r, g, b;
        float sizeX, sizeY;  // scale factors of the sprite
        float angle;         // degrees about the view axis
        float maxY;          // half the vertical extent as drawn: the wrap margin
    };

    // Takes the sheet "bitmaps/nebula"; without it (or its sprite "Nebula")
    // the nebulas still move but are not drawn.
    Starfield();
    ~Starfield();

    Starfield(const Starfield&) = delete;
    Starfield& operator=(const Starfield&) = delete;

    // Fills stars and nebulas at depth z (the nebulas at z, z + 1, z + 2).
    void init(float z);
    // One real-time logic step: moves the sky; during a jump it speeds up and
    // more than 20 s of game time after the jump began the jump happens.
    void update();
    void draw(bool stars, bool nebulas);
    void updatePrevs();

    void pickSize(Nebula& n);
    void findMax(Nebula& n);
    void pickColor(Nebula& n);

    // How much faster than normal the sky moves d game-clock seconds after
    // a jump began.
    static float speedFactor(float d);
    // Moves everything down by f times its speed, re-picking what left.
    void move(float f);

    GLBitmapCollection* nebulaBitmaps;  // from the bitmap cache, not owned; may be null
    uint32_t nebulaIndex;
    float nebulaHalfWidth;
    float nebulaHalfHeight;
    Star stars[NUM_STARS];
    float prevStarY[NUM_STARS];
    Nebula nebulas[NUM_NEBULAS];
    float prevNebulaY[NUM_NEBULAS];
    // The nebula sprite's visible part, drawn in place of its whole quad.
    SpriteOutline nebulaOutline;
};
