// Every reader of a file the player can replace opens it once and reads
// through that descriptor: a FIFO renamed over the name at the moment of
// the open is refused without waiting, and one renamed over it after the
// open never reaches the reader, which opens no name twice. The swap is
// made by an interposed open (support/OpenHook) in a child process, so a
// reader that waits on the FIFO ends the test as a failure, not a hang.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "foundation/Config.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/Value.h"
#include "foundation/zStream.h"
#include "galaxy/SavedGame.h"
#include "menus/MessageBoxManager.h"
#include "online/OnlineUpdate.h"
#include "shell/Game.h"
#include "shell/Video.h"
#include "shell/platform/Audio.h"
#include "support/CampaignTest.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/OpenHook.h"
#include "support/PackBuilder.h"
#include "support/ScopedEnv.h"
#include "support/SourceDir.h"

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// An update cache holding text, compressed as the game writes it.
std::string updateCache(const std::string& text)
{
    std::ostringstream out;
    {
        zoStream z(out, zoStream::ZLibCompression);
        z.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return out.str();
}

// The first line of the selected resource, "" when there is none.
std::string selectedLine(ResourceManager& resources, const std::string& name)
{
    std::string line;
    if (resources.selectResource(name)) {
        std::getline(*resources.getInputStream(), line);
    }
    return line;
}

class FileSwapTest : public CampaignTest
{
protected:
    FileSwapTest()
    {
        RandomScript::fresh();
        game().startNewCampaign();
        game().money = 5000;
        EXPECT_TRUE(game().saveGame("RACE", 4));
        savedGame = dir.read("savegame4");
    }

    std::string savedGame;
};

TEST_F(FileSwapTest, AFifoSwappedInAtTheOpenIsRefusedAndNoNameIsOpenedTwice)
{
    const std::string shipped = sourceDir() + "/game/";
    struct Reader
    {
        const char* what;
        const char* file;
        std::string bytes;           // the regular file there
        std::function<bool()> read;  // in the child: the file's contents arrived
        const char* refusal;         // logged for a FIFO, when the reader logs one
        int opens = 1;               // of the name, each a read of its own
    } readers[] = {
        {"saved game", "savegame4", savedGame, [this] { return this->game().loadGame(4); },
         "*ERROR*: Unable to load game: savegame4 is not a regular file\n"},
        {"slot browser", "savegame4", savedGame, [] { return getSlotInfo(4) == "RACE"; }, nullptr},
        {"pack", "resource.dat", buildPack({{"a.txt", "packed\n"}}),
         [] {
             ResourceManager resources;
             return resources.addResourcePack("resource.dat", "./") &&
                    resources.getResourceSize("a.txt") == 7;
         },
         "*ERROR*: ./resource.dat: not a regular file\n"},
        {"loose resource", "system/race.txt", "loose\n",
         [] {
             ResourceManager resources;
             return selectedLine(resources, "system/race.txt") == "loose";
         },
         "*ERROR*: system/race.txt: not a regular file\n"},
        {"data-directory file", "data/sounds/race.txt", "listed\n",
         [] {
             ResourceManager resources;
             resources.addResourceDirectory("data");
             return selectedLine(resources, "sounds/race.txt") == "listed";
         },
         "*ERROR*: data/sounds/race.txt: not a regular file\n"},
        {"configuration", "config.txt", "set race yes\n",
         [] {
             Config config;
             config.updateFromFile();
             std::string value;
             return config.getString("race", value) && value == "yes";
         },
         "*ERROR*: Config file [config.txt] cannot be read (not a regular file)"},
        {"music track", "race.xm", slurp(shipped + "pw-vonda.xm"),
         [] {
             ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
             Config* config = Singleton<Config>::instance();
             config->updateKeyword("audio", new Value(true));
             config->updateKeyword("playMusic", new Value(false));
             Audio* audio = Singleton<Audio>::instance();
             if (!audio->init()) {
                 return false;
             }
             audio->loadMusic("race.xm");
             return audio->musicOn;
         },
         "*ERROR*: race.xm: not a regular file\n"},
        {"icon", "icon.bmp", slurp(shipped + "icon.bmp"),
         [] {
             ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
             LogCapture log;
             Singleton<Video>::instance()->init();
             return !log.contains("Unable to load Icon");
         },
         // The dummy driver has no OpenGL: the fallback mode sets the icon again.
         "*ERROR*: icon.bmp: not a regular file\n", 2},
        {"update cache", "update.cache",
         updateCache("<NewsItem Title=\"t\" Date=\"d\"><Body>b</Body></NewsItem>"),
         [] {
             OnlineUpdate update;
             update.loadUpdateCache("update.cache");
             return update.status == OnlineUpdate::Processed && update.news.size() == 1;
         },
         nullptr},
    };
    for (Reader& r : readers) {
        // A FIFO in place of the file at its first open; then one renamed
        // over it at a second open, which must not come.
        for (int nth : {1, 2}) {
            SCOPED_TRACE(std::string(r.what) + (nth == 1 ? ", at the open" : ", after it"));
            std::filesystem::remove(r.file);
            dir.write(r.file, r.bytes);
            LogCapture log;
            const bool ended = runInChild(5, [&r, nth] {
                OpenHook hook(r.file, nth, OpenHook::fifoInPlaceOf(r.file));
                const bool read = r.read();
                Trace::Log(LOG_INFO) << "swap: " << (read ? "read" : "refused") << ", opens "
                                     << hook.opens() << std::endl;
            });
            // One wait is enough to tell: the next readers would wait as long.
            ASSERT_TRUE(ended) << r.what << " waited on the FIFO: " << log.text();
            if (nth == 1) {
                EXPECT_TRUE(log.contains("INFO: swap: refused, opens ")) << log.text();
                if (r.refusal) {
                    EXPECT_TRUE(log.contains(r.refusal)) << log.text();
                }
            } else {
                EXPECT_TRUE(
                    log.contains("INFO: swap: read, opens " + std::to_string(r.opens) + "\n"))
                    << log.text();
            }
        }
    }
}

// Where nothing is there, a FIFO that appears at the next open of the name
// is never waited on either: the reader takes the name's absence as it
// found it and opens nothing.
TEST_F(FileSwapTest, AFifoAppearingWhereNothingWasIsNeverWaitedOn)
{
    struct Reader
    {
        const char* what;
        const char* file;
        std::function<void()> read;
    } readers[] = {
        {"saved game", "savegame6", [this] { this->game().loadGame(6); }},
        {"configuration", "config.txt",
         [] {
             Config config;
             config.updateFromFile();
         }},
        {"music track", "nothing.xm",
         [] {
             ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
             Singleton<Config>::instance()->updateKeyword("audio", new Value(true));
             Singleton<Config>::instance()->updateKeyword("playMusic", new Value(false));
             if (Singleton<Audio>::instance()->init()) {
                 Singleton<Audio>::instance()->loadMusic("nothing.xm");
             }
         }},
        {"icon", "icon.bmp",
         [] {
             ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
             Singleton<Video>::instance()->init();
         }},
        {"update cache", "update.cache",
         [] {
             OnlineUpdate update;
             update.loadUpdateCache("update.cache");
         }},
    };
    for (Reader& r : readers) {
        SCOPED_TRACE(r.what);
        std::filesystem::remove(r.file);
        ASSERT_TRUE(runInChild(5,
                               [&r] {
                                   OpenHook hook(r.file, 1, OpenHook::fifoInPlaceOf(r.file));
                                   r.read();
                               }))
            << r.what << " waited on the FIFO";
    }
}

}  // namespace
