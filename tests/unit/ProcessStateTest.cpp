#include "shell/ProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "action/BitmapParticleType.h"
#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/WeaponDepot.h"
#include "app/ActionCallbacks.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyWaves.h"
#include "enemies/LPathManager.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/Skill.h"
#include "enemies/StageManager.h"
#include "enemies/Starfield.h"
#include "foundation/Config.h"
#include "foundation/LogRepeatFilter.h"
#include "foundation/PerRun.h"
#include "foundation/Random.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "galaxy/Planet.h"
#include "menus/MenuManager.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "menus/Selectable.h"
#include "menus/SelectableFactory.h"
#include "online/OnlineUpdate.h"
#include "render/BitmapManager.h"
#include "render/FontManager.h"
#include "render/ModelManager.h"
#include "render/TextureManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/Video.h"
#include "shell/platform/Audio.h"
#include "shell/platform/Callback.h"
#include "shell/platform/Camera.h"
#include "shell/platform/Input.h"
#include "support/Deadline.h"
#include "support/DeleteWatch.h"
#include "support/LogCapture.h"
#include "support/ProcessReset.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

struct Manager
{
    const char* name;
    void (*make)();
    const void* (*existing)();
};

template <class T>
Manager manager(const char* name)
{
    return {name, [] { Singleton<T>::instance(); },
            []() -> const void* { return Singleton<T>::existing(); }};
}

// Every manager, in the order the program's shut-down is done with each:
// the game object's destructor deletes its managers in its order, the
// display's destructor deleting its own before the display goes; then the
// game object itself is gone, then the online-update object and the
// configuration.
const Manager FREED_ORDER[] = {
    manager<Starfield>("Starfield"),
    manager<MenuManager>("MenuManager"),
    manager<PlanetManager>("PlanetManager"),
    manager<StageManager>("StageManager"),
    manager<ModelManager>("ModelManager"),
    manager<MessageBoxManager>("MessageBoxManager"),
    manager<Input>("Input"),
    manager<Audio>("Audio"),
    manager<BitmapManager>("BitmapManager"),
    manager<FontManager>("FontManager"),
    manager<TextureManager>("TextureManager"),
    manager<Skill>("Skill"),
    manager<Camera>("Camera"),
    manager<Video>("Video"),
    manager<LPathManager>("LPathManager"),
    manager<ParticleGroupManager>("ParticleGroupManager"),
    manager<WeaponDepot>("WeaponDepot"),
    manager<ResourceManager>("ResourceManager"),
    manager<ScoreKeeper>("ScoreKeeper"),
    manager<Hero>("Hero"),
    manager<Game>("Game"),
    manager<OnlineUpdate>("OnlineUpdate"),
    manager<Config>("Config"),
};

// Every manager of the list made.
void makeAll()
{
    for (const Manager& m : FREED_ORDER) {
        m.make();
    }
}

// How many managers of the list still exist.
int left()
{
    int n = 0;
    for (const Manager& m : FREED_ORDER) {
        n += m.existing() != nullptr;
    }
    return n;
}

size_t after(const std::string& text, const std::string& line, size_t from)
{
    size_t at = text.find(line, from);
    return at == std::string::npos ? at : at + line.size();
}

// GameState's fields, each away from its value at program load.
void changeGameStateAsARunDoes()
{
    GameState::isAlive = false;
    GameState::isDeveloper = true;
    GameState::startOfStep = GameState::frameFractionOther = 1.0f;
    GameState::startOfGameStep = GameState::frameFraction = 1.0f;
    GameState::horsePower = 30.0f;
    GameState::numObjects = GameState::enemyBulletCount = GameState::enemyAttackCount = 4;
    GameState::skill = Skill::INSANE;
    GameState::stopwatch.pause();
}

}  // namespace

// Every manager made, whoever would own it: one reset deletes them all, in
// the order of the program's shut-down, and creates none on the way.
TEST(ProcessStateTest, ResetDeletesEveryManagerInTheShutDownOrder)
{
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    TempDir dir(true);  // the game object saves the configuration when it goes
    makeAll();
    ASSERT_EQ(left(), static_cast<int>(std::size(FREED_ORDER)));
    LogCapture log;
    {
        Deadline deadline("the reset of every manager", 10);
        ProcessState::reset();
    }
    EXPECT_EQ(left(), 0);
    const std::string text = log.text();
    size_t at = 0;
    for (const char* line : {"INFO: Shutting down...", "INFO: DELETING SELECTABLES",
                             "INFO: Audio shutdown...", "INFO: Video shutdown..."}) {
        at = after(text, line, at == std::string::npos ? text.size() : at);
        EXPECT_NE(at, std::string::npos) << line << " missing or out of order in\n" << text;
    }
    EXPECT_TRUE(dir.exists("config.txt"));
}

// The statics of a run, changed as a run changes them, are back at their
// values at program load after a reset.
TEST(ProcessStateTest, ResetPutsTheStaticsBackToProgramLoad)
{
    const uint32_t firstDraw = 0x53E4E4D0u;
    Random::next();
    changeGameStateAsARunDoes();
    StageManager::counter = 11;
    EnemyWaves::cnt1 = EnemyWaves::cnt2 = 3;
    Planet::_updateCounter = 7;
    int dummy = 0;
    BaseEnemy::_enemyGroup = reinterpret_cast<ParticleGroup*>(&dummy);
    BitmapParticleType::bitmapsLoaded = true;
    Audio::closed = true;
    Trace::indent_ = 2;
    static PerRun<int> serial(0);
    *serial = 5;

    ProcessState::reset();

    EXPECT_EQ(Random::next(), firstDraw);
    EXPECT_TRUE(GameState::isAlive);
    EXPECT_FALSE(GameState::isDeveloper);
    for (float f : {GameState::startOfStep, GameState::frameFractionOther,
                    GameState::startOfGameStep, GameState::frameFraction}) {
        EXPECT_EQ(f, 0.0f);
    }
    EXPECT_EQ(GameState::horsePower, 100.0f);
    for (int32_t n : {GameState::numObjects, GameState::enemyBulletCount,
                      GameState::enemyAttackCount, GameState::skill, StageManager::counter,
                      EnemyWaves::cnt1, EnemyWaves::cnt2, Planet::_updateCounter}) {
        EXPECT_EQ(n, 0);
    }
    EXPECT_FALSE(GameState::stopwatch.paused);
    EXPECT_EQ(BaseEnemy::_enemyGroup, nullptr);
    EXPECT_FALSE(BitmapParticleType::bitmapsLoaded);
    EXPECT_EQ(BitmapParticleType::_bitmaps, nullptr);
    EXPECT_FALSE(Audio::closed);
    EXPECT_EQ(Selectable::_active, nullptr);
    EXPECT_EQ(Trace::indent_, 0);
    EXPECT_EQ(*serial, 0);
    EXPECT_EQ(left(), 0);
    Random::reset();
}

namespace {

int orderOf(const std::string& name)
{
    for (size_t i = 0; i < std::size(FREED_ORDER); i++) {
        if (name == FREED_ORDER[i].name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct OrderCase
{
    const char* what;
    void (*run)();
    std::vector<std::string> notMade;
    // The stretch of the order that it deletes.
    const char* first;
    const char* last;
};

// Making the difficulty object makes the ship and the game object (the
// ship's weapons follow the difficulty), so a case without a game object
// has no difficulty object either.
const OrderCase ORDER_CASES[] = {
    {"reset", ProcessState::reset, {}, "Starfield", "Config"},
    {"reset, no game object", ProcessState::reset, {"Game", "Skill"}, "Starfield", "Config"},
    {"reset, no game object nor display",
     ProcessState::reset,
     {"Game", "Skill", "Video"},
     "Starfield",
     "Config"},
    {"the entry function's shut-down",
     [] { ProcessState::shutDown(ProcessState::EntryFunction); },
     {},
     "Starfield",
     "Config"},
    {"the game object deleted", [] { Singleton<Game>::destroy(); }, {}, "Starfield", "Game"},
    {"the game object's part, no game object",
     [] { ProcessState::shutDown(ProcessState::GameObject); },
     {"Game", "Skill"},
     "Starfield",
     "Hero"},
    {"the display deleted", [] { Singleton<Video>::destroy(); }, {}, "BitmapManager", "Video"},
};

std::string joined(const std::vector<std::string>& names)
{
    std::ostringstream out;
    for (const std::string& n : names) {
        out << n << " ";
    }
    return out.str();
}

}  // namespace

// The order in which the managers are really freed, each once its
// destructor is done, whoever deletes them and whichever of them exist;
// what is not its to delete stays, and nothing is made again on the way.
TEST(ProcessStateTest, TheManagersGoInTheShutDownOrder)
{
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    TempDir dir(true);  // the game object saves the configuration when it goes
    ProcessReset resetAfter;
    for (const OrderCase& c : ORDER_CASES) {
        SCOPED_TRACE(c.what);
        DeleteWatch::clear();
        const int first = orderOf(c.first), last = orderOf(c.last);
        ASSERT_TRUE(first >= 0 && last >= first);
        std::vector<int> number(std::size(FREED_ORDER), -1);
        std::vector<std::string> expected;
        for (size_t i = 0; i < std::size(FREED_ORDER); i++) {
            const Manager& m = FREED_ORDER[i];
            if (std::find(c.notMade.begin(), c.notMade.end(), m.name) != c.notMade.end()) {
                continue;
            }
            m.make();
            number[i] = DeleteWatch::watch(m.existing());
            if (static_cast<int>(i) >= first && static_cast<int>(i) <= last) {
                expected.push_back(m.name);
            }
        }
        for (const std::string& name : c.notMade) {
            ASSERT_EQ(FREED_ORDER[orderOf(name)].existing(), nullptr) << name << " made";
        }
        {
            Deadline deadline(std::string(c.what) + " (the managers deleted)", 10);
            c.run();
        }
        std::vector<std::string> freed;
        for (int n : DeleteWatch::freed()) {
            const auto at = std::find(number.begin(), number.end(), n);
            freed.push_back(FREED_ORDER[at - number.begin()].name);
        }
        DeleteWatch::clear();
        EXPECT_EQ(joined(freed), joined(expected));
        for (size_t i = 0; i < std::size(FREED_ORDER); i++) {
            const bool stays =
                number[i] >= 0 && (static_cast<int>(i) < first || static_cast<int>(i) > last);
            EXPECT_EQ(FREED_ORDER[i].existing() != nullptr, stays) << FREED_ORDER[i].name;
        }
        ProcessState::reset();
    }
}

namespace {

// A named action of no effect, registered on construction.
struct ProbeAction : Callback
{
    explicit ProbeAction(const std::string& name) : Callback(name) {}
    void performAction(Trigger&, bool) override {}
};

const uint32_t FIRST_DRAW = 0x53E4E4D0u;  // the generator's first draw at program load
int somewhere = 0;                        // what a dirty pointer points at
PerRun<int> runSerial(0);
std::unique_ptr<LogCapture> repeatLog;
const char REPEATED[] = "a line the process state test repeats";

long long standingClock()
{
    return 1000;  // every line in the same second
}

void logRepeated()
{
    Trace::Log(LOG_INFO) << REPEATED << std::endl;
}

// A row of the list (its name's first word), what a run does to its
// object, and whether the object is as at program load.
struct ResetCheck
{
    const char* row;
    void (*change)();
    bool (*fresh)();
};

const ResetCheck STATIC_CHECKS[] = {
    {"ParticleGroup::_particleTypeMap", [] { ParticleGroup::_particleTypeMap["probe"] = nullptr; },
     [] { return ParticleGroup::_particleTypeMap.empty(); }},
    {"SelectableFactory::_sfMap", [] { SelectableFactory::getFactory("Menu"); },
     [] { return SelectableFactory::_sfMap.empty() && !SelectableFactory::_initialized; }},
    {"Selectable::_active", [] { Selectable::_active = reinterpret_cast<Selectable*>(&somewhere); },
     [] { return Selectable::_active == nullptr; }},
    {"GameState::isAlive", changeGameStateAsARunDoes,
     [] {
         return GameState::isAlive && !GameState::isDeveloper && GameState::startOfStep == 0.0f &&
                GameState::frameFractionOther == 0.0f && GameState::startOfGameStep == 0.0f &&
                GameState::frameFraction == 0.0f && GameState::horsePower == 100.0f &&
                GameState::numObjects == 0 && GameState::enemyBulletCount == 0 &&
                GameState::enemyAttackCount == 0 && GameState::skill == 0 &&
                !GameState::stopwatch.paused;
     }},
    {"Random::randomNumbers", [] { Random::next(); }, [] { return Random::next() == FIRST_DRAW; }},
    {"StageManager::counter", [] { StageManager::counter = 11; },
     [] { return StageManager::counter == 0; }},
    {"EnemyWaves::cnt1", [] { EnemyWaves::cnt1 = EnemyWaves::cnt2 = 3; },
     [] { return EnemyWaves::cnt1 == 0 && EnemyWaves::cnt2 == 0; }},
    {"Planet::_updateCounter", [] { Planet::_updateCounter = 7; },
     [] { return Planet::_updateCounter == 0; }},
    {"BaseEnemy::_enemyGroup",
     [] { BaseEnemy::_enemyGroup = reinterpret_cast<ParticleGroup*>(&somewhere); },
     [] { return BaseEnemy::_enemyGroup == nullptr; }},
    {"BitmapParticleType::_bitmaps",
     [] {
         BitmapParticleType::_bitmaps = reinterpret_cast<GLBitmapCollection*>(&somewhere);
         BitmapParticleType::bitmapsLoaded = true;
     },
     [] { return BitmapParticleType::_bitmaps == nullptr && !BitmapParticleType::bitmapsLoaded; }},
    {"Audio::closed", [] { Audio::closed = true; }, [] { return !Audio::closed; }},
    // The input object's preinit creates no action, and an unknown name
    // falls back to none.
    {"CallbackManager::createActions_", useGameActions,
     [] {
         Input* input = Singleton<Input>::instance();
         input->preinit();
         const bool none = input->callbackManager.callbacks.empty();
         new ProbeAction("TertiaryFire");
         return none && input->callbackManager.getCallback("NoSuchAction") == nullptr;
     }},
    // Restoring the default keys binds nothing.
    {"Input::defaultKeyRows_", useGameActions,
     [] {
         Input* input = Singleton<Input>::instance();
         new ProbeAction("PauseGame");
         input->defaultKeys();
         return input->getKeyForAction("PauseGame") == "NONE!!!";
     }},
    // No indent, and a line the filter was holding back is passed on again.
    {"Trace::indent_",
     [] {
         Trace::setRepeatClock(standingClock);
         repeatLog = std::make_unique<LogCapture>();
         for (int i = 0; i <= LogRepeatFilter::REPEATS_SHOWN; i++) {
             logRepeated();
         }
         Trace::indent_ = 2;
     },
     [] {
         const bool noIndent = Trace::indent_ == 0;
         logRepeated();
         Trace::flushRepeats();
         std::istringstream text(repeatLog->text());
         int shown = 0;
         for (std::string line; std::getline(text, line);) {
             shown += line == std::string("INFO: ") + REPEATED;
         }
         repeatLog.reset();
         Trace::setRepeatClock(nullptr);
         return noIndent && shown == LogRepeatFilter::REPEATS_SHOWN + 1;
     }},
    {"PerRun", [] { *runSerial = 5; }, [] { return *runSerial == 0; }},
};

// A row's name up to its first separator.
std::string firstWord(const std::string& row)
{
    return row.substr(0, row.find_first_of(",; "));
}

}  // namespace

// Each row that reset() acts on, on its own: changed as a run changes it,
// then reset, its object is as at program load. Every such row of the list
// has its check here, and every check its row.
TEST(ProcessStateTest, EveryRowResetPutsItsObjectBackToProgramLoad)
{
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    TempDir dir(true);
    ProcessReset resetAfter;
    std::vector<ResetCheck> checks(std::begin(STATIC_CHECKS), std::end(STATIC_CHECKS));
    for (const Manager& m : FREED_ORDER) {
        checks.push_back({m.name, m.make, nullptr});
    }
    const std::vector<std::string> rows = ProcessState::rowsReset();
    for (const std::string& row : rows) {
        const auto check = std::find_if(checks.begin(), checks.end(), [&](const ResetCheck& c) {
            return firstWord(row) == c.row;
        });
        if (check == checks.end()) {
            ADD_FAILURE() << "no check of the row " << row;
            continue;
        }
        check->change();
        Deadline deadline("the reset after changing " + row, 10);
        ProcessState::reset();
        if (check->fresh != nullptr) {
            EXPECT_TRUE(check->fresh()) << row;
        } else {
            EXPECT_EQ(FREED_ORDER[orderOf(check->row)].existing(), nullptr) << row;
        }
    }
    for (const ResetCheck& c : checks) {
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const std::string& row) { return firstWord(row) == c.row; }))
            << c.row << " is in no row of the list";
    }
}
