#pragma once

#include <iosfwd>
#include <string>

class Map;
class Planet;

// The saved game's positions: a planet is stored by its coordinates and
// found again with Map::getPlanetAt.
void savePlanetCoords(std::ostream& out, Planet const* planet);
// The planet of map at the two floats read, or null (also when they
// cannot be read; the stream then fails).
Planet* loadPlanetCoords(std::istream& in, Map const& map);

// The first line of every slot file.
extern const char* const SAVED_GAME_HEADER;
// The slot file of a slot number: "savegame%d" in the user's folder.
std::string savedGameFile(int slot);

// Opens a slot's file and reads its header line. False, with nothing
// read, for anything but a regular file (a link is followed: a FIFO or a
// device in a slot's place would stall the game) and for a file that does
// not start with the header and a line break.
bool openSavedGame(int slot, std::ifstream& in);
