// The files players already have: saved games and a config.txt that the
// game wrote, kept in tests/players/ (its README says how each was made).
// Each one loads, holds what it held when it was written, and is saved
// again to the same bytes, so that a change of the format, of the order of
// its values or of a default fails here and names the file.

#include <algorithm>
#include <fstream>
#include <list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/ActionCallbacks.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/Skill.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "galaxy/CampaignRules.h"
#include "galaxy/Planet.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "shell/platform/Callback.h"
#include "shell/platform/Input.h"
#include "shell/platform/Trigger.h"
#include "support/CampaignTest.h"
#include "support/LogCapture.h"
#include "support/ProcessReset.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

namespace {

// The bytes of a file of tests/players/.
std::string playersFile(const std::string& name)
{
    std::ifstream in(sourceDir() + "/tests/players/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_TRUE(in.good() || in.eof()) << "tests/players/" << name << " cannot be read";
    return bytes.str();
}

// Where written first differs from file: the byte and the text around it.
std::string firstDifference(const std::string& file, const std::string& written)
{
    size_t at = 0;
    while (at < file.size() && at < written.size() && file[at] == written[at]) {
        ++at;
    }
    const size_t from = at < 40 ? 0 : at - 40;
    return "from byte " + std::to_string(at) + ": the file has [" + file.substr(from, 80) +
           "], the game wrote [" + written.substr(from, 80) + "]";
}

// What a saved game holds, one named field each, so that a row names what
// it sets and a number added to the format is one field more in each row.
struct SavedGameFile
{
    const char* file = "";
    // Of the format the game writes now: saved again, the same bytes. A
    // file of an older format has to load with what it holds, and its
    // save to load again.
    bool current = true;
    const char* description = "";
    int money = 0;  // as stored: after the save's cost
    int rebelStatus = 0, empireStatus = 0, kills = 0, campaignStage = 0, skill = 0, score = 0;
    const char* planet = "";  // the current one
    const char* target = "";  // the hyperspace target
    std::vector<std::string> questTargets;
    std::vector<std::pair<std::string, int>> hold;    // the goods held, in table order
    std::vector<std::pair<std::string, int>> prices;  // some prices at the current planet
    size_t planets = 0;
    size_t events = 0;
    const char* lastEvent = "";
};

// (good, units) for every good of the hold with any.
std::vector<std::pair<std::string, int>> heldGoods(const Cargo& hold)
{
    std::vector<std::pair<std::string, int>> out;
    for (const CargoItem& item : hold.items) {
        if (item.quantity != 0) {
            out.emplace_back(item.name, item.quantity);
        }
    }
    return out;
}

class PlayerFilesTest : public CampaignTest
{};

}  // namespace

TEST_F(PlayerFilesTest, SavedGamesLoadWithWhatTheyHeldAndSaveToTheSameBytes)
{
    const SavedGameFile files[] = {
        // NEW CAMPAIGN, then SAVE GAME at once, without a description.
        {
            .file = "savegame-new-at-xen",
            .current = true,
            .description = "SAVED GAME",
            .money = 1000,
            .rebelStatus = 0,
            .empireStatus = 0,
            .kills = 0,
            .campaignStage = 1,
            .skill = Skill::ROOKIE,
            .score = 0,
            .planet = "XEN",
            .target = "XEN",
            .questTargets = {"TORRES"},
            .hold = {{"Fuel", 30}},
            .prices = {},
            .planets = 1087,
            .events = 3,
            .lastEvent = "Started trip to planet Torres to find the pirates.",
        },
        // Five battles in: goods bought and sold, prices on seven planets,
        // galaxy news, a jump target picked.
        {
            .file = "savegame-campaign",
            .current = true,
            .description = "Five battles in",
            .money = 95,
            .rebelStatus = 0,
            .empireStatus = 0,
            .kills = 192,
            .campaignStage = 1,
            .skill = Skill::ROOKIE,
            .score = 57360,
            .planet = "CIZE",
            .target = "JOGI",
            .questTargets = {"TORRES"},
            .hold = {{"Food", 3}, {"Alien artifacts", 4}, {"Slaves", 2}, {"Fuel", 8}},
            .prices = {{"Food", 35}, {"Electronics", 261}, {"Jewelry", 496}},
            .planets = 1082,
            .events = 11,
            .lastEvent = "Civil war on NAGE. Rebels take over the planet. Tech.level reduced.",
        },
        // Docked at TORRES, Uleg's offer answered.
        {
            .file = "savegame-uleg-accepted",
            .current = true,
            .description = "Offer accepted",
            .money = 1000,
            .rebelStatus = 0,
            .empireStatus = 0,
            .kills = 3388,
            .campaignStage = 1,
            .skill = Skill::NORMAL,
            .score = 602040,
            .planet = "TORRES",
            .target = "TORRES",
            .questTargets = {"TORRES", "ARMADA"},
            .hold = {{"Alien artifacts", 37}, {"Fuel", 17}},
            .prices = {},
            .planets = 1086,
            .events = 17,
            .lastEvent = "Uleg will give me 50000 credits when I return to Jothan.",
        },
        {
            .file = "savegame-uleg-refused",
            .current = true,
            .description = "Offer refused",
            .money = 1000,
            .rebelStatus = 2,
            .empireStatus = 0,
            .kills = 3388,
            .campaignStage = 1,
            .skill = Skill::NORMAL,
            .score = 602040,
            .planet = "TORRES",
            .target = "TORRES",
            .questTargets = {"TORRES", "CYROS"},
            .hold = {{"Fuel", 30}},
            .prices = {},
            .planets = 1086,
            .events = 17,
            .lastEvent = "Rebels consider me a traitor of their cause now.",
        },
    };
    for (const SavedGameFile& f : files) {
        SCOPED_TRACE(std::string("tests/players/") + f.file);
        const std::string bytes = playersFile(f.file);
        dir.write("savegame1", bytes);
        EXPECT_EQ(getSlotInfo(1), f.description);
        LogCapture log;
        if (!game().loadGame(1)) {
            ADD_FAILURE() << "does not load: " << log.text();
            continue;
        }

        EXPECT_EQ(game().money, f.money);
        EXPECT_EQ(game().rebelStatus, f.rebelStatus);
        EXPECT_EQ(game().empireStatus, f.empireStatus);
        EXPECT_EQ(game().kills, f.kills);
        EXPECT_EQ(game().campaignStage, f.campaignStage);
        std::string skill;
        Singleton<Config>::instance()->getString("skill", skill);
        EXPECT_EQ(Skill::convertStringToSkill(skill), f.skill);
        EXPECT_EQ(Singleton<ScoreKeeper>::instance()->getCurrentScore(), f.score);
        ASSERT_NE(game().currentPlanet, nullptr);
        EXPECT_EQ(game().currentPlanet->name, f.planet);
        Planet* target = Singleton<PlanetManager>::instance()->getHyperspaceTarget();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->name, f.target);
        EXPECT_EQ(game().questTargets, f.questTargets);
        for (const std::string& quest : f.questTargets) {
            EXPECT_TRUE(std::any_of(game().map.planets.begin(), game().map.planets.end(),
                                    [&](const Planet* p) { return p->name == quest; }))
                << quest;
        }
        // An answered offer is not presented again.
        EXPECT_FALSE(game().ulegOfferPending());
        EXPECT_EQ(heldGoods(game().cargo), f.hold);
        for (const auto& price : f.prices) {
            EXPECT_EQ(game().currentPlanet->getPrice(price.first), price.second) << price.first;
        }
        EXPECT_EQ(game().map.planets.size(), f.planets);
        const std::list<QuestEvent>& events = Singleton<PlanetManager>::instance()->events;
        EXPECT_EQ(events.size(), f.events);
        EXPECT_EQ(events.empty() ? "" : events.back().text, f.lastEvent);

        // Saved again as the game would save it over its slot, the cost
        // given back.
        game().money += CampaignRules::SAVE_COST;
        ASSERT_TRUE(game().saveGame(getSlotInfo(1), 2));
        const std::string again = dir.read("savegame2");
        if (f.current) {
            EXPECT_TRUE(again == bytes)
                << "saved again, it differs " << firstDifference(bytes, again);
        }
        EXPECT_TRUE(game().loadGame(2)) << log.text();
    }
}

// What a saved game holds besides the galaxy: its header and description,
// then every token after "GALAXY_END" (the current planet, the hold, the
// numbers, the quest targets, the hyperspace target and the events).
static std::string withoutGalaxy(const std::string& saved)
{
    const std::string end = " GALAXY_END ";
    const size_t galaxy = saved.find(' ', saved.find('\n'));
    const size_t at = saved.find(end);
    if (galaxy == std::string::npos || at == std::string::npos) {
        return "(no galaxy in) " + saved;
    }
    return saved.substr(0, galaxy) + saved.substr(at + end.size() - 1);
}

// A new campaign started after loading one further on (its money, standings,
// kills, difficulty, score, hold, quest targets, jump target and events
// taken) is the campaign a new campaign at program start is: saved, it
// holds the same, whatever the galaxy drawn.
TEST_F(PlayerFilesTest, ANewCampaignAfterALoadedOneIsTheNewCampaignOfProgramStart)
{
    // Each new campaign draws as at program load: the fresh ship's prices
    // are drawn too.
    RandomScript::fresh();
    game().startNewCampaign();
    ASSERT_TRUE(game().saveGame("NEW", 1));
    const std::string fresh = withoutGalaxy(dir.read("savegame1"));
    for (const char* file :
         {"savegame-campaign", "savegame-uleg-accepted", "savegame-uleg-refused"}) {
        SCOPED_TRACE(std::string("after loading tests/players/") + file);
        dir.write("savegame2", playersFile(file));
        LogCapture log;
        ASSERT_TRUE(game().loadGame(2)) << log.text();
        RandomScript::fresh();
        game().startNewCampaign();
        ASSERT_TRUE(game().saveGame("NEW", 1));
        EXPECT_EQ(withoutGalaxy(dir.read("savegame1")), fresh);
    }
}

// A config.txt of a run in which PRIMARY FIRE was rebound to Q, HYPERSPACE
// to J, SHOW FPS switched on and 800x600 applied. Reading links each
// keyword and binding in at the head of its bucket's chain, so the lines
// that share a bucket (width and audio, F12 and D, Q and LCTRL) trade
// places with every load and save, in the game as here: one round gives
// the file's lines, two give its bytes.
TEST(PlayerConfigFileTest, ConfigLoadsWithItsSettingsAndKeysAndSavesBack)
{
    TempDir dir(true);
    ProcessReset reset;
    const std::string bytes = playersFile("config.txt");
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            out.push_back(line);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    std::string text = bytes;
    for (int round = 1; round <= 2; round++) {
        SCOPED_TRACE("tests/players/config.txt, round " + std::to_string(round));
        ProcessState::reset();
        dir.write("config.txt", text);
        Config* config = Singleton<Config>::instance();
        Input* input = Singleton<Input>::instance();
        useGameActions();
        config->handlers.push_back(input->preinit());
        LogCapture log;
        config->updateFromFile();
        EXPECT_FALSE(log.contains("*ERROR*")) << log.text();

        const std::pair<const char*, const char*> settings[] = {
            {"showFPS", "1"},
            {"width", "800"},
            {"height", "600"},
            {"showStarfield", "1"},
            {"showNebulas", "1"},
            {"mouseSmooth", "0.300000"},
            {"musicVolume", "0.700000"},
            {"maxFPS", "60"},
        };
        for (const auto& s : settings) {
            std::string value = "(absent)";
            config->getString(s.first, value);
            EXPECT_EQ(value, s.second) << s.first;
        }
        const std::pair<const char*, const char*> keys[] = {
            {"Q", "PrimaryFire"},
            {"MOUSEBUTTON1", "PrimaryFire"},
            {"J", "HyperSpace"},
            {"SPACE", ""},
            {"H", ""},
            {"LALT", "SecondaryFire"},
            {"P", "PauseGame"},
            {"F12", "Snapshot"},
            {"MOTION", "Motion"},
            {"LEFT", "MotionLeft"},
        };
        for (const auto& k : keys) {
            Trigger t;
            ASSERT_TRUE(input->keys.convertStringToTrigger(k.first, t)) << k.first;
            Callback* cb = findHash(t, input->bindings);
            EXPECT_EQ(cb ? cb->name : "", k.second) << k.first;
        }
        EXPECT_EQ(input->getKeyForAction("PrimaryFire"), "Q");
        EXPECT_EQ(input->getKeyForAction("HyperSpace"), "J");
        EXPECT_EQ(input->bindings.size(), 19u);

        config->saveToFile(true);
        const std::string written = dir.read("config.txt");
        EXPECT_EQ(lines(written), lines(bytes));
        text = written;
    }
    EXPECT_TRUE(text == bytes) << "tests/players/config.txt saved twice, it differs "
                               << firstDifference(bytes, text);
}
