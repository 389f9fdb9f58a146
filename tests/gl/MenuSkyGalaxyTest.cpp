#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "enemies/Starfield.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "shell/Game.h"
#include "shell/ProcessState.h"
#include "shell/platform/LogicClock.h"
#include "support/CampaignTest.h"
#include "support/GLWindow.h"
#include "support/SourceDir.h"

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The real-time steps that write_program_files.sh lets the main menu run:
// its clock held at 1000 ms from the start, then at 1000 + MENU_MS, read as
// the game reads SDL's clock.
int recipeSteps()
{
    std::ifstream in(sourceDir() + "/tests/players/write_program_files.sh");
    std::string line;
    int ms = -1;
    while (std::getline(in, line)) {
        if (line.rfind("MENU_MS=", 0) == 0) {
            ms = std::stoi(line.substr(8));
        }
    }
    if (ms < 0) {
        return -1;
    }
    float start = 1000 / 1000.0f, now = 0.0f;
    const float held = static_cast<float>(1000 + ms) / 1000.0f;
    int total = 0, steps = 0;
    do {
        steps = LogicClock::advance(
            start, [held] { return held; }, [] {}, now);
        total += steps;
    } while (steps > 0);
    return total;
}

// The sky on the shipped nebula sheet (a window for its texture), the
// generator as at program load.
class MenuSkyGalaxyTest : public CampaignTest
{
protected:
    void SetUp() override { ASSERT_TRUE(window.ok()) << window.error(); }
    void TearDown() override { ProcessState::reset(); }

    GLWindow window;
};

}  // namespace

// The galaxy of NEW CAMPAIGN follows the sky's draws: the start's, then 8
// each time a nebula comes round in a real-time step of the main menu.
// savegame-new-at-xen is the galaxy of steps 547 to 576, and
// write_program_files.sh chooses NEW CAMPAIGN after one of those.
TEST_F(MenuSkyGalaxyTest, NewAtXenIsTheGalaxyOfTheRecipesMenuSteps)
{
    const std::string kept = slurp(sourceDir() + "/tests/players/savegame-new-at-xen");
    ASSERT_FALSE(kept.empty());
    const int recipe = recipeSteps();
    ASSERT_GT(recipe, 0) << "no MENU_MS in write_program_files.sh";
    const struct
    {
        int steps;
        bool kept;
    } cases[] = {{546, false}, {547, true}, {576, true}, {577, false}, {recipe, true}};
    Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        RandomScript::fresh();
        Starfield* sky = Singleton<Starfield>::instance();
        ASSERT_NE(sky->nebulaBitmaps, nullptr);
        sky->init(-150.0f);
        for (int i = 0; i < c.steps; i++) {
            sky->update();
        }
        game().startNewCampaign();
        ASSERT_TRUE(game().saveGame("SAVED GAME", 1));
        EXPECT_EQ(slurp("savegame1") == kept, c.kept);
        Singleton<Starfield>::destroy();
    }
}
