#pragma once

#include <string>
#include <vector>

#include "support/MenuWorld.h"

class MessageBoxManager;
class PlanetManager;

// The station screens and the message box without a window: the menu
// world's fonts (glyphs 10 wide) and sheets, seven small planet pictures
// read in data-only mode, and both managers after their init. Triggers go
// to the input's current interceptor, as the input layer hands them on.
class StationWorld : public MenuWorld
{
public:
    StationWorld();
    ~StationWorld();

    static PlanetManager* station();
    static MessageBoxManager* box();

    // A new campaign: docked at XEN, in the station screens.
    static void newCampaign();

    static void key(int symbol, int modifiers = 0);
    static void click();
    // Moves the pointer of the station or of the box to (x, y).
    static void stationPoint(float x, float y);
    static void boxPoint(float x, float y);

    // The box's buttons as "text/action", in order.
    static std::vector<std::string> boxButtons();

private:
    bool oldDataOnly;
};
