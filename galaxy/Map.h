#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

class Planet;

// The galaxy: every planet of the campaign in creation order, owned.
// Generated anew by every campaign on a grid of 20-unit cells (38 columns
// by 30 rows, 760 x 600 light years), replaced by a loaded game, and grown
// by the story planets.
class Map
{
public:
    // The map's extent in light years: planets lie in [0, WIDTH) x [0, HEIGHT).
    static constexpr float WIDTH = 760.0f;
    static constexpr float HEIGHT = 600.0f;
    // The most planets a galaxy holds: generation makes at most one in
    // every cell but the eight it keeps empty, and the story adds one, the
    // planet of the answer to Uleg's offer (made once in a campaign).
    static constexpr size_t MAX_PLANETS = 38 * 30 - 8 + 1;

    Map() = default;
    ~Map();

    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // A new galaxy: XEN (the current planet and hyperspace target) and
    // TORRES at fixed places, eight cells kept empty, a generated planet in
    // every other cell but some of those whose x + y is a multiple of 50.
    void recreate();
    // The political drift of every planet, at every docking.
    void update();
    // Appends; the map owns the planet from now on.
    void addPlanet(Planet* planet);
    void deletePlanets();

    // Every planet, then "GALAXY_END".
    void save(std::ostream& out) const;
    // Replaces the planets by those read up to "GALAXY_END" or the end of
    // the stream; false when a planet was damaged. More than MAX_PLANETS
    // planets, or a price list longer than the goods table, is damage too:
    // the reading stops at the entry past the bound, with the stream
    // failed and why (when given) set to the reason.
    bool load(std::istream& in, std::string* why = nullptr);

    // The first planet within 3 units on both axes, or null.
    Planet* getPlanetAt(float x, float y) const;
    // The nearest planet (the first on ties), or null for an empty map.
    Planet* getNearest(float x, float y) const;

    // The galaxy with its origin at screen point (x, y) of the station's
    // map screen: planet dots, quest-target markers and, around the
    // current planet, the disc a jump can reach, cut at the map frame.
    void draw(float x, float y);

    std::vector<Planet*> planets;
};
