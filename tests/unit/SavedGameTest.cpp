#include "galaxy/SavedGame.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/ScoreKeeper.h"
#include "enemies/Skill.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "galaxy/CampaignRules.h"
#include "galaxy/CargoItemInfo.h"
#include "galaxy/Map.h"
#include "galaxy/Planet.h"
#include "galaxy/SaveTokens.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "support/CampaignTest.h"
#include "support/Deadline.h"
#include "support/FilePermissionsApply.h"
#include "support/LogCapture.h"
#include "support/SyncLog.h"

namespace {

// n copies of text.
std::string repeated(const std::string& text, size_t n)
{
    std::string out;
    out.reserve(text.size() * n);
    for (size_t i = 0; i < n; ++i) {
        out += text;
    }
    return out;
}

std::vector<std::string> tokens(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string token;
    while (in >> token) {
        out.push_back(token);
    }
    return out;
}

// A campaign under way: some prices made, a story planet, money, standings,
// score, a hyperspace target and events with blanks and underscores.
class SavedGameTest : public CampaignTest
{
protected:
    SavedGameTest()
    {
        RandomScript::fresh();
        game().startNewCampaign();
        game().ulegAccept();  // ARMADA, a second quest target
        game().money = 12345;
        game().empireStatus = 1;
        game().kills = 321;
        game().campaignStage = 2;
        game().cargo.findItem("Proton enhancer").quantity = 1;
        game().cargo.findItem("Fuel").quantity = 17;
        Singleton<ScoreKeeper>::instance()->setScore(98765);
        game().map.planets[100]->getPrice("Food");
        game().currentPlanet->getPrice("Fuel");
        station()->setHyperspaceTarget(game().map.planets[40]);
        station()->addEvent(QuestEvent::News, "Under_score and  two blanks");
    }

    static PlanetManager* station() { return Singleton<PlanetManager>::instance(); }

    // The game's state as a saved game would hold it, money included; the
    // money is given back.
    std::string state()
    {
        int money = game().money;
        EXPECT_TRUE(game().saveGame("STATE", 9));
        game().money = money;
        return dir.read("savegame9");
    }

    std::string header() { return std::string(SAVED_GAME_HEADER) + "\n"; }

    // The fixture's campaign saved, as tokens after the header.
    std::vector<std::string> savedTokens() { return tokens(state().substr(header().size())); }
    static std::string join(const std::vector<std::string>& list)
    {
        std::string text;
        for (const std::string& token : list) {
            text += (text.empty() ? "" : " ") + token;
        }
        return text;
    }
    // The index of the first token equal to marker.
    static size_t find(const std::vector<std::string>& list, const std::string& marker)
    {
        size_t i = 0;
        while (i < list.size() && list[i] != marker) {
            ++i;
        }
        return i;
    }
};

}  // namespace

TEST_F(SavedGameTest, TextHelpers)
{
    EXPECT_EQ(removespaces("My  first save"), "My__first_save");
    EXPECT_EQ(addspaces("My__first_save"), "My  first save");
    EXPECT_EQ(addspaces(removespaces("a_b c")), "a b c");
    EXPECT_EQ(savedGameFile(4), "savegame4");
}

// A number is the whole token: no byte after it, not even a NUL.
TEST_F(SavedGameTest, NumbersAreWholeTokens)
{
    const struct
    {
        std::string token;
        bool number;
        int value;
    } cases[] = {
        {"30", true, 30},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"", false, 0},
        {"3x", false, 0},
        {std::string("3\0", 2), false, 0},
        {std::string("9\0"
                     "0",
                     3),
         false, 0},
    };
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(parseInt(c.token, value), c.number) << c.token;
        EXPECT_EQ(value, c.value) << c.token;
    }
}

// A NUL or a token longer than any the game writes fails the stream where
// it is seen: a damaged slot is never read whole into memory.
TEST_F(SavedGameTest, TokenReadingStopsAtANulOrAnOverlongToken)
{
    const size_t run = 4 << 20;
    const std::string longest(MAX_SAVE_TOKEN, 'X');
    const struct
    {
        const char* what;
        std::string text;
        bool reads;
        long stopsAt;  // bytes taken from the stream
    } cases[] = {
        {"NULs", std::string(run, '\0'), false, 0},
        {"a token, then NULs", "  ab" + std::string(run, '\0'), false, 4},
        {"one huge token", std::string(run, 'X'), false, MAX_SAVE_TOKEN},
        {"the longest token", longest + " next", true, MAX_SAVE_TOKEN},
        {"the longest token, then the end", longest, true, MAX_SAVE_TOKEN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.text);
        std::string token;
        EXPECT_EQ(readToken(in, token), c.reads);
        EXPECT_EQ(in.fail(), !c.reads);
        EXPECT_EQ(static_cast<long>(in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in)),
                  c.stopsAt);
        if (c.reads) {
            EXPECT_EQ(token, longest);
        }
    }
}

// Each list of a saved game reads up to the most entries the game writes;
// the entry past them fails the stream with the reason, and a slot of
// megabytes of entries is read no further than that.
TEST_F(SavedGameTest, EveryListStopsAtTheEntryPastItsBound)
{
    using Read = std::function<bool(std::istream&, std::string&)>;
    const std::string planet = "P 400 300 50 1 5 40 40 ";
    const struct
    {
        const char* what;
        std::string before, entry, after;  // the list: before, entries, after
        size_t bound;
        Read read;
        const char* why;
    } lists[] = {
        {"planets", "", planet + "CARGOEND ", "GALAXY_END", Map::MAX_PLANETS,
         [](std::istream& in, std::string& why) { return Map().load(in, &why); },
         "more planets than a galaxy holds"},
        {"a planet's prices", planet, "Food 0 50 ", "CARGOEND GALAXY_END", CargoItemInfo::COUNT,
         [](std::istream& in, std::string& why) { return Map().load(in, &why); },
         "planet 1 prices: longer than the goods table"},
        {"the hold", "", "Fuel 0 20 ", "CARGOEND", CargoItemInfo::COUNT,
         [](std::istream& in, std::string& why) { return Cargo().load(in, &why); },
         "longer than the goods table"},
        {"quest targets", "", "TORRES ", "QUEST_TARGETS_END", CampaignRules::MAX_QUEST_TARGETS,
         [](std::istream& in, std::string& why) {
             std::vector<std::string> targets;
             return loadQuestTargets(in, targets, &why);
         },
         "more quest targets than a campaign has"},
        {"events", "", "0 news ", "-1", PlanetManager::MAX_READ_EVENTS,
         [](std::istream& in, std::string& why) {
             std::list<QuestEvent> events;
             return PlanetManager::readEvents(in, events, &why);
         },
         "far more events than the log keeps"},
    };
    const size_t many = (4 << 20) / 8;  // a few megabytes of entries
    for (const auto& l : lists) {
        for (size_t n : {l.bound, l.bound + 1, many}) {
            SCOPED_TRACE(std::string(l.what) + ", " + std::to_string(n) + " entries");
            std::istringstream in(l.before + repeated(l.entry, n) + l.after);
            std::string why;
            const bool whole = n <= l.bound;
            EXPECT_EQ(l.read(in, why), whole);
            EXPECT_EQ(in.fail(), !whole);
            EXPECT_EQ(why, whole ? "" : l.why);
            if (!whole) {
                const long read = in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
                EXPECT_LE(read,
                          static_cast<long>(l.before.size() + (l.bound + 1) * l.entry.size()));
            }
        }
    }

    // A log at its bound loads as its newest entries.
    std::istringstream in(repeated("0 old ", PlanetManager::MAX_READ_EVENTS - 1) + "1 newest -1");
    std::list<QuestEvent> events;
    ASSERT_TRUE(PlanetManager::readEvents(in, events));
    ASSERT_EQ(events.size(), PlanetManager::MAX_EVENTS);
    EXPECT_EQ(events.back().text, "newest");
}

TEST_F(SavedGameTest, SaveLoadSaveGivesTheSameTokens)
{
    LogCapture saving;
    ASSERT_TRUE(game().saveGame("My  first_save", 3));
    EXPECT_EQ(game().money, 11345);
    const std::string text = dir.read("savegame3");
    ASSERT_EQ(text.substr(0, header().size()), header());
    EXPECT_EQ(text.find('\n', header().size()), std::string::npos);  // one line of tokens
    EXPECT_EQ(text.substr(text.size() - 3), " -1");                  // the last without a blank
    EXPECT_EQ(text.find("  "), std::string::npos);
    std::vector<std::string> saved = tokens(text.substr(header().size()));
    EXPECT_EQ(saved[0], "My__first_save");
    EXPECT_EQ(occurrences(saving.text(), "INFO: Saving game to savegame3\n"), 1);
    size_t at = 0;
    for (const char* line : {"  Saving current planet coords", "  Saving player's cargo",
                             "  Saving money, kills, etc.", "  Saving Quest Targets",
                             "  Saving hyperspace target coords", "  Saving events"}) {
        size_t next = saving.text().find(std::string("INFO: ") + line + "\n", at);
        ASSERT_NE(next, std::string::npos) << line;
        at = next;
    }

    // Another campaign, then the saved one back.
    RandomScript::fresh();
    game().startNewCampaign();
    game().startJump(4.0f);
    game().startDocking(2.0f);
    game().docked = false;
    game().switchContext(ContextMenu);
    RandomScript::zeros();
    LogCapture loading;
    ASSERT_TRUE(game().loadGame(3));
    EXPECT_EQ(RandomScript::taken(), 0);  // prices come from the file
    at = 0;
    for (const char* line :
         {"Loading game from savegame3", "  defaults", "  current planet", "  cargo",
          "  money, kills, etc.", "  quest targets", "   hyperspace target", "   events"}) {
        size_t next = loading.text().find(std::string("INFO: ") + line + "\n", at);
        ASSERT_NE(next, std::string::npos) << line;
        at = next;
    }
    EXPECT_FALSE(loading.contains("CANNOT FIND"));

    EXPECT_EQ(game().money, 11345);
    EXPECT_EQ(game().empireStatus, 1);
    EXPECT_EQ(game().rebelStatus, 0);
    EXPECT_EQ(game().kills, 321);
    EXPECT_EQ(game().campaignStage, 2);
    EXPECT_EQ(Singleton<ScoreKeeper>::instance()->getCurrentScore(), 98765);
    EXPECT_EQ(game().questTargets, (std::vector<std::string>{"TORRES", "ARMADA"}));
    EXPECT_EQ(game().cargo.findItem("Proton enhancer").quantity, 1);
    EXPECT_EQ(game().currentPlanet->name, "XEN");
    EXPECT_EQ(station()->getHyperspaceTarget(), game().map.planets[40]);
    EXPECT_EQ(game().map.getPlanetAt(30, 150)->name, "ARMADA");
    EXPECT_EQ(station()->events.back().text, "Under score and  two blanks");
    EXPECT_EQ(station()->events.back().type, QuestEvent::News);
    EXPECT_EQ(game().hyperspaceStartTime, 0.0f);
    EXPECT_EQ(game().stageClearedTime, 0.0f);
    EXPECT_TRUE(game().docked);
    EXPECT_EQ(game().getContext(), ContextPlanet);
    EXPECT_EQ(game().lastContext, ContextPlanet);
    // A new campaign that has not fought yet stores the level its first
    // battle applies.
    EXPECT_EQ(GameState::skill, Skill::ROOKIE);

    ASSERT_TRUE(game().saveGame("My  first_save", 4));
    std::vector<std::string> again = tokens(dir.read("savegame4").substr(header().size()));
    ASSERT_EQ(again.size(), saved.size());
    size_t money = 0;
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i] == "11345") {
            money = i;
            EXPECT_EQ(again[i], "10345");
        } else {
            EXPECT_EQ(again[i], saved[i]) << "token " << i;
        }
    }
    ASSERT_NE(money, 0u);
    // money rebelStatus empireStatus kills campaignStage skill score
    EXPECT_EQ(std::vector<std::string>(saved.begin() + money, saved.begin() + money + 7),
              (std::vector<std::string>{"11345", "0", "1", "321", "2", "1", "98765"}));
}

TEST_F(SavedGameTest, SavedLevelIsTheOneTheNextBattleApplies)
{
    struct Case
    {
        int applied;          // GameState::skill before saving
        const char* keyword;  // null: absent
        const char* stored;
    } cases[] = {
        {0, "ROOKIE", "1"},                       // a new campaign before its first battle
        {4, "ROOKIE", "1"},                       // the previous campaign's level still applied
        {3, "EXPERT", "3"}, {7, "*ERROR*", "2"},  // a damaged level: the next battle applies NORMAL
        {0, nullptr, "2"},
    };
    for (const Case& c : cases) {
        GameState::skill = c.applied;
        if (c.keyword) {
            Singleton<Config>::instance()->updateKeyword("skill", c.keyword);
        } else {
            Singleton<Config>::instance()->remove("skill");
        }
        std::vector<std::string> saved = tokens(state().substr(header().size()));
        size_t questEnd = 0;
        while (saved[questEnd] != "QUEST_TARGETS_END") {
            ++questEnd;
        }
        // ... campaignStage skill score TORRES ARMADA QUEST_TARGETS_END
        EXPECT_EQ(saved[questEnd - 4], c.stored)
            << c.applied << " " << (c.keyword ? c.keyword : "(absent)");
    }
}

// Loading leaves the saved level as the one the next battle applies, also
// when it is already current and "skill" names another (a new campaign
// wrote ROOKIE). A level outside ROOKIE..INSANE loads as "*ERROR*": enemies
// hold fire until the next battle, which applies NORMAL.
TEST_F(SavedGameTest, LoadedLevelIsTheOneTheNextBattleApplies)
{
    const std::vector<std::string> parts = savedTokens();
    const size_t skill = find(parts, "QUEST_TARGETS_END") - 4;  // ... skill score TORRES ARMADA
    Skill* skills = Singleton<Skill>::instance();
    struct Case
    {
        const char* saved;
        int current;  // GameState::skill when loading
        const char* keyword;
        int fireChance;  // until the next battle
        int nextBattle;
    } cases[] = {
        {"3", Skill::EXPERT, "EXPERT", 15, Skill::EXPERT},
        {"1", Skill::ROOKIE, "ROOKIE", 7, Skill::ROOKIE},
        {"1", Skill::INSANE, "ROOKIE", 7, Skill::ROOKIE},
        {"4", Skill::NORMAL, "INSANE", 25, Skill::INSANE},
        {"7", Skill::NORMAL, "*ERROR*", 0, Skill::NORMAL},
        {"0", Skill::EXPERT, "*ERROR*", 0, Skill::NORMAL},
        {"2147483647", Skill::ROOKIE, "*ERROR*", 0, Skill::NORMAL},
        {"-2147483648", Skill::ROOKIE, "*ERROR*", 0, Skill::NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " loaded at " + std::to_string(c.current));
        std::vector<std::string> copy = parts;
        copy[skill] = c.saved;
        dir.write("savegame2", header() + join(copy));
        skills->updateSkill(static_cast<Skill::SkillEnum>(c.current));
        Singleton<Config>::instance()->updateKeyword("skill", "ROOKIE");  // NEW CAMPAIGN
        LogCapture log;
        ASSERT_TRUE(game().loadGame(2)) << log.text();
        std::string keyword;
        Singleton<Config>::instance()->getString("skill", keyword);
        EXPECT_EQ(keyword, c.keyword);
        EXPECT_EQ(skills->fireChance, c.fireChance);
        EXPECT_EQ(log.contains("Setting skill to *ERROR*"), c.fireChance == 0);
        skills->updateSkill();  // the next battle
        EXPECT_EQ(GameState::skill, c.nextBattle);
    }
}

TEST_F(SavedGameTest, DamagedFilesLeaveTheGameUnchanged)
{
    const std::vector<std::string> parts = savedTokens();
    auto replaced = [&](size_t index, const std::string& token) {
        std::vector<std::string> copy = parts;
        copy[index] = token;
        return header() + join(copy);
    };
    // The saved game with text (tokens and their blanks) before parts[index].
    auto inserted = [&](size_t index, const std::string& text) {
        return header() + join(std::vector<std::string>(parts.begin(), parts.begin() + index)) +
               " " + text + join(std::vector<std::string>(parts.begin() + index, parts.end()));
    };
    const size_t galaxyEnd = find(parts, "GALAXY_END");
    const size_t questEnd = find(parts, "QUEST_TARGETS_END");
    const size_t money = questEnd - 9;          // money ... score TORRES ARMADA
    const size_t hold = galaxyEnd + 3;          // Food quantity price, ...
    const size_t fuel = hold + 3 * 12;          // the last of the 13 goods
    const size_t prices = find(parts, "Food");  // the first planet that has prices
    ASSERT_LT(prices, galaxyEnd);
    const std::string firstPlanet =
        join(std::vector<std::string>(parts.begin() + 1, parts.begin() + 9));
    // The first planet alone with a price list, current and the target,
    // the file's hold and numbers, and the quest targets given.
    auto onePlanet = [&](const std::string& prices, const std::string& targets) {
        const std::string at = parts[2] + " " + parts[3];
        return header() + "D " + firstPlanet + " " + prices + "CARGOEND GALAXY_END " + at + " " +
               join(std::vector<std::string>(parts.begin() + hold, parts.begin() + money + 7)) +
               " " + targets + "QUEST_TARGETS_END " + at + " -1";
    };
    const std::string holdWithoutFuel =
        header() + join(std::vector<std::string>(parts.begin(), parts.begin() + fuel)) + " " +
        join(std::vector<std::string>(parts.begin() + fuel + 3, parts.end()));

    // The event list without its final "-1".
    const std::vector<std::string> noEnd(parts.begin(), parts.end() - 1);

    // The longest lists the game writes, and one entry more.
    const size_t planets = game().map.planets.size();
    ASSERT_LT(planets, Map::MAX_PLANETS);
    const std::string planet = "COPY 400 300 50 1 5 40 40 CARGOEND ";
    auto galaxyOf = [&](size_t n) { return inserted(galaxyEnd, repeated(planet, n - planets)); };
    const size_t holdEnd = fuel + 3;
    ASSERT_EQ(parts[holdEnd], "CARGOEND");
    const size_t pricesEnd = prices + 3 * CargoItemInfo::COUNT;
    ASSERT_EQ(parts[pricesEnd], "CARGOEND");
    ASSERT_EQ(game().questTargets.size(), CampaignRules::MAX_QUEST_TARGETS);  // the most loads
    auto eventsOf = [&](size_t n) {
        return header() +
               join(std::vector<std::string>(parts.begin(), parts.begin() + questEnd + 3)) + " " +
               repeated("0 news ", n) + "-1";
    };

    struct Case
    {
        const char* what;
        std::string text;
        const char* why;  // null: refused by the header test
    } cases[] = {
        {"wrong header", "#------ DRAV Saved Game ----#\n" + join(parts), nullptr},
        {"header without newline", std::string(SAVED_GAME_HEADER), nullptr},
        {"empty", "", nullptr},
        {"header only", header(), "no planets"},
        {"no planets",
         header() + "D GALAXY_END 30 30 CARGOEND 1 0 0 0 1 1 0 QUEST_TARGETS_END 30 30 -1",
         "no planets"},
        {"cut before the numbers",
         header() + join(std::vector<std::string>(parts.begin(), parts.begin() + galaxyEnd + 3)),
         "damaged numbers"},
        {"cut in the numbers",
         header() + join(std::vector<std::string>(parts.begin(), parts.begin() + questEnd - 4)),
         "damaged numbers"},
        {"cut before the target",
         header() + join(std::vector<std::string>(parts.begin(), parts.begin() + questEnd + 1)),
         "damaged hyperspace target"},
        {"money not a number", replaced(money, "lots"), "damaged numbers"},
        {"money with a tail", replaced(money, "100x"), "damaged numbers"},
        {"planet x not a number", replaced(2, "x"), "damaged planet"},
        {"planet y infinite", replaced(3, "inf"), "damaged planet"},
        {"tech level nan", replaced(6, "nan"), "damaged planet"},
        {"current planet nowhere", replaced(galaxyEnd + 1, "759.5"),
         "no planet at the current position"},
        {"current planet y missing", replaced(galaxyEnd + 2, "CARGOEND"),
         "no planet at the current position"},
        {"hold quantity not a number", replaced(hold + 1, "1e3"), "damaged cargo"},
        {"event type not a number", header() + join(noEnd) + " x", "damaged event"},
        {"event type with a tail", header() + join(noEnd) + " 1x text -1", "damaged event"},
        {"event without text", header() + join(noEnd) + " 1", "damaged event"},
        {"a planet cut short", header() + "D " + firstPlanet.substr(0, firstPlanet.rfind(' ')),
         "damaged planet"},
        {"price not a number", header() + "D " + firstPlanet + " Food 0 cheap CARGOEND GALAXY_END",
         "damaged planet"},
        // A NUL ends no token: the number before it is not the token's.
        {"money with NULs", replaced(money, std::string("1\0\0\0", 4)), "damaged numbers"},
        {"fuel with a NUL", replaced(fuel + 1, std::string("3\0", 2)), "damaged cargo"},
        {"price with a NUL",
         replaced(prices + 2, std::string("9\0"
                                          "0",
                                          3)),
         "damaged planet"},
        {"planet x with a NUL",
         replaced(2, std::string("3\0"
                                 "0",
                                 3)),
         "damaged planet"},
        {"planet name with a NUL", replaced(1, std::string("XE\0N", 4)), "damaged planet"},
        {"description with a NUL", replaced(0, std::string("D\0", 2)), "damaged description"},
        {"quest target with a NUL", replaced(questEnd - 1, std::string("ARMADA\0", 7)),
         "damaged quest target"},
        {"event text with a NUL", header() + join(noEnd) + " 1 " + std::string("a\0b", 3) + " -1",
         "damaged event"},
        // No token is longer than the longest the game writes.
        {"description of NULs", header() + std::string(4 << 20, '\0'), "damaged description"},
        {"description too long", replaced(0, std::string(MAX_SAVE_TOKEN + 1, 'D')),
         "damaged description"},
        {"planet name too long", replaced(1, std::string(4 << 20, 'N')), "damaged planet"},
        {"event text too long",
         header() + join(noEnd) + " 1 " + std::string(MAX_SAVE_TOKEN + 1, 'e') + " -1",
         "damaged event"},

        // Numbers that read well but that the game never writes.
        {"planet x negative", replaced(2, "-0.5"), "planet 1 off the map"},
        {"planet x at the map's edge", replaced(2, "760"), "planet 1 off the map"},
        {"planet y at the map's edge", replaced(3, "600"), "planet 1 off the map"},
        {"planet far away", replaced(2, "1e30"), "planet 1 off the map"},
        // Inside the map as read, on its edge as the next save writes them.
        {"planet x written as 760", replaced(2, "759.99994"), "planet 1 off the map"},
        {"planet y written as 600", replaced(3, "599.9999"), "planet 1 off the map"},
        {"radius below 45", replaced(4, "44.99"), "planet 1 radius out of range"},
        {"radius above 70", replaced(4, "70.01"), "planet 1 radius out of range"},
        {"radius above 70 as written", replaced(4, "70.0001"), "planet 1 radius out of range"},
        {"radius below 45 as written", replaced(4, "44.9999"), "planet 1 radius out of range"},
        {"radius 0", replaced(4, "0"), "planet 1 radius out of range"},
        {"radius negative", replaced(4, "-60"), "planet 1 radius out of range"},
        {"radius huge", replaced(4, "3e38"), "planet 1 radius out of range"},
        {"tech level below 1", replaced(6, "0.5"), "planet 1 tech level out of range"},
        {"tech level above 9", replaced(6, "9.3"), "planet 1 tech level out of range"},
        {"rebel sentiment 101", replaced(7, "101"), "planet 1 rebel sentiment out of range"},
        {"rebel sentiment -1", replaced(7, "-1"), "planet 1 rebel sentiment out of range"},
        {"alien activity huge", replaced(8, "2147483647"), "planet 1 alien activity out of range"},
        {"alien activity -1", replaced(8, "-1"), "planet 1 alien activity out of range"},
        {"planet's quantity negative", replaced(prices + 1, "-1"),
         "prices: negative quantity of Food"},
        {"planet's price negative", replaced(prices + 2, "-5"), "prices: negative price of Food"},
        {"planet's list not the goods", replaced(prices, "Gold"), "prices: not the goods table"},
        {"one price alone", onePlanet("Food 0 5 ", parts[1] + " "),
         "planet 1 prices: not the goods table"},
        {"hold quantity negative", replaced(hold + 1, "-1"), "cargo: negative quantity of Food"},
        {"hold price negative", replaced(hold + 2, "-1"), "cargo: negative price of Food"},
        {"more fuel than the tank", replaced(fuel + 1, "41"),
         "cargo: more Fuel than can be bought"},
        {"two shield upgrades", replaced(hold + 3 * 11 + 1, "2"),
         "cargo: more Shield upgrade than can be bought"},
        {"hold over capacity", replaced(hold + 1, "21"), "cargo: more goods than the hold takes"},
        {"hold without fuel", holdWithoutFuel, "cargo: not the goods table"},
        {"empty hold",
         header() + "D " + firstPlanet + " CARGOEND GALAXY_END " + parts[2] + " " + parts[3] +
             " CARGOEND 1 0 0 0 1 1 0 QUEST_TARGETS_END 30 30 -1",
         "cargo: not the goods table"},
        {"negative money", replaced(money, "-1"), "negative money"},
        {"rebel status 3", replaced(money + 1, "3"), "rebel status out of range"},
        {"rebel status -1", replaced(money + 1, "-1"), "rebel status out of range"},
        {"empire status 2", replaced(money + 2, "2"), "empire status out of range"},
        {"negative kills", replaced(money + 3, "-1"), "negative kills"},
        {"negative campaign stage", replaced(money + 4, "-2"), "negative campaign stage"},
        {"negative score", replaced(money + 6, "-2147483648"), "negative score"},
        {"quest target nowhere", replaced(questEnd - 1, "NOWHERE"),
         "quest target that is no planet"},
        {"more quest targets than planets", onePlanet("", parts[1] + " " + parts[1] + " "),
         "more quest targets than planets"},

        // Lists longer than the game writes, stopped at the entry past it.
        {"a planet past the galaxy's most", galaxyOf(Map::MAX_PLANETS + 1),
         "more planets than a galaxy holds"},
        {"a price past the goods table", inserted(pricesEnd, "Food 0 50 "),
         "prices: longer than the goods table"},
        {"the hold past the goods table", inserted(holdEnd, "Fuel 0 20 "),
         "cargo: longer than the goods table"},
        {"a quest target past a campaign's", inserted(questEnd, "CYROS "),
         "more quest targets than a campaign has"},
        {"megabytes of quest targets", inserted(questEnd, repeated("TORRES ", 1 << 20)),
         "more quest targets than a campaign has"},
        {"far more events than the log keeps", eventsOf(PlanetManager::MAX_READ_EVENTS + 1),
         "far more events than the log keeps"},
    };

    std::string before = state();
    ContextEnum context = game().getContext();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("savegame2", c.text);
        LogCapture log;
        EXPECT_FALSE(game().loadGame(2));
        if (c.why) {
            EXPECT_TRUE(log.contains("*ERROR*: Saved game savegame2 is damaged (")) << log.text();
            EXPECT_TRUE(log.contains(std::string(c.why) + ")\n")) << log.text();
        } else {
            EXPECT_FALSE(log.contains("  defaults"));
            EXPECT_TRUE(
                log.contains("*ERROR*: Unable to load game: savegame2 has no saved-game header\n"))
                << log.text();
        }
        EXPECT_EQ(state(), before);
        EXPECT_EQ(game().getContext(), context);
    }
    {
        // A slot without a file is no failure to report.
        LogCapture log;
        EXPECT_FALSE(game().loadGame(8));
        EXPECT_EQ(log.lines(), std::vector<std::string>{"INFO: Loading game from savegame8"});
        EXPECT_EQ(game().getContext(), context);
        EXPECT_EQ(state(), before);
    }

    // What the reader accepts and makes sense of still loads: the event
    // list ending with the file, textures without a picture (drawn plain),
    // any number as an event type, the most the hold and the counts take,
    // the one planet of a galaxy that is its own quest target, the edges of
    // the map and the sizes as written, and last a target that matches no
    // planet (none). Each of them saves into a game that loads.
    const struct
    {
        const char* what;
        std::string text;
    } loads[] = {
        {"events end with the file", header() + join(noEnd)},
        {"texture 7", replaced(5, "7")},
        {"texture -2147483648", replaced(5, "-2147483648")},
        {"event types 2 and -7", header() + join(noEnd) + " 2 two -7 minus_seven -1"},
        {"a full tank", replaced(fuel + 1, "40")},
        {"a full hold", replaced(hold + 1, "20")},
        {"every artifact there is", replaced(hold + 3 * 2 + 1, "2147483647")},
        {"money, kills and score at the top",
         [&] {
             std::vector<std::string> copy = parts;
             copy[money] = copy[money + 3] = copy[money + 6] = "2147483647";
             return header() + join(copy);
         }()},
        {"its own quest target", onePlanet("", parts[1] + " ")},
        {"planet x just inside as written", replaced(2, "759.999")},
        {"planet y just inside as written", replaced(3, "599.999")},
        {"planet at 0, 0",
         [&] {
             std::vector<std::string> copy = parts;
             copy[2] = copy[3] = "0";
             return header() + join(copy);
         }()},
        {"radius 45", replaced(4, "45")},
        {"radius 70, written so", replaced(4, "70.000001")},
        // Just past an end as read, on it as written to six digits.
        {"radius written as 70", replaced(4, "70.000004")},
        {"radius written as 45", replaced(4, "44.999998")},
        {"an event text of the longest token",
         header() + join(noEnd) + " 1 " + std::string(MAX_SAVE_TOKEN, 'e') + " -1"},
        {"a galaxy of the most planets", galaxyOf(Map::MAX_PLANETS)},
        {"a log longer than it keeps", eventsOf(PlanetManager::MAX_READ_EVENTS)},
        {"a target nowhere", replaced(questEnd + 1, "759.5")},
    };
    for (const auto& l : loads) {
        SCOPED_TRACE(l.what);
        dir.write("savegame2", l.text);
        LogCapture log;
        ASSERT_TRUE(game().loadGame(2)) << log.text();
        game().money = std::max(game().money, 1000);
        ASSERT_TRUE(game().saveGame("AGAIN", 3));
        EXPECT_TRUE(game().loadGame(3)) << log.text();
    }
    EXPECT_EQ(station()->getHyperspaceTarget(), game().currentPlanet);
    EXPECT_EQ(game().getHyperspaceAvailable(), "No hyperspace target");
}

// A slot file longer than any game is refused as damaged before any of it
// is read, so that a file of hundreds of megabytes (of blanks, say, which
// the reader would take seconds over) costs nothing; the game stays as it
// was. A slot with every list at the most entries loading takes and its
// texts at the longest token loads, also with the file padded to the bound.
TEST_F(SavedGameTest, ASlotLongerThanAnyGameIsRefusedUnread)
{
    // Planets named by their number, each at a place of its own.
    auto name = [](size_t i) {
        const std::string number = std::to_string(i);
        return number + std::string(MAX_SAVE_TOKEN - number.size(), 'P');
    };
    std::string goods;
    for (const CargoItemInfo& good : CargoItemInfo::getCargoInfo()) {
        goods += removespaces(good.name) + " 0 50 ";
    }
    const std::string text(MAX_SAVE_TOKEN, 'T');
    std::string most = header() + text + " ";
    for (size_t i = 0; i < Map::MAX_PLANETS; i++) {
        most += name(i) + " " + std::to_string(5 + i % 38 * 20) + " " +
                std::to_string(5 + i / 38 * 20) + " 50 1 5 40 40 " + goods + "CARGOEND ";
    }
    most += "GALAXY_END 5 5 " + goods + "CARGOEND 1000 0 0 0 0 1 0 " + name(0) + " " + name(1) +
            " QUEST_TARGETS_END 25 5 " +
            repeated("1 " + text + " ", PlanetManager::MAX_READ_EVENTS) + "-1";
    ASSERT_LE(static_cast<long long>(most.size()), MAX_SAVED_GAME_BYTES);

    const std::string before = state();
    const std::string tail = most + " ";  // then nothing but NULs, which are never read
    struct Case
    {
        const char* what;
        long long size;
    } refused[] = {
        {"one byte past the bound", MAX_SAVED_GAME_BYTES + 1},
        {"300 MB", 300LL << 20},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        dir.write("savegame4", tail);
        ASSERT_EQ(truncate("savegame4", c.size), 0);
        LogCapture log;
        EXPECT_FALSE(game().loadGame(4));
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{
                      "INFO: Loading game from savegame4",
                      "*ERROR*: Saved game savegame4 is damaged (" + std::to_string(c.size) +
                          " bytes, more than a saved game holds)",
                  }));
        EXPECT_TRUE(state() == before) << "the game changed";
    }
    for (long long size : {static_cast<long long>(most.size()), MAX_SAVED_GAME_BYTES}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        dir.write("savegame4", size == static_cast<long long>(most.size()) ? most : tail);
        ASSERT_EQ(truncate("savegame4", size), 0);
        LogCapture log;
        ASSERT_TRUE(game().loadGame(4)) << log.text();
        EXPECT_EQ(game().map.planets.size(), Map::MAX_PLANETS);
        EXPECT_EQ(game().questTargets, (std::vector<std::string>{name(0), name(1)}));
        EXPECT_EQ(station()->events.back().text, text);
    }
}

TEST_F(SavedGameTest, FailedSaveKeepsTheOldSlotAndTheMoney)
{
    dir.write("savegame5", "old slot");
    game().money = 5000;

    // A write that fails half-way (the file size limit stands for a full
    // disk): the temporary file goes, the slot stays, the money comes back.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit oldLimit;
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    struct rlimit limit = oldLimit;
    limit.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limit);
    Trace::Log(LOG_RAW).flush();
    bool saved = game().saveGame("FULL", 5);
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);
    // The limit failed the log's writes too; the log goes on by itself.
    LogCapture after;
    Trace::Log(LOG_INFO) << "after the full disk" << std::endl;
    EXPECT_TRUE(after.contains("after the full disk"));
    EXPECT_FALSE(saved);
    EXPECT_EQ(game().money, 5000);
    EXPECT_EQ(dir.read("savegame5"), "old slot");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"savegame5"});

    // A folder that is not there: nothing written, nothing charged.
    Singleton<Config>::instance()->userDirSlash = dir.file("missing/");
    EXPECT_FALSE(game().saveGame("NOWHERE", 5));
    EXPECT_EQ(game().money, 5000);

    // Without the price nothing is written: the file would hold negative
    // money, which loading refuses.
    Singleton<Config>::instance()->userDirSlash = "";
    game().money = 999;
    EXPECT_FALSE(game().saveGame("POOR", 5));
    EXPECT_EQ(game().money, 999);
    EXPECT_EQ(dir.read("savegame5"), "old slot");

    // Saving with exactly the price leaves and stores 0.
    game().money = 1000;
    EXPECT_TRUE(game().saveGame("LAST", 5));
    EXPECT_EQ(game().money, 0);
    ASSERT_TRUE(game().loadGame(5));
    EXPECT_EQ(game().money, 0);
}

// A save the disk has no room for (it says so when the data is flushed)
// keeps the old slot, costs nothing and logs the system's reason.
TEST_F(SavedGameTest, FullDiskIsLoggedWithItsReason)
{
    dir.write("savegame5", "old slot");
    game().money = 5000;
    LogCapture log;
    syncFailure = ENOSPC;
    const bool saved = game().saveGame("FULL", 5);
    syncFailure = 0;
    EXPECT_FALSE(saved);
    EXPECT_EQ(game().money, 5000);
    EXPECT_EQ(dir.read("savegame5"), "old slot");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"savegame5"});
    EXPECT_EQ(log.text(),
              "INFO: Saving game to savegame5\n"
              "INFO:   Saving current planet coords\n"
              "INFO:   Saving player's cargo\n"
              "INFO:   Saving money, kills, etc.\n"
              "INFO:   Saving Quest Targets\n"
              "INFO:   Saving hyperspace target coords\n"
              "INFO:   Saving events\n"
              "*ERROR*: Unable to save game to savegame5: No space left on device\n");
}

// What a player may leave in a slot's place that is no saved game: the
// browser shows the slot unreadable and loading it fails at once, without
// waiting on a FIFO nobody writes or reading a device without end; saving
// to it fails too and costs nothing (a device would swallow the game and
// charge for it); the slot's thing stays as it was. A dangling link is a
// missing file: saving creates its target, which then loads.
TEST_F(SavedGameTest, SlotsThatAreNoFilesNeitherLoadNorSave)
{
    const std::string before = state();
    const std::string good = dir.read("savegame9");
    dir.write("real/game", good);
    const char* const noFile = "is not a regular file";
    struct Case
    {
        const char* what;
        std::function<int(const char*)> make;
        bool saves;
        const char* loadError;  // after "savegame4 "; null: no error, as for no file
    } cases[] = {
        {"a FIFO", [](const char* name) { return mkfifo(name, 0600); }, false, noFile},
        {"a link to an endless device", [](const char* name) { return symlink("/dev/zero", name); },
         false, noFile},
        {"a link to a device that takes anything",
         [](const char* name) { return symlink("/dev/null", name); }, false, noFile},
        {"a folder", [](const char* name) { return mkdir(name, 0700); }, false, noFile},
        {"a dangling link", [](const char* name) { return symlink("nowhere", name); }, true,
         nullptr},
        {"a link to a folder", [](const char* name) { return symlink("real", name); }, false,
         noFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deadline deadline(std::string("the slot browser, loading and saving with ") + c.what);
        ASSERT_EQ(c.make("savegame4"), 0);
        struct stat made;
        ASSERT_EQ(lstat("savegame4", &made), 0);
        // Only a link to nothing is an empty slot; the rest no save replaces.
        EXPECT_EQ(getSlotInfo(4), c.saves ? "EMPTY SLOT" : "UNREADABLE SLOT");
        LogCapture loading;
        EXPECT_FALSE(game().loadGame(4));
        std::vector<std::string> lines = {"INFO: Loading game from savegame4"};
        if (c.loadError) {
            lines.push_back(std::string("*ERROR*: Unable to load game: savegame4 ") + c.loadError);
        }
        EXPECT_EQ(loading.lines(), lines);
        EXPECT_EQ(state(), before);

        game().money = 5000;
        LogCapture log;
        EXPECT_EQ(game().saveGame("THERE", 4), c.saves);
        EXPECT_EQ(game().money, c.saves ? 4000 : 5000);
        EXPECT_EQ(log.contains(std::string("Unable to save game: savegame4 ") + noFile), !c.saves)
            << log.text();
        EXPECT_EQ(getSlotInfo(4), c.saves ? "THERE" : "UNREADABLE SLOT");
        EXPECT_EQ(game().loadGame(4), c.saves);
        game().money = 12345;

        struct stat after;
        ASSERT_EQ(lstat("savegame4", &after), 0);
        EXPECT_EQ(after.st_mode, made.st_mode);
        std::filesystem::remove("savegame4");
        std::filesystem::remove("nowhere");
    }
    // Through a link to a regular file the game loads.
    ASSERT_EQ(symlink("real/game", "savegame4"), 0);
    EXPECT_EQ(getSlotInfo(4), "STATE");
    EXPECT_TRUE(game().loadGame(4));
}

// A slot whose file is there but cannot be read may hold a game: the
// browser says so, loading and saving fail with the reason, and the file
// stays as it was. Permissions stand for everyone, root included.
TEST_F(SavedGameTest, UnreadableSlotsAreShownAndNeverOverwritten)
{
    const std::string before = state();
    const std::string game9 = dir.read("savegame9");
    // The folder open to "nobody", who stands for the player below.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    struct Case
    {
        const char* what;
        std::function<int()> make;
        bool asPlayer;       // the permissions apply
        const char* reason;  // after "savegame4 cannot be read"
    } cases[] = {
        {"a file no one may read",
         [&] {
             dir.write("savegame4", game9);
             return chmod("savegame4", 0);
         },
         true, ": Permission denied"},
        {"a file the player may write but not read",
         [&] {
             dir.write("savegame4", game9);
             return chmod("savegame4", 0200);
         },
         true, ": Permission denied"},
        {"a link to itself", [] { return symlink("savegame4", "savegame4"); }, false,
         ": Too many levels of symbolic links"},
        {"a file whose reads fail", [] { return symlink("/proc/self/mem", "savegame4"); }, false,
         ""},
        {"a folder that may not be searched",
         [&] {
             dir.write("closed/game", game9);
             return chmod("closed", 0) | symlink("closed/game", "savegame4");
         },
         true, ": Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.make(), 0);
        struct stat made;
        ASSERT_EQ(lstat("savegame4", &made), 0);
        const std::string error = std::string("savegame4 cannot be read") + c.reason;
        LogCapture log;
        std::string shown;
        bool loaded = true;
        bool saved = true;
        game().money = 5000;
        {
            std::unique_ptr<FilePermissionsApply> player(c.asPlayer ? new FilePermissionsApply
                                                                    : nullptr);
            shown = getSlotInfo(4);
            loaded = game().loadGame(4);
            saved = game().saveGame("OVER IT", 4);
        }
        EXPECT_EQ(shown, MessageBoxManager::UNREADABLE_SLOT);
        EXPECT_TRUE(log.contains("*ERROR*: Saved game " + error)) << log.text();
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(log.contains("*ERROR*: Unable to load game: " + error)) << log.text();
        EXPECT_FALSE(saved);
        EXPECT_TRUE(log.contains("*ERROR*: Unable to save game: " + error)) << log.text();
        EXPECT_EQ(game().money, 5000);
        game().money = 12345;
        EXPECT_EQ(state(), before);

        struct stat after;
        ASSERT_EQ(lstat("savegame4", &after), 0);
        EXPECT_EQ(after.st_mode, made.st_mode);
        EXPECT_EQ(after.st_mtime, made.st_mtime);
        for (const std::string& name : dir.list()) {
            EXPECT_TRUE(name == "savegame4" || name == "savegame9" || name == "closed") << name;
        }
        chmod("closed", 0700);
        std::filesystem::remove_all("closed");
        if (S_ISREG(after.st_mode)) {
            chmod("savegame4", 0600);
            EXPECT_EQ(dir.read("savegame4"), game9);
        }
        std::filesystem::remove("savegame4");
    }
}

// A slot the player may read but not write: the browser lists its game,
// saving over it fails with the reason and costs nothing.
TEST_F(SavedGameTest, ReadOnlySlotIsKeptWithTheReason)
{
    state();  // the fixture's game in slot 9
    const std::string game9 = dir.read("savegame9");
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    dir.write("savegame4", game9);
    ASSERT_EQ(chmod("savegame4", 0444), 0);
    game().money = 5000;
    LogCapture log;
    std::string shown;
    bool saved = true;
    {
        FilePermissionsApply player;
        shown = getSlotInfo(4);
        saved = game().saveGame("OVER IT", 4);
    }
    EXPECT_EQ(shown, "STATE");
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.contains("*ERROR*: Unable to save game: savegame4: Permission denied\n"))
        << log.text();
    EXPECT_EQ(game().money, 5000);
    EXPECT_EQ(dir.read("savegame4"), game9);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"savegame4", "savegame9"}));
}

// A slot the player may write in a folder that takes no new file: it is
// never written in place, so a save cut short cannot damage the game in
// it. The save fails, costs nothing, and the log names the folder and its
// reason after the slot's.
TEST_F(SavedGameTest, SlotInAFolderThatTakesNoNewFileIsKeptAndTheFolderNamed)
{
    state();
    const std::string game9 = dir.read("savegame9");
    dir.write("savegame4", game9);
    ASSERT_EQ(chmod("savegame4", 0666), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    const std::string folder = std::filesystem::canonical(dir.path()).string();
    game().money = 5000;
    LogCapture log;
    bool saved = true;
    {
        FilePermissionsApply player;
        saved = game().saveGame("OVER IT", 4);
    }
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    EXPECT_FALSE(saved);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "INFO: Saving game to savegame4",
                               "*ERROR*: Unable to save game: savegame4: Permission denied",
                               "*ERROR*: Unable to save game: the folder " + folder +
                                   " takes no new file: Permission denied",
                           }));
    EXPECT_EQ(game().money, 5000);
    EXPECT_TRUE(dir.read("savegame4") == game9) << "the slot was written over";
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"savegame4", "savegame9"}));
}

// A power loss after a save leaves the old game or the new one, never an
// empty slot: the new file, still without the slot's name, is on the disk
// before it replaces the slot, and the folder after.
TEST_F(SavedGameTest, SaveReachesTheDiskBeforeItReplacesTheSlot)
{
    dir.write("savegame4", "old slot");
    const std::string folder = std::filesystem::canonical(dir.path()).string();
    syncedPaths.clear();
    syncNote = [this] {
        return dir.read("savegame4") == "old slot" ? " (before the rename)" : " (after the rename)";
    };
    ASSERT_TRUE(game().saveGame("SYNCED", 4));
    syncNote = nullptr;
    ASSERT_EQ(syncedPaths.size(), 2u);
    const std::string& file = syncedPaths[0];
    EXPECT_EQ(file.rfind(folder + "/", 0), 0u) << file;
    EXPECT_EQ(file.substr(file.size() - 20), " (before the rename)") << file;
    EXPECT_EQ(syncedPaths[1], folder + " (after the rename)");
    EXPECT_EQ(getSlotInfo(4), "SYNCED");
}
