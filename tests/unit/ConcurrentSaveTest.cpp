// Two copies of the game in one folder saving the same slot and writing
// the same config.txt at once, as a second start or a second window does,
// and killed at any moment: a reader only ever finds the old file or one
// writer's new one, whole.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <random>
#include <set>
#include <string>

#include "app/ActionCallbacks.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "galaxy/SavedGame.h"
#include "shell/Game.h"
#include "shell/platform/Input.h"
#include "support/CampaignTest.h"
#include "support/ChildProcess.h"
#include "support/OpenHook.h"

namespace {

// What the writers count, in memory they share with the test.
struct Counts
{
    std::atomic<long> saves;
    std::atomic<long> failedSaves;
};

class ConcurrentSaveTest : public CampaignTest
{
protected:
    ConcurrentSaveTest()
    {
        RandomScript::fresh();
        game().startNewCampaign();
        useGameActions();
        Config* config = Singleton<Config>::instance();
        config->handlers.push_back(Singleton<Input>::instance()->preinit());
        Singleton<Input>::instance()->defaultKeys();
        config->updateKeyword("width", "1024");
        counts = static_cast<Counts*>(mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE,
                                           MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        new (counts) Counts{{0}, {0}};
    }
    ~ConcurrentSaveTest() override { munmap(counts, sizeof(Counts)); }

    // Slot 1 and config.txt saved once as writer `who` saves them.
    bool saveAs(int who)
    {
        game().money = 50000;
        const bool saved = game().saveGame("WRITER " + std::to_string(who), 1);
        Singleton<Config>::instance()->updateKeyword("writer", std::to_string(who));
        Singleton<Config>::instance()->saveToFile(true);
        return saved;
    }

    // A copy of the game saving for ever.
    pid_t startWriter(int who)
    {
        return startInChild([this, who] {
            for (;;) {
                const bool saved = saveAs(who);
                ++counts->saves;
                if (!saved) {
                    ++counts->failedSaves;
                }
            }
        });
    }

    static void stop(pid_t writer)
    {
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
    }

    Counts* counts = nullptr;
};

}  // namespace

// Each writer has a temporary file of its own, unnamed where the file
// system makes them and uniquely named where it does not.
TEST_F(ConcurrentSaveTest, SlotAndConfigStayWholeWhateverTheTiming)
{
    struct Refusal
    {
        ~Refusal() { OpenHook::refuseUnnamedFiles = false; }
    } refusal;
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary files" : "unnamed temporary files");
        OpenHook::refuseUnnamedFiles = named;
        OpenHook::unnamedFileOpens = 0;
        counts->saves = 0;
        counts->failedSaves = 0;
        std::set<std::string> slots;
        std::set<std::string> configs;
        for (int who : {1, 2, 0}) {
            ASSERT_TRUE(saveAs(who));
            slots.insert(dir.read("savegame1"));
            configs.insert(dir.read("config.txt"));
        }
        ASSERT_EQ(slots.size(), 3u);
        ASSERT_EQ(configs.size(), 3u);
        ASSERT_NE(configs.begin()->find("bind PrimaryFire "), std::string::npos)
            << *configs.begin();
        if (named) {
            ASSERT_GT(OpenHook::unnamedFileOpens, 0) << "no unnamed file was refused";
        }

        // Reading while both save.
        long reads = 0;
        long tornSlots = 0;
        long tornConfigs = 0;
        {
            const pid_t one = startWriter(1);
            const pid_t two = startWriter(2);
            ASSERT_GT(one, 0);
            ASSERT_GT(two, 0);
            // 400 ms, and 20 saves at least unless they take 10 s.
            const auto start = std::chrono::steady_clock::now();
            auto running = [&start](int ms) {
                return std::chrono::steady_clock::now() < start + std::chrono::milliseconds(ms);
            };
            while (running(400) || (counts->saves < 20 && running(10000))) {
                reads++;
                tornSlots += slots.count(dir.read("savegame1")) == 0 ? 1 : 0;
                tornConfigs += configs.count(dir.read("config.txt")) == 0 ? 1 : 0;
            }
            stop(one);
            stop(two);
        }
        EXPECT_EQ(tornSlots, 0) << "of " << reads << " reads";
        EXPECT_EQ(tornConfigs, 0) << "of " << reads << " reads";
        EXPECT_EQ(counts->failedSaves, 0) << "of " << counts->saves << " saves";

        // Both killed at random moments, then the slot loads and config.txt
        // holds its bindings.
        std::mt19937 moments(40);
        int rounds = 0;
        int lostSlots = 0;
        int lostConfigs = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < end || rounds < 10) {
            rounds++;
            const pid_t one = startWriter(1);
            const pid_t two = startWriter(2);
            usleep(1000 + moments() % 20000);
            stop(one);
            usleep(moments() % 3000);
            stop(two);
            if (slots.count(dir.read("savegame1")) == 0 || !game().loadGame(1)) {
                lostSlots++;
            }
            lostConfigs += configs.count(dir.read("config.txt")) == 0 ? 1 : 0;
        }
        EXPECT_EQ(lostSlots, 0) << "of " << rounds << " rounds";
        EXPECT_EQ(lostConfigs, 0) << "of " << rounds << " rounds";
    }
}
