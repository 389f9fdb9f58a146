/*
 * Makes planets, drifts their politics and tech level, answers position, distance and price
 * questions, and writes and reads a planet's save tokens. The generating constructor draws from
 * Random in a fixed order (radius, texture, tech level, politics, then name), so generated
 * galaxies depend on that order. update shares one static counter across all planets and rebuilds
 * a planet's price list when a rebellion, reconquest or tech rise is reported. save and load use
 * the same field order.
 */
#include "galaxy/Planet.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "foundation/Random.h"
#include "foundation/Singleton.h"
#include "galaxy/CargoItemInfo.h"
#include "galaxy/Map.h"
#include "galaxy/SaveTokens.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"

static const char* const CONSONANTS = "BCDFGJKLMNPRSTZ";
static const char* const VOWELS = "AEIOU";
static const char* const SUFFIXES[] = {"TH", "R", "ST", "S", "T", "RAM", "N", "NT", "NIR"};

int32_t Planet::_updateCounter = 0;

// Two consonant-vowel pairs, then a suffix when the draw is 6..9, four of the ten values: e.g.
// "BAKO" or "BAKOST".
static std::string generateName()
{
    std::string name;
    for (int i = 0; i < 2; ++i) {
        name += CONSONANTS[Random::mod(15)];
        name += VOWELS[Random::mod(5)];
    }
    if (Random::mod(10) >= 6) {
        name += SUFFIXES[Random::mod(9)];
    }
    return name;
}

Planet::Planet()
    : radius(0.0f),
      texture(0),
      techLevel(0.0f),
      rebelSentiment(0),
      alienActivity(0),
      x(0.0f),
      y(0.0f)
{
}

Planet::Planet(float px, float py, std::string const& n) : Planet()
{
    x = px;
    y = py;
    if (n == "XEN") {
        name = n;
        radius = 60.0f;
        techLevel = 9.0f;
        rebelSentiment = 0;
        alienActivity = 5;
        texture = 3;
        return;
    }

    int m = Random::mod(10);
    // m 0..7 gives 50, 52, ... 64; m 8 gives 45 and m 9 gives 70, all within the
    // MIN_RADIUS..MAX_RADIUS range that loading requires.
    radius = m <= 7 ? 50.0f + 2.0f * m : (m == 8 ? MIN_RADIUS : MAX_RADIUS);
    texture = Random::mod(TEXTURE_COUNT);
    // A whole level from 1 to 9.
    techLevel = static_cast<float>(Random::mod(9) + 1);

    if (x < 228.0f && y < 120.0f) {
        // The home corner is the Empire's.
        rebelSentiment = 0;
        alienActivity = Random::mod(10) + 10;
    } else if (x > 532.0f && y > 120.0f) {
        // The rebel quarter, full of aliens.
        rebelSentiment = Random::mod(20) + 80;
        alienActivity = Random::mod(5) + 95;
    } else {
        // Rebels and aliens grow away from the home corner.
        int base = static_cast<int>((x / Map::WIDTH + y / Map::HEIGHT) * 40.0f);
        rebelSentiment = base + Random::mod(20);
        alienActivity = base + Random::mod(10) + 10;
    }

    // The name is drawn last, so supplying one changes no other value of the planet.
    name = n.empty() ? generateName() : n;
}

void Planet::update()
{
    // The three fixed planets never drift and do not advance the counter.
    if (name == "XEN" || name == "TORRES" || name == "CLOAKED") {
        return;
    }
    // The post-increment lets the counter's 0th, 10th, 20th ... call through, counted over all
    // planets of the run.
    if (_updateCounter++ % 10 != 0) {
        return;
    }

    PlanetManager* station = Singleton<PlanetManager>::instance();
    int old = rebelSentiment;
    // Sentiment of 20 or less never drifts; above that it moves by -5..+5 before clamping to
    // 0..100.
    if (old > 20) {
        rebelSentiment = old + Random::mod(11) - 5;
    }
    // Drift never lands on exactly 50, so a planet at 50 got that value from generation or a load.
    if (rebelSentiment == 50) {
        rebelSentiment = old;
    }
    if (rebelSentiment > 100) {
        rebelSentiment = 100;
    }
    if (rebelSentiment < 0) {
        rebelSentiment = 0;
    }

    bool changed = false;
    // Crossing from 49 or less to above 50 is a rebellion. For example, 47 + 5 = 52 becomes 70,
    // and tech drops by 2; 1.3 would fall to -0.7 and is then raised to 1 below.
    if (old <= 49 && rebelSentiment > 50) {
        rebelSentiment = 70;
        std::string text = "Civil war on " + name + ". Rebels take over the planet.";
        if (techLevel > 1.0f) {
            techLevel -= 2.0f;
            text += " Tech.level reduced.";
        }
        station->addEvent(QuestEvent::News, text);
        changed = true;
    } else if (old > 50 && rebelSentiment <= 49) {
        rebelSentiment = 40;
        station->addEvent(QuestEvent::News, "Empire army has conquered planet " + name + " back.");
        changed = true;
    }

    if (techLevel < 1.0f) {
        techLevel = 1.0f;
    }
    // Tech rises on strongly rebel planets below 9 or strongly Empire ones (29 or less) by 0.3 a
    // step. For example, 8.0 goes through 8.3, 8.6 and 8.9, then 9.2 is clamped to 9, which is
    // whole and higher, so it is news.
    if ((techLevel < 9.0f && rebelSentiment > 70) || rebelSentiment <= 29) {
        float before = techLevel;
        techLevel += 0.3f;
        if (techLevel > 9.0f) {
            techLevel = 9.0f;
        }
        // Steps of 0.3 from a whole level come back to a whole level within
        // single-precision error; snap it there. A level already at 9 does
        // not rise, so it is not news.
        float whole = std::round(techLevel);
        if (techLevel > before && std::fabs(techLevel - whole) < 0.01f) {
            techLevel = whole;
            station->addEvent(QuestEvent::News, "Tech. level of " + name + " has increased.");
            changed = true;
        }
    }

    if (changed) {
        // The list is emptied and made again so prices follow the new tech level and politics.
        prices.clear();
        prices.create(this);
    }
}

bool Planet::isAt(float px, float py) const
{
    // The test is a square box of ±3 units, edges included.
    return std::fabs(px - x) <= 3.0f && std::fabs(py - y) <= 3.0f;
}

bool Planet::isSpecial() const
{
    for (const std::string& target : Singleton<Game>::instance()->questTargets) {
        if (target == name) {
            return true;
        }
    }
    return false;
}

float Planet::getDistance(float px, float py) const
{
    double dx = static_cast<double>(px) - x;
    double dy = static_cast<double>(py) - y;
    double distance = std::sqrt(dx * dx + dy * dy);
    // Computed in double and truncated, not rounded: 12.37 gives 12.3, and dx 3, dy 4 gives 5.0.
    return static_cast<float>(std::trunc(distance * 10.0) * 0.1);
}

int Planet::getPrice(std::string const& goodName)
{
    prices.create(this);
    return prices.findItem(goodName).price;
}

Planet::BuyStatus Planet::canBuy(CargoItemInfo& good)
{
    // Checks run in order: a good never sold, then tech, then money. Tech compares as float, so a
    // level-9 good is TechTooLow on a planet at 8.9.
    if (good.techLevel == -1) {
        return NotForSale;
    }
    if (good.techLevel > techLevel) {
        return TechTooLow;
    }
    return Singleton<Game>::instance()->money >= getPrice(good.name) ? Affordable : NoMoney;
}

void Planet::save(std::ostream& out) const
{
    // The field order here must match load's.
    writeToken(out, name);
    writeToken(out, x);
    writeToken(out, y);
    writeToken(out, radius);
    writeToken(out, texture);
    writeToken(out, techLevel);
    writeToken(out, rebelSentiment);
    writeToken(out, alienActivity);
    prices.save(out);
}

bool Planet::load(std::istream& in, std::string* why)
{
    // A name of "GALAXY_END" ends the list without failing the stream. At the end of the stream
    // readToken leaves only eofbit; Map::load treats both as the list's end.
    if (!readToken(in, name) || name == "GALAXY_END") {
        return false;
    }
    // Any texture number loads: the map and the station draw a fallback
    // for one that names no picture.
    return readFloat(in, x) && readFloat(in, y) && readFloat(in, radius) && readInt(in, texture) &&
           readFloat(in, techLevel) && readInt(in, rebelSentiment) && readInt(in, alienActivity) &&
           prices.load(in, why);
}
