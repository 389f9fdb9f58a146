#include "shell/Game.h"

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "app/Screens.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/StageManager.h"
#include "enemies/Starfield.h"
#include "foundation/Config.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "galaxy/CampaignRules.h"
#include "menus/MenuManager.h"
#include "menus/MessageBoxManager.h"
#include "menus/PlanetManager.h"
#include "menus/Selectable.h"
#include "shell/ContextTable.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "shell/Screen.h"
#include "shell/Video.h"
#include "shell/platform/Audio.h"
#include "shell/platform/Input.h"
#include "shell/platform/LogicClock.h"
#include "shell/platform/PointerGrab.h"
#include "shell/platform/RealTime.h"

// The game object's members that know every subsystem: the start-up and
// shut-down orders, the main loop with its two logic clocks, the context
// switch, and the starts of a battle and of a campaign. The subsystems see
// only shell/Game.h.

// Reputation words by kill count; the last row reached wins.
struct ReputationRow
{
    int32_t kills;
    const char* word;
    const char* upper;
};

// clang-format off
static const ReputationRow REPUTATION[] = {
    {0, "Harmless", "HARMLESS"},
    {500, "Poor", "POOR"},
    {1000, "Average", "AVERAGE"},
    {2500, "Competent", "COMPETENT"},
    {4500, "Dangerous", "DANGEROUS"},
    {6500, "Deadly", "DEADLY"},
    {9000, "Elite", "ELITE"},
};
// clang-format on

// The ship's particle, at the origin of the play plane (its init moves it
// down to the bottom of the view).
static void spawnShip()
{
    ParticleGroup* hero = Singleton<ParticleGroupManager>::instance()->getParticleGroup(HERO_GROUP);
    if (hero) {
        hero->newParticle("Hero", 0.0f, 0.0f, -100.0f);
    }
}

static bool minimizeCPU()
{
    bool minimize = false;
    Singleton<Config>::instance()->getBoolean("minimizeCPU", minimize);
    return minimize;
}

static float gameTime()
{
    return GameState::stopwatch.time();
}

// One real-time step: the starfield, then the screen of the context, the
// context read anew before each screen of the step order.
static void stepOtherLogic(const Game& game)
{
    Singleton<Starfield>::instance()->update();
    for (ContextTable::ScreenName name : ContextTable::STEP_ORDER) {
        if (ContextTable::row(game.getContext()).screen != name) {
            continue;
        }
        if (Screen* screen = screenNamed(name)) {
            screen->step();
        }
    }
}

Game::Game()
    : currentPlanet(nullptr),
      money(0),
      rebelStatus(0),
      empireStatus(0),
      kills(0),
      docked(false),
      campaignStage(0),
      stageClearedTime(0.0f),
      hyperspaceStartTime(0.0f),
      context(ContextNone),
      lastContext(ContextNone),
      battleLaunched(false)
{
}

Game::~Game()
{
    Trace::Log(LOG_INFO) << "Shutting down..." << std::endl;
    if (Singleton<Config>::existing() != nullptr) {
        Singleton<Config>::existing()->saveToFile(true);
    }

    // Shut-down order: starfield, menus, station screens, stage manager,
    // models, message boxes, input, sound, display, flight paths, particle
    // groups, weapons, resources, score keeper, ship (the list of
    // app/ProcessState.cpp). Each manager is deleted only if it was
    // created; nothing is created on the way out.
    ProcessState::shutDown(ProcessState::GameObject);
}

bool Game::init()
{
    // Start-up order, stopping at the first failure: score keeper, particle
    // group manager, sound, display, input, menus, station screens, message
    // boxes, ship; starfield, particle groups and their links; game clock;
    // stage manager; settings; the ship's particle.

    Singleton<ScoreKeeper>::instance();
    ParticleGroupManager* particles = Singleton<ParticleGroupManager>::instance();
    if (!particles->init()) {
        return false;
    }
    if (!Singleton<Audio>::instance()->init()) {
        return false;
    }
    if (!Singleton<Video>::instance()->init()) {
        return false;
    }
    if (!Singleton<Input>::instance()->init()) {
        return false;
    }
    if (!Singleton<MenuManager>::instance()->init()) {
        return false;
    }

    if (!Singleton<PlanetManager>::instance()->init()) {
        return false;
    }
    if (!Singleton<MessageBoxManager>::instance()->init()) {
        return false;
    }
    if (!Singleton<Hero>::instance()->init()) {
        return false;
    }

    // Its draws come first in the run; it answers nothing.
    Singleton<Starfield>::instance()->init(-150.0f);

    if (!particles->init()) {
        return false;
    }
    particles->addGameGroups();

    // The game clock stands at 0 until the first battle.
    GameState::stopwatch.reset();
    GameState::stopwatch.pause();

    if (!Singleton<StageManager>::instance()->init()) {
        return false;
    }

    Singleton<Config>::instance()->getFloat("horsePower", GameState::horsePower);
    spawnShip();

    Trace::Log(LOG_INFO) << "Initialization complete OK." << std::endl;
    return true;
}

void Game::run()
{
    Audio* audio = Singleton<Audio>::instance();
    Video* video = Singleton<Video>::instance();
    Input* input = Singleton<Input>::instance();

    switchContext(ContextMenu);
    Trace::Log(LOG_INFO) << "Entering Main loop." << std::endl;

    GameState::startOfStep = RealTime::now();
    GameState::startOfGameStep = gameTime();

    while (GameState::isAlive) {
        if (context == ContextInGame) {
            updateInGameLogic();
        }
        updateOtherLogic();
        input->update();
        audio->update();
        video->update();
        if (!minimizeCPU()) {
            RealTime::sleep(1);
        }
    }
}

void Game::updateOtherLogic()
{
    float now = 0.0f;
    int steps = LogicClock::advance(
        GameState::startOfStep, &RealTime::now, [this] { stepOtherLogic(*this); }, now);
    GameState::frameFractionOther = LogicClock::fraction(steps, now, GameState::startOfStep);
    if (steps < 2 && minimizeCPU()) {
        RealTime::sleep(LogicClock::idleSleep(steps, now, GameState::startOfStep));
    }
}

void Game::updateInGameLogic()
{
    Video* video = Singleton<Video>::instance();
    // Decided once per pass, before any step.
    bool frozen = battleFrozen(gameTime());

    float now = 0.0f;
    int steps = LogicClock::advance(
        GameState::startOfGameStep, &gameTime,
        [frozen, video] {
            if (!frozen) {
                Singleton<StageManager>::instance()->update();
                Singleton<ParticleGroupManager>::instance()->update();
            }
            video->updateLogic();
        },
        now);
    GameState::frameFraction = LogicClock::fraction(steps, now, GameState::startOfGameStep);
    if (steps < 2 && minimizeCPU()) {
        RealTime::sleep(LogicClock::idleSleep(steps, now, GameState::startOfGameStep));
    }
}

bool Game::battleFrozen(float now) const
{
    return jumpUnderWay() && !(jumpAge(now) < TravelTimings::COUNTDOWN);
}

void Game::reset()
{
    Singleton<ParticleGroupManager>::instance()->reset();
    // A ship arriving by hyperspace (hyperspaceStartTime still set) keeps
    // its energy and shield.
    Singleton<Hero>::instance()->reset(jumpUnderWay());
    spawnShip();
    GameState::stopwatch.reset();
    GameState::startOfGameStep = gameTime();
    Singleton<StageManager>::instance()->reset();
}

void Game::startNewGame()
{
    reset();
    cancelJump();
    battleLaunched = true;
    switchContext(ContextInGame);
    Singleton<Audio>::instance()->playSample("sounds/voiceGo.wav");
    docked = false;
    bool allow = true;
    Singleton<Config>::instance()->getBoolean("allowVerticalMovement", allow);
    Singleton<Hero>::instance()->allowVerticalMovement(allow);
}

void Game::startNewCampaign()
{
    CampaignRules::fitFreshShip(cargo, money);
    docked = true;
    map.recreate();
    questTargets.clear();
    questTargets.push_back("TORRES");
    campaignStage = 1;
    rebelStatus = 0;
    empireStatus = 0;
    kills = 0;
    Singleton<Config>::instance()->updateKeyword("skill", SKILL_ROOKIE);
    Singleton<ScoreKeeper>::instance()->resetCurrentScore();
    PlanetManager* station = Singleton<PlanetManager>::instance();
    station->clearEvents();
    station->addEvent(QuestEvent::News, "War between empire and rebels has started.");
    station->addEvent(QuestEvent::LogEntry, "Two pirates destroyed my ship and took the crystal.");
    station->addEvent(QuestEvent::LogEntry, "Started trip to planet Torres to find the pirates.");
    switchContext(ContextPlanet);
}

std::string Game::getReputation(bool upper) const
{
    std::string result;
    for (const ReputationRow& row : REPUTATION) {
        if (kills >= row.kills) {
            result = upper ? row.upper : row.word;
        }
    }
    return result;
}

void Game::switchContext(ContextEnum next)
{
    ContextEnum old = context;
    if (next == old) {
        return;
    }

    if (next == ContextInGame) {
        GameState::stopwatch.resume();
    } else {
        Singleton<Audio>::instance()->playSample("sounds/humm.wav");
        if (old == ContextInGame) {
            GameState::stopwatch.pause();
            // The bound actions act only in the battle: a key let go from
            // now on would stay held when it comes back.
            if (Singleton<Hero>::existing() != nullptr) {
                Singleton<Hero>::existing()->releaseControls();
            }
        } else if (Selectable::_active != nullptr) {
            Selectable::_active->deactivate();
            Selectable::_active = nullptr;
        }
    }

    // Entering the pause shows and frees the pointer; leaving it hides and
    // takes it back.
    const ContextTable::Row& from = ContextTable::row(old);
    const ContextTable::Row& to = ContextTable::row(next);
    if (from.pointerHeld && !to.pointerHeld) {
        PointerGrab::release();
    } else if (!from.pointerHeld && to.pointerHeld) {
        PointerGrab::hold();
    }

    // The screen of the new context takes input; in the battle and the
    // pause the bound actions do.
    Singleton<Input>::instance()->interceptor = screenNamed(to.screen);

    lastContext = old;
    context = next;
}

void Game::previousContext()
{
    if (lastContext != ContextNone) {
        switchContext(lastContext);
    }
}
