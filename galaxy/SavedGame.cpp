// Saved games: one header line, then one line of tokens, each followed by
// one blank except the final "-1":
//   description, the galaxy (every planet with its price list, then
//   "GALAXY_END"), the current planet's x y, the hold ("CARGOEND"),
//   money rebelStatus empireStatus kills campaignStage skill score,
//   the quest targets ("QUEST_TARGETS_END"), the hyperspace target's x y,
//   the event log (type text ... -1).
// Texts with blanks are stored with "_" for them. A file is read whole
// before the game changes, and refused as damaged when it breaks off or
// holds a value the game never writes (a standing, a planet's politics or
// position, a negative amount, more than a hold or the story can reach);
// every list stops at the entry past the most the game writes, so that a
// damaged slot of any size is read within bounded memory.
//
// A number added to the format goes after the event list's final "-1", a
// blank before it: a file that ends at that "-1" is of the older format,
// and loads with the value a new campaign gives the number. Put anywhere
// else (among money ... score, say), it would make every older slot read
// as damaged ("damaged numbers"). Like every number, it is written in
// Game::saveGame, read and checked in LoadedGame, taken in Game::loadGame
// and reset in Game::startNewCampaign.

#include "galaxy/SavedGame.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <list>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "enemies/ScoreKeeper.h"
#include "enemies/Skill.h"
#include "foundation/Config.h"
#include "foundation/RegularFile.h"
#include "foundation/ReplaceFile.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "galaxy/CampaignRules.h"
#include "galaxy/CargoItemInfo.h"
#include "galaxy/Map.h"
#include "galaxy/Planet.h"
#include "galaxy/SaveTokens.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"

static constexpr char HEADER_LINE[] = "#------ DRAV Saved Game -----#";
const char* const SAVED_GAME_HEADER = HEADER_LINE;

// A price list (a planet's, the hold): each good's name, quantity and
// price, then "CARGOEND".
static constexpr size_t PRICE_LIST_TOKENS = 3 * CargoItemInfo::COUNT + 1;
// Every token of a slot whose lists are all as long as loading takes.
static constexpr size_t MOST_SLOT_TOKENS =
    1                                                 // description
    + Map::MAX_PLANETS * (8 + PRICE_LIST_TOKENS) + 1  // planets, "GALAXY_END"
    + 2                                               // current planet
    + PRICE_LIST_TOKENS                               // hold
    + 7                                               // money ... score
    + CampaignRules::MAX_QUEST_TARGETS + 1            // targets, "QUEST_TARGETS_END"
    + 2                                               // hyperspace target
    + 2 * PlanetManager::MAX_READ_EVENTS + 1;         // events, "-1"
// The header's line end takes the place of the array's NUL.
const long long MAX_SAVED_GAME_BYTES =
    static_cast<long long>(sizeof(HEADER_LINE) + MOST_SLOT_TOKENS * (MAX_SAVE_TOKEN + 1));

std::string savedGameFile(int slot)
{
    return Singleton<Config>::instance()->userDirSlash + "savegame" + std::to_string(slot);
}

static std::string systemError()
{
    return std::strerror(errno);
}

SlotFile openSavedGame(int slot, RegularFile& file, std::string& why)
{
    const std::string name = savedGameFile(slot);
    file = RegularFile(name);
    if (!file.exists()) {
        why = name + " does not exist";
        return SlotFile::Missing;
    }
    if (file.hidden() || (file.isRegular() && !file.readable())) {
        // A link loop or a folder that may not be searched hides a file
        // that is there.
        why = name + " cannot be read: " + file.error();
        return SlotFile::Unreadable;
    }
    if (!file.isRegular()) {
        why = name + " is not a regular file";
        return SlotFile::NotAFile;
    }
    std::istream& in = file.stream();
    const std::string expected = std::string(SAVED_GAME_HEADER) + "\n";
    std::string header(expected.size(), '\0');
    errno = 0;
    in.read(&header[0], static_cast<std::streamsize>(header.size()));
    if (in.bad()) {
        why = name + " cannot be read" + (errno != 0 ? ": " + systemError() : std::string());
        return SlotFile::Unreadable;
    }
    if (!in || header != expected) {
        why = name + " has no saved-game header";
        return SlotFile::NoSavedGame;
    }
    return SlotFile::SavedGame;
}

void savePlanetCoords(std::ostream& out, Planet const* planet)
{
    writeToken(out, planet->x);
    writeToken(out, planet->y);
}

Planet* loadPlanetCoords(std::istream& in, Map const& map)
{
    float x = 0.0f;
    float y = 0.0f;
    if (!readFloat(in, x) || !readFloat(in, y)) {
        return nullptr;
    }
    return map.getPlanetAt(x, y);
}

void saveQuestTargets(std::ostream& out, std::vector<std::string> const& targets)
{
    for (const std::string& target : targets) {
        writeToken(out, target);
    }
    writeToken(out, std::string("QUEST_TARGETS_END"));
}

bool loadQuestTargets(std::istream& in, std::vector<std::string>& targets, std::string* why)
{
    targets.clear();
    std::string token;
    while (readToken(in, token) && token != "QUEST_TARGETS_END") {
        targets.push_back(token);
        if (targets.size() > CampaignRules::MAX_QUEST_TARGETS) {
            return refuseLongList(in, "more quest targets than a campaign has", why);
        }
    }
    return !in.fail();
}

// The level the next battle applies: the one named by "skill" (a campaign
// not yet in battle has not applied it to GameState::skill).
static int nextBattleSkill()
{
    std::string text;
    Singleton<Config>::instance()->getString("skill", text);
    return Skill::convertStringToSkill(text);
}

bool Game::saveGame(std::string const& description, int slot)
{
    std::string name = savedGameFile(slot);
    Trace::Log(LOG_INFO) << "Saving game to " << name << std::endl;
    if (currentPlanet == nullptr) {
        Trace::Log(LOG_ERROR) << "No campaign to save" << std::endl;
        return false;
    }

    // A save never leaves the money negative, which loading would refuse.
    if (money < CampaignRules::SAVE_COST) {
        Trace::Log(LOG_ERROR) << "Unable to save game: saving costs " << CampaignRules::SAVE_COST
                              << " credits" << std::endl;
        return false;
    }
    // Only what loading reads back is written: a regular file (through a
    // link too) or a new one; a device or FIFO would swallow the game. A
    // file that is there but cannot be read may be a game: it stays.
    {
        RegularFile old;
        std::string why;
        SlotFile there = openSavedGame(slot, old, why);
        if (there == SlotFile::NotAFile || there == SlotFile::Unreadable) {
            Trace::Log(LOG_ERROR) << "Unable to save game: " << why << std::endl;
            return false;
        }
    }
    // The slot's old file stays whole until the new one is complete.
    ReplaceFile file(name, false);
    if (!file.ready()) {
        Trace::Log(LOG_ERROR) << "Unable to save game: " << file.error() << std::endl;
        // The slot's reason may be its folder's: it takes no new file.
        if (!file.refusingFolder().empty()) {
            Trace::Log(LOG_ERROR) << "Unable to save game: the folder " << file.refusingFolder()
                                  << " takes no new file: " << file.reason() << std::endl;
        }
        return false;
    }
    // Made in memory, then written at once through the file's own
    // descriptor.
    std::ostringstream out(std::ios::out | std::ios::binary);

    PlanetManager* station = Singleton<PlanetManager>::instance();
    Planet* target = station->getHyperspaceTarget();
    money -= CampaignRules::SAVE_COST;

    out << SAVED_GAME_HEADER << "\n";
    writeToken(out, removespaces(description));
    map.save(out);
    Trace::Log(LOG_INFO) << "  Saving current planet coords" << std::endl;
    savePlanetCoords(out, currentPlanet);
    Trace::Log(LOG_INFO) << "  Saving player's cargo" << std::endl;
    cargo.save(out);
    Trace::Log(LOG_INFO) << "  Saving money, kills, etc." << std::endl;
    for (int value : {money, rebelStatus, empireStatus, kills, campaignStage, nextBattleSkill(),
                      Singleton<ScoreKeeper>::instance()->getCurrentScore()}) {
        writeToken(out, value);
    }
    Trace::Log(LOG_INFO) << "  Saving Quest Targets" << std::endl;
    saveQuestTargets(out, questTargets);
    Trace::Log(LOG_INFO) << "  Saving hyperspace target coords" << std::endl;
    savePlanetCoords(out, target != nullptr ? target : currentPlanet);
    Trace::Log(LOG_INFO) << "  Saving events" << std::endl;
    station->saveEvents(out);

    if (!file.write(out.str())) {
        Trace::Log(LOG_ERROR) << "Unable to save game to " << name << ": " << file.reason()
                              << std::endl;
        money += CampaignRules::SAVE_COST;
        return false;
    }
    return true;
}

namespace {
// Everything a saved game holds, read in full before the game changes.
struct LoadedGame
{
    Map map;
    Planet* currentPlanet = nullptr;
    Planet* hyperspaceTarget = nullptr;
    Cargo cargo;
    int money = 0, rebelStatus = 0, empireStatus = 0, kills = 0, campaignStage = 0, skill = 0,
        score = 0;
    std::vector<std::string> questTargets;
    std::list<QuestEvent> events;

    // Why the file does not hold a whole game, or "" when it does.
    std::string read(std::istream& in);
    // Why the values read are none the game could have written, or "".
    std::string check() const;
};

// Why a price list (or the hold) is none the game makes, or "": a list is
// empty (a planet's, before its first price) or the goods table in order,
// with no negative quantity or price; the hold is never empty, holds no
// more of a good than can be bought and no more goods than it has room for.
static std::string cargoDamage(const Cargo& cargo, bool hold)
{
    const std::vector<CargoItemInfo>& table = CargoItemInfo::getCargoInfo();
    if (cargo.items.empty() && !hold) {
        return "";
    }
    if (cargo.items.size() != table.size()) {
        return "not the goods table";
    }
    int64_t used = 0;
    for (size_t i = 0; i < table.size(); i++) {
        const CargoItem& item = cargo.items[i];
        const CargoItemInfo& good = table[i];
        if (item.name != good.name) {
            return "not the goods table";
        }
        if (item.quantity < 0) {
            return "negative quantity of " + good.name;
        }
        if (item.price < 0) {
            return "negative price of " + good.name;
        }
        if (hold && good.maxQuantity > 0 && item.quantity > good.maxQuantity) {
            return "more " + good.name + " than can be bought";
        }
        if (good.space > 0) {
            used += static_cast<int64_t>(item.quantity) * good.space;
        }
    }
    if (hold && used > CampaignRules::HOLD_CAPACITY) {
        return "more goods than the hold takes";
    }
    return "";
}

std::string LoadedGame::check() const
{
    std::unordered_set<std::string> names;
    for (size_t i = 0; i < map.planets.size(); i++) {
        const Planet& planet = *map.planets[i];
        const std::string which = "planet " + std::to_string(i + 1);
        // The values as the next save writes them, so that what loads
        // also saves into a game that loads.
        const float x = asWritten(planet.x);
        const float y = asWritten(planet.y);
        if (!(x >= 0.0f && x < Map::WIDTH && y >= 0.0f && y < Map::HEIGHT)) {
            return which + " off the map";
        }
        const float radius = asWritten(planet.radius);
        if (!(radius >= Planet::MIN_RADIUS && radius <= Planet::MAX_RADIUS)) {
            return which + " radius out of range";
        }
        const float techLevel = asWritten(planet.techLevel);
        if (!(techLevel >= 1.0f && techLevel <= 9.0f)) {
            return which + " tech level out of range";
        }
        if (planet.rebelSentiment < 0 || planet.rebelSentiment > 100) {
            return which + " rebel sentiment out of range";
        }
        if (planet.alienActivity < 0 || planet.alienActivity > 100) {
            return which + " alien activity out of range";
        }
        std::string prices = cargoDamage(planet.prices, false);
        if (!prices.empty()) {
            return which + " prices: " + prices;
        }
        names.insert(planet.name);
    }
    std::string hold = cargoDamage(cargo, true);
    if (!hold.empty()) {
        return "cargo: " + hold;
    }
    if (money < 0) {
        return "negative money";
    }
    if (rebelStatus < 0 || rebelStatus > 2) {
        return "rebel status out of range";
    }
    if (empireStatus < 0 || empireStatus > 1) {
        return "empire status out of range";
    }
    if (kills < 0) {
        return "negative kills";
    }
    if (campaignStage < 0) {
        return "negative campaign stage";
    }
    if (score < 0) {
        return "negative score";
    }
    // Every quest target is a planet of the galaxy, and every story
    // decision that adds one adds its planet too.
    if (questTargets.size() > map.planets.size()) {
        return "more quest targets than planets";
    }
    for (const std::string& target : questTargets) {
        if (names.count(target) == 0) {
            return "quest target that is no planet";
        }
    }
    return "";
}

std::string LoadedGame::read(std::istream& in)
{
    Trace::Log(LOG_INFO) << "  defaults" << std::endl;
    std::string description;
    if (!readToken(in, description) && in.fail()) {
        return "damaged description";
    }

    std::string why;
    if (!map.load(in, &why)) {
        return why.empty() ? "damaged planet" : why;
    }
    if (map.planets.empty()) {
        return "no planets";
    }
    Trace::Log(LOG_INFO) << "  current planet" << std::endl;
    currentPlanet = loadPlanetCoords(in, map);
    if (currentPlanet == nullptr) {
        return "no planet at the current position";
    }
    Trace::Log(LOG_INFO) << "  cargo" << std::endl;
    if (!cargo.load(in, &why)) {
        return why.empty() ? "damaged cargo" : "cargo: " + why;
    }
    Trace::Log(LOG_INFO) << "  money, kills, etc." << std::endl;
    for (int* value :
         {&money, &rebelStatus, &empireStatus, &kills, &campaignStage, &skill, &score}) {
        if (!readInt(in, *value)) {
            return "damaged numbers";
        }
    }
    Trace::Log(LOG_INFO) << "  quest targets" << std::endl;
    if (!loadQuestTargets(in, questTargets, &why)) {
        return why.empty() ? "damaged quest target" : why;
    }
    Trace::Log(LOG_INFO) << "   hyperspace target" << std::endl;
    float x = 0.0f;
    float y = 0.0f;
    if (!readFloat(in, x) || !readFloat(in, y)) {
        return "damaged hyperspace target";
    }
    // A target that matches no planet: none, as after arriving somewhere.
    hyperspaceTarget = map.getPlanetAt(x, y);
    if (hyperspaceTarget == nullptr) {
        hyperspaceTarget = currentPlanet;
    }
    Trace::Log(LOG_INFO) << "   events" << std::endl;
    if (!PlanetManager::readEvents(in, events, &why)) {
        return why.empty() ? "damaged event" : why;
    }
    return check();
}
}  // namespace

bool Game::loadGame(int slot)
{
    std::string name = savedGameFile(slot);
    Trace::Log(LOG_INFO) << "Loading game from " << name << std::endl;
    RegularFile file;
    std::string why;
    const SlotFile there = openSavedGame(slot, file, why);
    if (there == SlotFile::Missing) {
        return false;
    }
    if (there != SlotFile::SavedGame) {
        Trace::Log(LOG_ERROR) << "Unable to load game: " << why << std::endl;
        return false;
    }
    // A file this long holds more than any game, blanks most likely,
    // which would take the reader seconds.
    if (file.size() > MAX_SAVED_GAME_BYTES) {
        Trace::Log(LOG_ERROR) << "Saved game " << name << " is damaged (" << file.size()
                              << " bytes, more than a saved game holds)" << std::endl;
        return false;
    }

    LoadedGame loaded;
    why = loaded.read(file.stream());
    if (!why.empty()) {
        Trace::Log(LOG_ERROR) << "Saved game " << name << " is damaged (" << why << ")"
                              << std::endl;
        return false;
    }

    cancelJump();
    cancelDocking();
    docked = true;
    // The old planets leave with the loaded map object.
    map.planets.swap(loaded.map.planets);
    currentPlanet = loaded.currentPlanet;
    cargo.items.swap(loaded.cargo.items);
    money = loaded.money;
    rebelStatus = loaded.rebelStatus;
    empireStatus = loaded.empireStatus;
    kills = loaded.kills;
    campaignStage = loaded.campaignStage;
    Singleton<Skill>::instance()->restoreSkill(loaded.skill);
    Singleton<ScoreKeeper>::instance()->setScore(loaded.score);
    questTargets.swap(loaded.questTargets);
    PlanetManager* station = Singleton<PlanetManager>::instance();
    station->setHyperspaceTarget(loaded.hyperspaceTarget);
    station->events.swap(loaded.events);

    switchContext(ContextPlanet);
    setPreviousContext(ContextPlanet);
    return true;
}
