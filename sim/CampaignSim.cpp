#include "sim/CampaignSim.h"

#include <cmath>
#include <cstdint>
#include <set>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "app/ActionCallbacks.h"
#include "enemies/Boss1Enemy.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/StageManager.h"
#include "enemies/Starfield.h"
#include "foundation/Config.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "galaxy/CargoItemInfo.h"
#include "galaxy/Planet.h"
#include "menus/PlanetManager.h"
#include "render/DataOnly.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "shell/platform/CallbackManager.h"
#include "shell/platform/Input.h"
#include "shell/platform/RealTime.h"

// The clock that replaces real time: one logic step per pass.
static double simNow = 0.0;

static float simTime()
{
    return static_cast<float>(simNow);
}

static void simSleep(uint32_t ms)
{
    simNow += ms / 1000.0;
}

// Where prepare() found the game's data.
static std::string dataDirectory;

// The most fuel the hold takes, as the goods table has it: the ship fills
// up before every launch, and a unit carries it a light year.
static int fullTank()
{
    static const int tank = [] {
        for (const CargoItemInfo& good : CargoItemInfo::getCargoInfo()) {
            if (good.name == "Fuel") {
                return good.maxQuantity;
            }
        }
        return 0;
    }();
    return tank;
}
// The pilot presses hyperspace this long after a launch.
static const float JUMP_PRESS_TIME = 1.0f;

// A new run, as a new process would start it: the process reset, seed *
// SEED_STRIDE draws taken from the generator at program load, then the
// game's objects brought up. False when the ship's model could not be read.
static bool bringUp(int seed)
{
    ProcessState::reset();
    for (int i = 0; i < seed * CampaignSim::SEED_STRIDE; i++) {
        Random::next();
    }
    Singleton<ResourceManager>::instance()->addResourceDirectory(dataDirectory);
    Singleton<Config>::instance();
    useGameActions();
    Singleton<Input>::instance()->preinit();
    Singleton<ScoreKeeper>::instance();
    ParticleGroupManager* particles = Singleton<ParticleGroupManager>::instance();
    particles->init();
    particles->addGameGroups();
    bool ok = Singleton<Hero>::instance()->init();
    Singleton<Starfield>::instance()->init(-150.0f);
    Singleton<StageManager>::instance()->init();
    Singleton<Game>::instance();
    simNow = 1.0;
    GameState::startOfStep = simTime();
    return ok;
}

bool CampaignSim::prepare(const std::string& dataDir)
{
    dataDirectory = dataDir;
    RealTime::source = &simTime;
    RealTime::sleeper = &simSleep;
    DataOnly::enabled = true;
    return bringUp(0);
}

// One pass of the main loop as the game makes it, the pilot in the place
// of the input.
static void pass(Game& game, SimPilot& pilot)
{
    simNow += LOGIC_STEP;
    if (game.getContext() == ContextInGame) {
        game.updateInGameLogic();
    }
    game.updateOtherLogic();
    if (game.getContext() == ContextInGame) {
        pilot.fly();
    }
}

static bool bossInView()
{
    ParticleGroup* enemies =
        Singleton<ParticleGroupManager>::instance()->getParticleGroup(ENEMIES_GROUP);
    for (ParticleInfo* p = enemies->usedHead.next; p; p = p->next) {
        if (dynamic_cast<Boss1Enemy*>(p->particle) != nullptr) {
            return true;
        }
    }
    return false;
}

// The unvisited planet within a jump nearest to TORRES; a visited one when
// every planet in range has been seen.
static Planet* nextTarget(Game& game, const std::set<Planet*>& visited)
{
    Planet* here = game.currentPlanet;
    Planet* goal = nullptr;
    for (Planet* p : game.map.planets) {
        if (p->name == "TORRES") {
            goal = p;
        }
    }
    Planet* best = nullptr;
    bool bestSeen = true;
    float bestDistance = 1e9f;
    for (Planet* p : game.map.planets) {
        if (p == here || p->getDistance(here->x, here->y) > static_cast<float>(fullTank())) {
            continue;
        }
        bool seen = visited.count(p) != 0;
        float d = goal ? p->getDistance(goal->x, goal->y) : 0.0f;
        if (best == nullptr || (bestSeen && !seen) || (seen == bestSeen && d < bestDistance)) {
            best = p;
            bestSeen = seen;
            bestDistance = d;
        }
    }
    return best;
}

// Launch from the station: fuel bought, the smuggled goods aboard, the
// illegal-trade check fought.
static void launch(Game& game, bool smuggling)
{
    game.cargo.findItem("Fuel").quantity = fullTank();
    if (smuggling) {
        game.cargo.findItem("Narcotics").quantity = 1;
    }
    if (!game.illegalTradeCheck()) {
        game.illegalTradeDecision(false);
    }
    game.startNewGame();
}

static int atLeastZero(int n)
{
    return n > 0 ? n : 0;
}

// Flies the battle now under way until it ends: docked, jumped away, the
// ship lost or the time up.
static BattleRecord fight(Game& game, SimPilot& pilot, BattleRecord::Kind kind, int index,
                          float maxSeconds)
{
    StageManager* stages = Singleton<StageManager>::instance();
    Hero* hero = Singleton<Hero>::instance();
    BattleRecord r;
    r.index = index;
    r.kind = kind;
    r.planet = game.currentPlanet->name;
    r.skill = GameState::skill;
    r.alienWaves = atLeastZero(stages->waves.alienTotal);
    r.empireWaves = atLeastZero(stages->waves.empireTotal);
    r.rebelWaves = atLeastZero(stages->waves.rebelTotal);

    Planet* at = game.currentPlanet;
    const int killsBefore = game.kills;
    int shield = hero->shield, energy = hero->energy;
    bool pressed = false;
    pilot.releaseKeys();
    for (;;) {
        const EnemyWaves& w = stages->waves;
        r.wavesPlayed = w.alienDone + w.empireDone + w.rebelDone;
        if (kind == BattleRecord::Jump && !pressed &&
            GameState::stopwatch.time() > JUMP_PRESS_TIME) {
            SimPilot::tap("HyperSpace");
            pressed = true;
        }
        pass(game, pilot);
        if (game.currentPlanet != at) {
            r.survived = hero->alive;  // jumped: the next battle has begun
            break;
        }
        r.seconds = GameState::stopwatch.time();
        shield = hero->shield < shield ? (r.shieldLost += shield - hero->shield, hero->shield)
                                       : hero->shield;
        energy = hero->energy < energy ? (r.hullLost += energy - hero->energy, hero->energy)
                                       : hero->energy;
        r.bossMet = r.bossMet || bossInView();
        if (!hero->alive) {
            break;
        }
        if (game.docked) {
            r.survived = true;
            break;
        }
        if (r.seconds > maxSeconds) {
            r.timedOut = true;
            break;
        }
    }
    r.kills = game.kills - killsBefore;
    return r;
}

std::vector<BattleRecord> CampaignSim::play(int seed, SimPilot::Kind kind, const Options& options)
{
    // Nothing of an earlier campaign is left: its particles, weapons,
    // counters and sky go with the run (a spawn keeps what its type does
    // not set, so a campaign would otherwise depend on those before it).
    bringUp(seed);
    Game& game = *Singleton<Game>::instance();
    game.startNewCampaign();
    SimPilot pilot(kind);
    std::set<Planet*> visited{game.currentPlanet};
    std::vector<BattleRecord> records;
    auto smuggling = [&](int index) {
        return options.smuggleFrom > 0 && index >= options.smuggleFrom;
    };

    launch(game, smuggling(1));
    records.push_back(fight(game, pilot, BattleRecord::Launch, 1, options.maxBattleSeconds));
    while (static_cast<int>(records.size()) < options.battles) {
        int index = static_cast<int>(records.size()) + 1;
        Planet* target = nextTarget(game, visited);
        if (target == nullptr) {
            break;
        }
        visited.insert(target);
        Singleton<PlanetManager>::instance()->setHyperspaceTarget(target);
        launch(game, smuggling(index));
        records.push_back(fight(game, pilot, BattleRecord::Jump, index, options.maxBattleSeconds));
        if (static_cast<int>(records.size()) >= options.battles) {
            break;
        }
        if (game.currentPlanet != target) {
            // The ship was lost before the jump: a reloaded game flies it.
            game.cancelJump();
            game.cancelDocking();
            game.hyperspaceJump();
        }
        records.push_back(
            fight(game, pilot, BattleRecord::Arrival, index + 1, options.maxBattleSeconds));
        if (game.docked && game.currentPlanet->name == options.endAt) {
            break;
        }
    }
    pilot.releaseKeys();
    game.switchContext(ContextPlanet);
    return records;
}
