#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class Map;
class Planet;
class RegularFile;

// The saved game's positions: a planet is stored by its coordinates and
// found again with Map::getPlanetAt.
void savePlanetCoords(std::ostream& out, Planet const* planet);
// The planet of map at the two floats read, or null (also when they
// cannot be read; the stream then fails).
Planet* loadPlanetCoords(std::istream& in, Map const& map);

// The quest targets' names in order, then "QUEST_TARGETS_END".
void saveQuestTargets(std::ostream& out, std::vector<std::string> const& targets);
// Replaces targets by the names read up to "QUEST_TARGETS_END" or the end
// of the stream; false with the stream failed when a name is damaged, or
// at the name past the most a campaign has (why, when given, then says
// so).
bool loadQuestTargets(std::istream& in, std::vector<std::string>& targets,
                      std::string* why = nullptr);

// The first line of every slot file.
extern const char* const SAVED_GAME_HEADER;
// The slot file of a slot number: "savegame%d" in the user's folder.
std::string savedGameFile(int slot);
// The most bytes a slot file can hold that loading takes as a whole
// game: the header line, then every list at the most entries it reads
// (the galaxy's planets, each with a full price list, the hold, the quest
// targets, the event log) and every token as long as a token may be, each
// with its blank. The game's own slots are well under a megabyte; loading
// refuses a larger file than this as damaged before it reads any of it.
extern const long long MAX_SAVED_GAME_BYTES;

// What lies in a slot's place.
enum class SlotFile
{
    Missing,      // nothing, or a link to nothing
    NotAFile,     // a folder, a device, a FIFO
    Unreadable,   // there, but it cannot be read (permissions, a link loop)
    NoSavedGame,  // a file without the header line
    SavedGame,    // the stream stands after the header
};

// Opens a slot's file into file and reads its header line through it. Only
// a regular file is opened (a link is followed: a FIFO or a device in a
// slot's place would stall the game); a saved game starts with the header
// and a line break, and the rest is read from file.stream(). Anything but
// SavedGame comes with why set to a reason for the log.
SlotFile openSavedGame(int slot, RegularFile& file, std::string& why);
