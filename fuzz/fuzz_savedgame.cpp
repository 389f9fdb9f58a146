// Feeds arbitrary bytes to the saved-game reader as a slot file. A game it
// accepts must hold only values the game itself could have written (checked
// here on the game's state, apart from the reader's own checks), and is
// saved, read and saved again: the two saves must be the same.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "FuzzFile.h"
#include "enemies/ScoreKeeper.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "galaxy/CampaignRules.h"
#include "galaxy/CargoItemInfo.h"
#include "galaxy/Map.h"
#include "galaxy/Planet.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, so the
// two saves are compared byte for byte.
static std::string readAll(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Prints which check failed and aborts, so the fuzzer records the input as a crash.
static void require(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "loaded game out of range: %s\n", what);
        abort();
    }
}

// A price list: empty or the goods table in order, nothing negative.
static void checkList(const Cargo& cargo, bool hold)
{
    const std::vector<CargoItemInfo>& table = CargoItemInfo::getCargoInfo();
    // A hold must list every good, while a planet's price list may be empty.
    require(hold ? cargo.items.size() == table.size()
                 : cargo.items.empty() || cargo.items.size() == table.size(),
            "list size");
    // Sums only the quantities of goods with space above zero. A price list never adds to it, so
    // its capacity check always passes.
    long used = 0;
    for (size_t i = 0; i < cargo.items.size(); i++) {
        const CargoItem& item = cargo.items[i];
        require(item.name == table[i].name, "goods order");
        require(item.quantity >= 0 && item.price >= 0, "negative quantity or price");
        if (hold) {
            // A maximum of zero puts no limit on that good.
            require(table[i].maxQuantity == 0 || item.quantity <= table[i].maxQuantity,
                    "above a good's maximum");
            if (table[i].space > 0) {
                used += item.quantity;
            }
        }
    }
    require(used <= CampaignRules::HOLD_CAPACITY, "hold over capacity");
}

static void checkRanges(const Game& game)
{
    // Planet names, so that each quest target can be matched to a planet in the galaxy.
    std::set<std::string> names;
    // The current planet and the hyperspace target must each be one of the galaxy's planets,
    // matched by pointer and not by name.
    bool current = false;
    bool target = false;
    Planet* hyperspaceTarget = Singleton<PlanetManager>::instance()->getHyperspaceTarget();
    for (const Planet* planet : game.map.planets) {
        const bool onMap = planet->x >= 0.0f && planet->x < Map::WIDTH && planet->y >= 0.0f &&
                           planet->y < Map::HEIGHT;
        require(onMap, "off the map");
        // The sizes the game makes, to the six digits it writes.
        require(planet->radius > Planet::MIN_RADIUS - 0.001f &&
                    planet->radius < Planet::MAX_RADIUS + 0.001f,
                "radius");
        require(planet->techLevel >= 1.0f && planet->techLevel <= 9.0f, "tech level");
        require(planet->rebelSentiment >= 0 && planet->rebelSentiment <= 100, "rebel sentiment");
        require(planet->alienActivity >= 0 && planet->alienActivity <= 100, "alien activity");
        checkList(planet->prices, false);
        names.insert(planet->name);
        current = current || planet == game.currentPlanet;
        target = target || planet == hyperspaceTarget;
    }
    require(current && target, "current planet or target not in the galaxy");
    checkList(game.cargo, true);
    require(game.money >= 0 && game.kills >= 0 && game.campaignStage >= 0,
            "negative money, kills or stage");
    require(Singleton<ScoreKeeper>::instance()->getCurrentScore() >= 0, "negative score");
    // Rebel standing runs from 0 to 2, empire standing from 0 to 1.
    require(game.rebelStatus >= 0 && game.rebelStatus <= 2 && game.empireStatus >= 0 &&
                game.empireStatus <= 1,
            "standings");
    require(game.map.planets.size() <= Map::MAX_PLANETS, "planet count");
    require(game.questTargets.size() <= game.map.planets.size() &&
                game.questTargets.size() <= CampaignRules::MAX_QUEST_TARGETS,
            "quest target count");
    for (const std::string& name : game.questTargets) {
        require(names.count(name) == 1, "quest target without its planet");
    }
    require(Singleton<PlanetManager>::instance()->events.size() <= PlanetManager::MAX_EVENTS,
            "event count");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInScratch inScratch;
    // Runs once per process. The slot folder sits beside the scratch file name, e.g.
    // "<scratch>/savedgame.bin.d", and the user directory points there so that every slot file is
    // written inside it.
    static const std::string folder = [] {
        std::string dir = fuzzSetUp("savedgame") + ".d";
        mkdir(dir.c_str(), 0700);
        Singleton<Config>::instance()->userDirSlash = dir + "/";
        return dir;
    }();
    Game* game = Singleton<Game>::instance();
    // Each input becomes slot 1, replacing the previous input.
    fuzzWriteFile(folder + "/savegame1", data, size);
    if (game->loadGame(1)) {
        checkRanges(*game);
        // Any distance answers without overflow (the sanitizer watches).
        game->getHyperspaceAvailable();
        // Money is set to the same value before each save, so it cannot differ between slot 2 and
        // slot 3.
        game->money = 1000000;
        // A game the program saved itself must save and load again; either failing aborts.
        if (!game->saveGame("FUZZ", 2) || !game->loadGame(2)) {
            abort();
        }
        game->money = 1000000;
        // Slot 2 was written from the accepted input, slot 3 from slot 2 read back; any difference
        // means a value did not survive the round trip.
        if (!game->saveGame("FUZZ", 3) ||
            readAll(folder + "/savegame2") != readAll(folder + "/savegame3")) {
            fprintf(stderr, "saved games differ\n");
            abort();
        }
    }
    return 0;
}
