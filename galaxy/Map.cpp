/*
 * Builds, ages, saves, loads, searches and draws the galaxy's planet list, which the map owns:
 * deletePlanets frees every planet and is called by the destructor, recreate and load. recreate
 * walks the grid cell by cell, placing XEN and TORRES at fixed points, skipping the reserved cells
 * and some others, and generating a planet in each remaining cell. It also makes XEN the game's
 * current planet and the station's hyperspace target. load reads planets until Planet::load stops
 * and bounds their count by MAX_PLANETS. draw uses the game's current planet and hold to place the
 * fuel disc.
 */
#include "galaxy/Map.h"

#include <GL/gl.h>

#include <cmath>
#include <istream>
#include <iterator>
#include <ostream>

#include "foundation/Random.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "galaxy/Planet.h"
#include "galaxy/SaveTokens.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"
#include "shell/Video.h"

// Cell size in light years: 38 columns of 20 make the 760-wide map, 30 rows of 20 the 600-high
// map.
static const int CELL = 20;
static const int COLUMNS = 38;
static const int ROWS = 30;
static_assert(COLUMNS * CELL == Map::WIDTH && ROWS * CELL == Map::HEIGHT, "the cells fill the map");

// Cells (x / 20, y / 20) that generation keeps empty; the story planets
// ARMADA (1, 7) and CYROS (1, 28) come into two of them later.
static const int RESERVED_CELLS[][2] = {
    {28, 1}, {21, 27}, {1, 28}, {1, 7}, {36, 18}, {4, 5}, {17, 16}, {35, 29},
};

// 38 * 30 = 1140 cells, minus the 8 reserved ones, gives 1132 generated at most; the story adds 1,
// for 1133.
static_assert(Map::MAX_PLANETS == COLUMNS * ROWS - std::size(RESERVED_CELLS) + 1,
              "a planet in every cell generation fills, and the story's");

// cx and cy are a cell's corner in map units, so a reserved cell (1, 7) matches cx = 20, cy = 140.
static bool isReserved(int cx, int cy)
{
    for (const auto& cell : RESERVED_CELLS) {
        if (cell[0] * CELL == cx && cell[1] * CELL == cy) {
            return true;
        }
    }
    return false;
}

Map::~Map()
{
    deletePlanets();
}

void Map::recreate()
{
    deletePlanets();
    Trace::Log(LOG_INFO) << "CREATING PLANETS" << std::endl;
    Game* game = Singleton<Game>::instance();
    // x is the outer loop, so cells are visited column by column; the Random draws go to the cells
    // in that order, and changing it changes every generated planet.
    for (int cx = 0; cx < COLUMNS * CELL; cx += CELL) {
        for (int cy = 0; cy < ROWS * CELL; cy += CELL) {
            // Cell (1, 1) holds XEN at its centre. That constructor draws nothing, so this cell
            // takes no random numbers.
            if (cx == 20 && cy == 20) {
                Planet* home = new Planet(30.0f, 30.0f, "XEN");
                Singleton<PlanetManager>::instance()->setHyperspaceTarget(home);
                game->currentPlanet = home;
                addPlanet(home);
            } else if (cx == 620 && cy == 120) {
                Planet* torres = new Planet(630.0f, 130.0f, "TORRES");
                torres->rebelSentiment = 99;
                addPlanet(torres);
            } else if (isReserved(cx, cy)) {
                continue;
            } else if ((cx + cy) % 50 == 0 && Random::mod(5) == 0) {
                continue;
            } else {
                // The y offset is drawn first.
                int a = Random::mod(16);
                int b = Random::mod(16);
                addPlanet(
                    new Planet(static_cast<float>(cx + 2 + b), static_cast<float>(cy + 2 + a), ""));
            }
        }
    }
}

void Map::update()
{
    // Each call reaches Planet::update, whose shared counter lets only every tenth counted planet
    // actually drift.
    for (Planet* planet : planets) {
        planet->update();
    }
}

void Map::addPlanet(Planet* planet)
{
    // No bound is checked here; MAX_PLANETS is enforced only by load.
    planets.push_back(planet);
}

void Map::deletePlanets()
{
    Trace::Log(LOG_INFO) << "DESTROYING PLANETS" << std::endl;
    for (Planet* planet : planets) {
        delete planet;
    }
    // Emptying the vector keeps a later deletePlanets or the destructor from deleting the same
    // planets again.
    planets.clear();
}

void Map::save(std::ostream& out) const
{
    // Vector order is kept in the file. The current planet and hyperspace target are saved as
    // coordinates and found again by position.
    for (const Planet* planet : planets) {
        planet->save(out);
    }
    writeToken(out, std::string("GALAXY_END"));
}

bool Map::load(std::istream& in, std::string* why)
{
    deletePlanets();
    // Planet::load gives false at "GALAXY_END", at a clean end of the stream (only eofbit set) and
    // on a damaged field (failbit set). Only the last of these makes load return false.
    while (!in.eof()) {
        Planet* planet = new Planet();
        std::string prices;
        if (!planet->load(in, &prices)) {
            delete planet;
            // why names the failing planet by its 1-based place: with 4 planets read, it is
            // "planet 5".
            if (!prices.empty() && why != nullptr) {
                *why = "planet " + std::to_string(planets.size() + 1) + " prices: " + prices;
            }
            break;
        }
        addPlanet(planet);
        // The test follows the push, so reading stops at the planet past the bound, the first one
        // over MAX_PLANETS.
        if (planets.size() > MAX_PLANETS) {
            return refuseLongList(in, "more planets than a galaxy holds", why);
        }
    }
    // Planets read before a failure stay in the map; a caller that must not see them reads into a
    // separate Map.
    return !in.fail();
}

Planet* Map::getPlanetAt(float x, float y) const
{
    for (Planet* planet : planets) {
        if (planet->isAt(x, y)) {
            return planet;
        }
    }
    return nullptr;
}

Planet* Map::getNearest(float x, float y) const
{
    Planet* nearest = nullptr;
    float best = 0.0f;
    for (Planet* planet : planets) {
        float dx = planet->x - x;
        float dy = planet->y - y;
        // Squared distances order planets the same as true distances, so no sqrt is needed. The
        // strict < keeps the earliest planet on ties.
        float d2 = dx * dx + dy * dy;
        if (nearest == nullptr || d2 < best) {
            nearest = planet;
            best = d2;
        }
    }
    return nearest;
}

// Textures pair up onto three colours. Texture 1 and any other number, including a loaded one with
// no picture, fall back to white.
static void planetColour(int texture)
{
    switch (texture) {
    case 0:
    case 5:
        glColor3f(1.0f, 1.0f, 0.0f);
        break;
    case 2:
    case 4:
        glColor3f(1.0f, 0.4f, 0.3f);
        break;
    case 3:
    case 6:
        glColor3f(0.0f, 0.8f, 1.0f);
        break;
    default:
        glColor3f(1.0f, 1.0f, 1.0f);
        break;
    }
}

void Map::draw(float x, float y)
{
    // Point size and smoothing are reset after the dots so later drawing is unaffected.
    glPointSize(2.0f);
    glEnable(GL_POINT_SMOOTH);
    glBegin(GL_POINTS);
    for (const Planet* planet : planets) {
        planetColour(planet->texture);
        glVertex3f(x + planet->x, y + planet->y, 0.0f);
    }
    glEnd();
    glDisable(GL_POINT_SMOOTH);
    glPointSize(1.0f);

    PlanetManager* station = Singleton<PlanetManager>::instance();
    for (const Planet* planet : planets) {
        if (planet->isSpecial()) {
            station->drawCursor(x + planet->x, y + planet->y, true);
        }
    }

    Game* game = Singleton<Game>::instance();
    const Planet* current = game->currentPlanet;
    // Before a campaign has a current planet there is no disc to draw.
    if (current == nullptr) {
        return;
    }

    // The fuel disc: how far one jump reaches, one light year per unit,
    // cut at the map frame (window pixels of the 1000 x 750 screen).
    const Video* video = Singleton<Video>::instance();
    // The frame is laid out on a 1000 x 750 screen and scaled to the window. On a 2000 x 1500
    // window the scissor box starts at (424, 124) and is 1536 x 1216 pixels, with glScissor's
    // origin at the bottom left.
    float sx = video->width / 1000.0f;
    float sy = video->height / 750.0f;
    glColor4f(0.6f, 1.0f, 0.5f, 0.4f);
    glScissor(static_cast<int>(sx * 212.0f), static_cast<int>(sy * 62.0f),
              static_cast<int>(sx * 768.0f), static_cast<int>(sy * 608.0f));
    glEnable(GL_SCISSOR_TEST);
    // The disc radius in map units equals the units of Fuel in the hold.
    float fuel = static_cast<float>(game->cargo.findItem("Fuel").quantity);
    float cx = x + current->x;
    float cy = y + current->y;
    glBegin(GL_POLYGON);
    // 72 vertices, one every 5 degrees, approximate the circle.
    for (int degrees = 0; degrees < 360; degrees += 5) {
        float angle = degrees * static_cast<float>(M_PI) / 180.0f;
        glVertex3f(cx + fuel * std::cos(angle), cy + fuel * std::sin(angle), 0.0f);
    }
    glEnd();
    // Scissoring is switched off again so that later drawing outside the frame is not clipped.
    glDisable(GL_SCISSOR_TEST);
}
