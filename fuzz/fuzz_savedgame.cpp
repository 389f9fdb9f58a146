// Feeds arbitrary bytes to the saved-game reader as a slot file. A file it
// accepts is saved, read and saved again: the two saves must be the same.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "shell/Game.h"

static std::string readAll(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        std::string dir = fuzzSetUp("savedgame") + ".d";
        mkdir(dir.c_str(), 0700);
        Singleton<Config>::instance()->userDirSlash = dir + "/";
        return dir;
    }();
    Game* game = Singleton<Game>::instance();
    fuzzWriteFile(folder + "/savegame1", data, size);
    if (game->loadGame(1)) {
        game->money = 1000000;
        if (!game->saveGame("FUZZ", 2) || !game->loadGame(2)) {
            abort();
        }
        game->money = 1000000;
        if (!game->saveGame("FUZZ", 3) || readAll(folder + "/savegame2") != readAll(folder + "/savegame3")) {
            fprintf(stderr, "saved games differ\n");
            abort();
        }
    }
    return 0;
}
