#include "app/Entry.h"

#include <SDL.h>
#include <png.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <string>

#include "app/ActionCallbacks.h"
#include "foundation/Config.h"
#include "foundation/Constants.h"
#include "foundation/Endian.h"
#include "foundation/RegularFile.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "online/OnlineUpdate.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "shell/platform/Input.h"

static void showInfo()
{
    const char* line = "----------------------------------";
    Trace::Log(LOG_INFO) << line << std::endl;
    Trace::Log(LOG_INFO) << GAMETITLE << " " << GAMEVERSION << " - " << __TIME__ << " " << __DATE__
                         << std::endl;
    Trace::Log(LOG_INFO) << line << std::endl;
}

static void showVersions()
{
    const SDL_version* sdl = SDL_Linked_Version();
    Trace::Log(LOG_INFO) << "SDL Version " << static_cast<int>(sdl->major) << "."
                         << static_cast<int>(sdl->minor) << "." << static_cast<int>(sdl->patch)
                         << std::endl;
    Trace::Log(LOG_INFO) << "zlib Version " << zlibVersion() << std::endl;
    Trace::Log(LOG_INFO) << "PNG Version " << png_get_header_version(nullptr) << std::endl;
}

static void checkEndian()
{
    if (isLittleEndian()) {
        Trace::Log(LOG_INFO) << "Setting up for little endian." << std::endl;
    } else {
        Trace::Log(LOG_INFO) << "Setting up for big endian." << std::endl;
    }
}

// Adds resource000.dat, resource001.dat, ... up to the first missing one.
static void addOtherResourcePacks()
{
    const std::string prefix = Singleton<Config>::instance()->userDirSlash;
    ResourceManager* resources = Singleton<ResourceManager>::instance();
    for (int n = 0;; n++) {
        char name[32];
        snprintf(name, sizeof(name), "resource%03d.dat", n);
        const std::string path = prefix + name;
        Trace::Log(LOG_INFO) << "Looking for " << path << std::endl;
        struct stat st;
        if (stat(path.c_str(), &st) != 0) {
            break;
        }
        // A pack that cannot be read does not end the search.
        resources->addResourcePack(name, prefix);
    }
}

// Logs why the default configuration at path cannot be read when
// something of that name is there (a FIFO, a folder, a device, a file
// without permission); a missing one gets no line.
static void logUnreadableConfig(const std::string& path)
{
    RegularFile file(path);
    if (file.exists() && !file.readable()) {
        Trace::Log(LOG_ERROR) << path << ": " << file.error() << std::endl;
    }
}

// The start-up's hook for converting an older configuration; no older
// form exists, so it does nothing.
static void migrateConfig() {}

int SDL_main(int argc, char* argv[])
{
    // A second run in the same process starts from the state the first
    // found; in a new process there is nothing to do.
    ProcessState::reset();

    showInfo();
    showVersions();
    checkEndian();

    ResourceManager* resources = Singleton<ResourceManager>::instance();
    if (!resources->addResourcePack("resource.dat", "./")) {
        Trace::Log(LOG_WARNING) << "resource.dat not found. Trying data directory." << std::endl;
        resources->addResourceDirectory("data");
        if (resources->getResourceSize("system/config.txt") < 0) {
            // A loose file of the name stands before the data directory's.
            logUnreadableConfig("system/config.txt");
            logUnreadableConfig("data/system/config.txt");
            Trace::Log(LOG_ERROR) << "Sorry, unable to find game data!" << std::endl;
            return -1;
        }
    }

    Config* config = Singleton<Config>::instance();
    migrateConfig();
    addOtherResourcePacks();

    // The named actions must exist before the "bind" lines are read.
    useGameActions();
    config->handlers.push_back(Singleton<Input>::instance()->preinit());

    config->updateFromFile();
    config->updateFromCommandLine(argc, argv);

    config->getBoolean("developer", GameState::isDeveloper);
    if (GameState::isDeveloper) {
        config->dump();
    }

    // Records the update service address; nothing is fetched.
    Singleton<OnlineUpdate>::instance()->init(ONLINE_UPDATE_URL);

    Game* game = Singleton<Game>::instance();
    const bool started = game->init();
    if (started) {
        game->run();
    }

    // Shut-down, whether the game ran or not: the game object, the online
    // update, the configuration. The game object's destructor saves the
    // configuration and deletes the managers (the resource manager
    // included); deleting the configuration does not save it.
    ProcessState::shutDown(ProcessState::EntryFunction);

    // Sums of repeated lines before the closing lines, not after them.
    Trace::flushRepeats();
    Trace::Log(LOG_INFO) << "Cleanup complete. Ready to Exit." << std::endl;
    showInfo();
    // A launcher tells a start-up that stopped at a failure from a quit.
    return started ? 0 : 1;
}
