#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "galaxy/Cargo.h"

class CargoItemInfo;

// A world of the galaxy: its place on the map, its size and picture, its
// tech level and politics, and its price list. Owned by the Map.
class Planet
{
public:
    enum BuyStatus
    {
        NotForSale = 0,
        TechTooLow = 1,
        NoMoney = 2,
        AtMaximum = 3,  // given by the trade screen
        Affordable = 4,
        HoldFull = 5,  // given by the trade screen
    };

    // Planet pictures: texture picks one of them.
    static constexpr int TEXTURE_COUNT = 7;
    // The sizes a planet is made with.
    static constexpr float MIN_RADIUS = 45.0f;
    static constexpr float MAX_RADIUS = 70.0f;

    // An empty planet whose fields are then read from a saved game.
    Planet();
    // Generates a planet at (x, y): size, picture, tech level and politics
    // by position, each from its own draws. An empty name asks for a
    // generated one. "XEN" is fixed and draws nothing.
    Planet(float x, float y, std::string const& name);

    // The political drift, for every tenth counted planet of the run.
    void update();

    // Within 3 units on both axes (inclusive).
    bool isAt(float x, float y) const;
    // The planet is one of the game's quest targets.
    bool isSpecial() const;
    // Straight-line distance truncated to one decimal.
    float getDistance(float x, float y) const;
    // Rebel planet: rebelSentiment above 50; otherwise an Empire planet.
    bool isRebel() const { return rebelSentiment > 50; }

    // The price of a good here; the price list is made on first use.
    int getPrice(std::string const& name);
    BuyStatus canBuy(CargoItemInfo& good);

    // name, x, y, radius, texture, techLevel, rebelSentiment,
    // alienActivity, then the price list.
    void save(std::ostream& out) const;
    // False at "GALAXY_END", at the end of the stream, or with the stream
    // failed when a field is damaged. The ranges of the values are the
    // saved game's to check. why: as for Cargo::load, of the price list.
    bool load(std::istream& in, std::string* why = nullptr);

    // Planets counted by update() in this run; a new run starts at 0.
    static int32_t _updateCounter;

    Cargo prices;
    float radius;
    int texture;
    float techLevel;
    int rebelSentiment;
    int alienActivity;
    std::string name;
    float x;
    float y;
};
