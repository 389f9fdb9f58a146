// Feeds arbitrary bytes to the saved-game reader as a slot file; from a game
// it accepts, the heads-up display plans its texts as on the arrival of a
// jump to the loaded planet, and its board from the loaded hold: names and
// quantities of any length or value must give texts within bounds.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "galaxy/CargoItemInfo.h"
#include "galaxy/Planet.h"
#include "shell/Game.h"
#include "shell/HeadsUpDisplay.h"

namespace {

class LoadedGame : public HeadsUpDisplay::Source
{
public:
    explicit LoadedGame(Game* game) : game(game) {}
    std::string hyperspaceAnswer() override { return "OK"; }
    std::string hyperspaceKey() override { return "H"; }
    std::string targetName() override
    {
        return game->currentPlanet ? game->currentPlanet->name : "";
    }
    std::string fpsText() override { return "60.0"; }
    int32_t particleCount() override { return 0; }
    void counts(int32_t& a, int32_t& e, int32_t& r) override { a = e = r = 0; }
    int32_t held(const std::string& good) override { return game->cargo.findItem(good).quantity; }

private:
    Game* game;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInScratch inScratch;
    static const std::string folder = [] {
        std::string dir = fuzzSetUp("hud") + ".d";
        mkdir(dir.c_str(), 0700);
        Singleton<Config>::instance()->userDirSlash = dir + "/";
        return dir;
    }();
    Game* game = Singleton<Game>::instance();
    fuzzWriteFile(folder + "/savegame1", data, size);
    if (!game->loadGame(1)) {
        return 0;
    }
    LoadedGame source(game);
    HeadsUpDisplay::Facts facts;
    facts.context = ContextInGame;
    facts.alive = true;
    facts.hyperspaceStartTime = 1.0f;
    facts.gameTime = 18.0f;
    facts.score = game->money;
    facts.kills = game->kills;
    HeadsUpDisplay::Steps steps;
    HeadsUpDisplay::battleTexts(facts, source, steps);
    HeadsUpDisplay::board(facts, source, steps);
    for (const HeadsUpDisplay::Step& s : steps) {
        if (s.text.size() >= HeadsUpDisplay::MAX_TEXT) {
            abort();
        }
    }
    return 0;
}
