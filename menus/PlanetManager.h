#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>
#include <vector>

#include "galaxy/Planet.h"
#include "menus/QuestEvent.h"
#include "menus/SelectableList.h"
#include "shell/Screen.h"

class CargoItemInfo;
class GLBitmapFont;
class GLTexture;
class Game;

// The station screens, shown while the ship is docked (ContextPlanet):
// five buttons along the top (galactic map, cargo and trade, quests,
// launch, quit) over a frame with the active screen's tab. The manager is
// the input interceptor of that context, keeps the hyperspace target
// chosen on the map and the event log (the pilot's entries and the galaxy
// news), both of which survive leaving and re-entering the station and are
// replaced by a loaded game; the log also by a new campaign.
//
// Screen units are the 1000 by 750 overlay, origin at the bottom left.
// PlanetManager.cpp holds the core; each screen, the shared panels and the
// event log are a menus/Station*.cpp file of their own.
//
// Singleton<PlanetManager>: created on first use, deleted at shut-down.
class PlanetManager : public Screen
{
public:
    enum ScreenType
    {
        MapScreen = 0,
        CargoScreen = 1,
        QuestScreen = 2,
    };

    // The log keeps this many entries, the newest.
    static constexpr size_t MAX_EVENTS = 17;
    // A saved log longer than MAX_EVENTS loads as its newest entries, as the
    // log itself keeps them; one of more than ten times what the game ever
    // writes is damage, and its reading stops there.
    static constexpr size_t MAX_READ_EVENTS = 10 * MAX_EVENTS;

    // One station button: its slot of the tab row and what it does.
    struct ButtonRow
    {
        const char* text;
        const char* action;
        const char* info;
        float width;
    };
    static const ButtonRow BUTTONS[5];
    // Left edge of slot i of the tab row.
    static float slotStart(size_t i);

    PlanetManager();
    ~PlanetManager() override;

    PlanetManager(const PlanetManager&) = delete;
    PlanetManager& operator=(const PlanetManager&) = delete;

    // Pointer sprite, the seven planet pictures and the buttons; false
    // when a picture or the sprite sheet is missing.
    bool init();
    void update();
    void draw() override;
    // The screen's step: update.
    void step() override { update(); }
    // A press runs the active screen's click first, then reaches the
    // buttons under the pointer; Escape goes back to the previous context.
    void input(const Trigger& t, const bool& isDown) override;
    // Ends any highlight, then shows the screen.
    void setActiveScreen(ScreenType s);
    // Uploads the planet pictures again after the window was re-created.
    void reload();

    // A new target also cancels a running jump countdown.
    void setHyperspaceTarget(Planet* planet);
    Planet* getHyperspaceTarget() const { return hyperspaceTarget; }

    // Appends; beyond 17 entries the oldest goes.
    void addEvent(QuestEvent::QuestEventType type, std::string const& text);
    void clearEvents() { events.clear(); }

    // Every event, oldest first (type, text with "_" for blanks), then -1.
    void saveEvents(std::ostream& out) const;
    // Replaces the log by the events read up to -1 or the end of the
    // stream; false when an entry was damaged. More than MAX_READ_EVENTS
    // entries fail the stream at the entry past them, with why (when
    // given) set to the reason.
    bool loadEvents(std::istream& in, std::string* why = nullptr)
    {
        return readEvents(in, events, why);
    }
    // The same into a list of one's own, kept to the newest 17.
    static bool readEvents(std::istream& in, std::list<QuestEvent>& out,
                           std::string* why = nullptr);

    // Drawing shared by the screens.
    // A framed box; a highlighted one is filled and beeps once on entry.
    void drawButton(float x, float y, float w, float h, bool highlighted);
    // The planet panel on the left: globe, label, name and three gauges.
    void drawPlanet(float x, float y, Planet* planet, std::string const& label);
    // The player panel: ship, money, standings, reputation.
    void drawPlayer(float y);
    // Whether a box at (x, y) beeps now: once each time the pointer
    // enters it (the last highlighted box is remembered for the run).
    static bool buttonBeeps(float x, float y, bool highlighted);

    // Galactic map.
    void drawMap();
    void planetClick();
    // The animated corner brackets around (x, y): marker true is the white
    // pulsing marker of quest and hyperspace targets, false the green
    // cursor of the map's selection.
    void drawCursor(float x, float y, bool marker);
    // The hint for a planet d light years away with fuel units in the hold.
    static const char* mapHint(float d, float fuel, bool isTarget);
    // The planet nearest the pointer while it is inside the map frame.
    Planet* pointedPlanet() const;

    // Cargo and trade.
    void drawCargo();
    void tradeClick();
    void drawItemIcon(CargoItemInfo& good, float y);
    // Row y of good number i of the goods table.
    static float cargoRowY(size_t i);
    // What the BUY box of a good says at the current planet.
    static Planet::BuyStatus rowStatus(Game& game, CargoItemInfo& good);

    // Quests and paid saving.
    void drawQuests();
    void saveClick();

    SelectableList buttons;
    uint32_t pointerIcon;
    float mouseX, mouseY;                    // pointer, within [0, 1000] x [0, 750]
    float tick;                              // +1 per real-time logic step
    float prevTick;                          // tick of the step before
    std::vector<GLTexture*> planetTextures;  // owned; index Planet::texture
    Planet* hyperspaceTarget;                // not owned; null until a galaxy exists
    std::list<QuestEvent> events;            // oldest first
    ScreenType screen;

private:
    float animation() const;
    bool insideMapFrame() const;
    bool pointerInRow(float y) const;
    GLBitmapFont* font() const;

    // The cargo screen's pieces: the headings, then per good its row of
    // text, the highlight under the pointer (telling which trade box it
    // is over) and the trade boxes.
    struct GoodsRow;
    void drawCargoHeadings(GLBitmapFont& f, bool docked, bool trading);
    void drawGoodsRow(GLBitmapFont& f, Game& g, CargoItemInfo& good, float y, bool trading);
    static void drawRowText(GLBitmapFont& f, const GoodsRow& row, bool trading);
    void drawRowHover(GLBitmapFont& f, const GoodsRow& row, int money, bool trading,
                      bool& buyHovered, bool& sellHovered);
    void drawTradeBoxes(GLBitmapFont& f, const GoodsRow& row, bool buyHovered, bool sellHovered);
};

// The BUY box's help line for a status.
std::string buyText(Planet::BuyStatus status, CargoItemInfo const& good, int price, int money);
