#include <gtest/gtest.h>

#include <string>

#include "FrameWorld.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"

// Starting a campaign changes the galaxy and the random draws the later
// frames of this process would see, so these run after the battle frames.
TEST(StationFrameTest, EachScreenHidesTheBattleBoard)
{
    FrameWorld& w = FrameWorld::get();
    ASSERT_TRUE(w.ok) << w.error;
    w.reset();
    Config* config = Singleton<Config>::instance();
    std::string skill;
    config->getString("skill", skill);

    // A fresh campaign docks at XEN with the pointer at its start.
    w.game->startNewCampaign();
    PlanetManager* station = Singleton<PlanetManager>::instance();
    const struct
    {
        const char* name;
        PlanetManager::ScreenType screen;
    } screens[] = {
        {"map", PlanetManager::MapScreen},
        {"cargo", PlanetManager::CargoScreen},
        {"quest", PlanetManager::QuestScreen},
    };
    for (const auto& s : screens) {
        station->setActiveScreen(s.screen);
        w.draw();
        w.keep(std::string("station-") + s.name);
        EXPECT_FALSE(FrameWorld::lit(w.box(100, 18, 140, 30))) << s.name << ": the energy bar";
        EXPECT_TRUE(FrameWorld::lit(w.box(60, 695, 220, 715))) << s.name << ": the map's tab";
    }
    station->setActiveScreen(PlanetManager::MapScreen);
    station->hyperspaceTarget = nullptr;
    config->updateKeyword("skill", skill);
}
