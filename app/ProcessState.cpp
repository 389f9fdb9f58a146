#include "shell/ProcessState.h"

#include <cassert>

#include "action/BitmapParticleType.h"
#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/WeaponDepot.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyWaves.h"
#include "enemies/LPathManager.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/Skill.h"
#include "enemies/StageManager.h"
#include "enemies/Starfield.h"
#include "foundation/Config.h"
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
#include "shell/platform/CallbackManager.h"
#include "shell/platform/Camera.h"
#include "shell/platform/Input.h"

namespace {

struct Row
{
    const char* name;
    const char* starts;  // how it comes into being
    ProcessState::Owner owner;
    // Owned rows: deletes the object if it exists (a new run makes a new
    // one). Nobody's rows: puts it back to program load; null when it stays
    // as it is (why is said beside it).
    void (*clear)();
};

template <class T>
void destroy()
{
    Singleton<T>::destroy();
}

// An owner and then what it would have deleted: objects made without it
// (by a test, say) go at its place in the order.
void destroyGame()
{
    Singleton<Game>::destroy();
    ProcessState::shutDown(ProcessState::GameObject);
}

void destroyVideo()
{
    Singleton<Video>::destroy();
    ProcessState::shutDown(ProcessState::Display);
    ProcessState::shutDown(ProcessState::DisplayLast);
}

void resetGameState()
{
    GameState::isAlive = true;
    GameState::isDeveloper = false;
    GameState::startOfStep = 0.0f;
    GameState::frameFractionOther = 0.0f;
    GameState::startOfGameStep = 0.0f;
    GameState::frameFraction = 0.0f;
    GameState::horsePower = 100.0f;
    GameState::numObjects = 0;
    GameState::enemyBulletCount = 0;
    GameState::enemyAttackCount = 0;
    GameState::skill = 0;
    GameState::stopwatch = Stopwatch();  // running from now
}

using PS = ProcessState;

// The program's process-wide objects. The owned ones stand in the order of
// the shut-down: the entry function deletes the game object, whose
// destructor deletes its managers in its order (the display's destructor
// deleting its own among them), then the online-update object and the
// configuration. reset() clears every row in this order. Start-up steps
// are those of the entry function and of Game::init.
const Row ROWS[] = {
    {"Game", "entry function, step 9; Game::init brings the rest up", PS::EntryFunction,
     destroyGame},
    {"Starfield", "Game::init, step 10", PS::GameObject, destroy<Starfield>},
    {"MenuManager", "Game::init, step 6", PS::GameObject, destroy<MenuManager>},
    {"PlanetManager", "Game::init, step 7", PS::GameObject, destroy<PlanetManager>},
    {"StageManager", "Game::init, step 14, with its level pack", PS::GameObject,
     destroy<StageManager>},
    {"ModelManager", "first model asked for (the menu's, Game::init step 6)", PS::GameObject,
     destroy<ModelManager>},
    {"MessageBoxManager", "Game::init, step 8", PS::GameObject, destroy<MessageBoxManager>},
    {"Input", "entry function, step 5 (preinit: the named actions); Game::init step 5",
     PS::GameObject, destroy<Input>},
    {"Audio", "Game::init, step 3", PS::GameObject, destroy<Audio>},
    {"Video", "Game::init, step 4; its destructor quits SDL", PS::GameObject, destroyVideo},
    {"BitmapManager", "first sprite sheet asked for", PS::Display, destroy<BitmapManager>},
    {"FontManager", "first font asked for", PS::Display, destroy<FontManager>},
    {"TextureManager", "first texture made; deleted too when its last texture goes", PS::Display,
     destroy<TextureManager>},
    {"Skill", "first difficulty asked for", PS::DisplayLast, destroy<Skill>},
    {"Camera", "first frame drawn", PS::DisplayLast, destroy<Camera>},
    {"LPathManager", "first flight path asked for (StageManager::init)", PS::GameObject,
     destroy<LPathManager>},
    {"ParticleGroupManager", "Game::init, step 2; its groups and links in step 12", PS::GameObject,
     destroy<ParticleGroupManager>},
    {"WeaponDepot", "first weapon asked for (Hero::init)", PS::GameObject, destroy<WeaponDepot>},
    {"ResourceManager", "entry function, step 2", PS::GameObject, destroy<ResourceManager>},
    {"ScoreKeeper", "Game::init, step 1", PS::GameObject, destroy<ScoreKeeper>},
    {"Hero", "the run's first particle group init (Game::init step 12 at the latest)",
     PS::GameObject, destroy<Hero>},
    {"OnlineUpdate", "entry function, step 8", PS::EntryFunction, destroy<OnlineUpdate>},
    {"Config", "entry function, step 4; deleting it does not save it", PS::EntryFunction,
     destroy<Config>},

    // Nobody deletes these. They are put back after the owned objects are
    // gone, since destructors still count, draw random numbers and log.
    {"ParticleGroup::_particleTypeMap", "the run's first particle group init", PS::Nobody,
     // ~ParticleGroupManager deletes the types; what is left had no manager.
     [] { ParticleGroup::_particleTypeMap.clear(); }},
    {"SelectableFactory::_sfMap, _initialized", "first menu item made", PS::Nobody,
     // Emptied by each screen manager's destructor too.
     SelectableFactory::cleanup},
    {"Selectable::_active", "the item highlighted last", PS::Nobody,
     [] { Selectable::_active = nullptr; }},
    {"GameState::isAlive, isDeveloper, startOfStep, frameFractionOther, startOfGameStep, "
     "frameFraction, horsePower, numObjects, enemyBulletCount, enemyAttackCount, skill, "
     "stopwatch; RunFlag::running",
     "program load (GameState.cpp; isAlive is the platform's RunFlag::running); isDeveloper at "
     "entry step 7, horsePower at Game::init step 15",
     PS::Nobody, resetGameState},
    {"Random::randomNumbers, seed1, seed2", "program load; never reset within a run", PS::Nobody,
     Random::reset},
    {"StageManager::counter", "program load (0)", PS::Nobody, [] { StageManager::counter = 0; }},
    {"EnemyWaves::cnt1, cnt2", "program load (0)", PS::Nobody,
     [] { EnemyWaves::cnt1 = EnemyWaves::cnt2 = 0; }},
    {"Planet::_updateCounter", "program load (0)", PS::Nobody, [] { Planet::_updateCounter = 0; }},
    {"BaseEnemy::_enemyGroup", "the run's first enemy", PS::Nobody,
     [] { BaseEnemy::_enemyGroup = nullptr; }},
    {"BitmapParticleType::_bitmaps, bitmapsLoaded", "the run's first sprite particle type",
     PS::Nobody,
     [] {
         BitmapParticleType::_bitmaps = nullptr;
         BitmapParticleType::bitmapsLoaded = false;
     }},
    {"Audio::closed", "false at program load, true once the sound object is gone", PS::Nobody,
     [] { Audio::closed = false; }},
    {"CallbackManager::createActions_, fallback_", "entry function, step 5 (useGameActions)",
     PS::Nobody, [] { CallbackManager::useActions(nullptr, nullptr); }},
    {"Input::defaultKeyRows_, defaultKeyCount_", "entry function, step 5 (useGameActions)",
     PS::Nobody, [] { Input::useDefaultKeys(nullptr, 0); }},
    {"Trace::indent_ and the repeat filter", "program load", PS::Nobody,
     [] {
         Trace::indent_ = 0;
         // The sums of the last run written; the next starts with no lines seen.
         Trace::flushRepeats();
     }},
    // Function-local statics of one run (PerRun, GroupLookup): Video::takeSnapshot's
    // count, Hero::draw's wasInit and shieldIndex, SwarmLeader::newSerial's serial,
    // PlanetManager::buttonBeeps' lastx and lasty, ParticleGroup::init's initialized,
    // Cargo::findItem's fallback, the spawners' group pointers, and
    // ParticleGroupManager.cpp's managersMade. A new run number starts them again.
    {"PerRun, GroupLookup; RunNumber::number", "their first use in the run", PS::Nobody,
     RunNumber::next},

    // Kept as they are: the same in every run, or the process's own. The
    // log files of the process; the host's byte order; the goods table.
    {"Trace.cpp: mcout, logFilter, logStream, _tcout", "program load, the trace at first use",
     PS::Nobody, nullptr},
    {"Endian.cpp: endianess_", "first asked", PS::Nobody, nullptr},
    {"CargoItemInfo::getCargoInfo: table", "first asked", PS::Nobody, nullptr},
    // Taken anew by every particle pass's begin(); `cached` a switch of the benchmarks.
    {"ParticleDrawState::open, primitive, caps, bound, boundId, cached", "program load", PS::Nobody,
     nullptr},
    // Seams set by tests and tools (the campaign simulation's clock, a test's
    // video mode, the fuzz targets' data-only mode) and put back by them.
    {"RealTime::source, sleeper; Video::modeSetter; OnlineUpdate::wallClock; "
     "ziStreamBuffer::fatal",
     "program load", PS::Nobody, nullptr},
    {"DataOnly::enabled; PointerGrab::timeout; the repeat filter's clock", "program load",
     PS::Nobody, nullptr},
    // The campaign simulation's own clock and data folder, which each of its
    // runs sets as it starts.
    {"CampaignSim.cpp: simNow, dataDirectory", "CampaignSim::prepare and each run's bring-up",
     PS::Nobody, nullptr},
};

}  // namespace

void ProcessState::shutDown(Owner owner)
{
    assert(owner != Nobody);
    for (const Row& row : ROWS) {
        if (row.owner == owner && row.clear != nullptr) {
            row.clear();
        }
    }
}

void ProcessState::reset()
{
    for (const Row& row : ROWS) {
        if (row.clear != nullptr) {
            row.clear();
        }
    }
}

std::vector<std::string> ProcessState::rowsReset()
{
    std::vector<std::string> names;
    for (const Row& row : ROWS) {
        if (row.clear != nullptr) {
            names.push_back(row.name);
        }
    }
    return names;
}
