// Writes saved games of campaigns played by the simulation's skilled pilot
// on the real game, for tests/players/: a campaign some battles in, with
// goods traded and a jump target picked, and one docked at TORRES whose
// offer is accepted and, in a second run, refused. Disabled: run it by
// hand with DRAV_PLAYER_FILES naming the folder to write to,
//
//   DRAV_PLAYER_FILES=$PWD/tests/players build/tests/drav_sim_tests
//   --gtest_also_run_disabled_tests --gtest_filter='PlayerFilesWriter.*'
//
// It writes no file over one of the same name: the files there are what
// an earlier game wrote, and a new format gets files of its own.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "galaxy/CampaignRules.h"
#include "galaxy/CargoItemInfo.h"
#include "galaxy/Planet.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"
#include "shell/ProcessState.h"
#include "sim/CampaignSim.h"
#include "sim/SimPilot.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

namespace {

class PlayerFilesWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* out = std::getenv("DRAV_PLAYER_FILES");
        ASSERT_TRUE(out != nullptr && *out != '\0') << "DRAV_PLAYER_FILES names no folder";
        outDir = out;
        ASSERT_TRUE(CampaignSim::prepare(sourceDir() + "/game/data"));
    }
    void TearDown() override { ProcessState::reset(); }

    // The first campaign, by seed, of battles battles or up to its docking
    // at endAt, that survives its last battle and ends docked (there). A
    // ship lost before goes on as a reloaded game would.
    static Game& play(int battles, const std::string& endAt = "")
    {
        CampaignSim::Options options;
        options.battles = battles;
        options.smuggleFrom = 0;
        options.endAt = endAt;
        for (int seed = 0; seed < 100; seed++) {
            const std::vector<BattleRecord> records =
                CampaignSim::play(seed, SimPilot::Skilled, options);
            const bool survived = !records.empty() && records.back().survived;
            Game& game = *Singleton<Game>::instance();
            if (survived && game.docked && (endAt.empty() || game.currentPlanet->name == endAt)) {
                std::cout << "seed " << seed << ": docked at " << game.currentPlanet->name
                          << std::endl;
                return game;
            }
        }
        ADD_FAILURE() << "no campaign of the first 100 seeds got there";
        return *Singleton<Game>::instance();
    }

    // units of good bought (sold when units is negative) at the current
    // planet; false when the station refused one.
    static bool trade(Game& game, const std::string& good, int units)
    {
        for (CargoItemInfo& info : CargoItemInfo::getCargoInfo()) {
            if (info.name != good) {
                continue;
            }
            for (int i = 0; i < std::abs(units); i++) {
                const auto outcome =
                    units > 0 ? CampaignRules::buy(game, info) : CampaignRules::sell(game, info);
                if (outcome != CampaignRules::Traded) {
                    return false;
                }
            }
            return true;
        }
        return false;
    }

    // The game saved through slot 1, kept as name in the output folder.
    void keep(Game& game, const std::string& description, const std::string& name)
    {
        const std::string to = outDir + "/" + name;
        ASSERT_FALSE(std::filesystem::exists(to)) << to << " is there: it stays as it is";
        ASSERT_TRUE(game.saveGame(description, 1));
        std::filesystem::copy_file(dir.file("savegame1"), to);
    }

    TempDir dir{true};
    std::string outDir;
};

}  // namespace

TEST_F(PlayerFilesWriter, DISABLED_CampaignUnderWay)
{
    Game& game = play(5);
    // Food bought, one unit sold back, and two of the first other good
    // that takes room and the station sells.
    ASSERT_TRUE(trade(game, "Food", 4));
    ASSERT_TRUE(trade(game, "Food", -1));
    bool bought = false;
    for (CargoItemInfo& good : CargoItemInfo::getCargoInfo()) {
        if (!bought && good.space > 0 && good.name != "Food" &&
            CampaignRules::buyStatus(*game.currentPlanet, game.cargo, good) == Planet::Affordable) {
            bought = trade(game, good.name, 2);
        }
    }
    ASSERT_TRUE(bought);
    // The planet nearest to this one, as a target.
    PlanetManager* station = Singleton<PlanetManager>::instance();
    Planet* here = game.currentPlanet;
    Planet* target = nullptr;
    for (Planet* p : game.map.planets) {
        if (p != here && (target == nullptr || p->getDistance(here->x, here->y) <
                                                   target->getDistance(here->x, here->y))) {
            target = p;
        }
    }
    ASSERT_NE(target, nullptr);
    station->setHyperspaceTarget(target);
    keep(game, "Five battles in", "savegame-campaign");
}

TEST_F(PlayerFilesWriter, DISABLED_UlegsOfferAnswered)
{
    for (bool accept : {true, false}) {
        Game& game = play(80, "TORRES");
        ASSERT_EQ(game.currentPlanet->name, "TORRES");
        ASSERT_TRUE(game.ulegOfferPending());
        if (accept) {
            game.ulegAccept();
            keep(game, "Offer accepted", "savegame-uleg-accepted");
        } else {
            game.ulegRefuse();
            keep(game, "Offer refused", "savegame-uleg-refused");
        }
    }
}
