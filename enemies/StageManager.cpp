/*
 * Drives the orbit battles: init() gathers the pack names once, reset() reloads the first pack and
 * starts a battle, and update() runs every step, moving from wave to wave and then to docking.
 * selectLevel() asks the waves for the next level index and walks the pack's children to it;
 * activateLevel() shows the wave's text and hands that level's elements to the EnemyFactory.
 * update() watches the enemy count in GameState::numObjects, and the docking timer lives in the
 * Game object, so update() calls dock() only after it has started that timer and seen it age past
 * the delay. The arrival counter is static and outlives every battle.
 */
#include "enemies/StageManager.h"

#include <tinyxml.h>

#include "action/GroupLookup.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "enemies/EnemyFactory.h"
#include "enemies/Skill.h"
#include "foundation/Constants.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/XMLHelper.h"
#include "galaxy/Map.h"
#include "galaxy/Planet.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/TravelTimings.h"

// Counted across all battles; dock() sets it back to 0 when the difficulty rises.
int32_t StageManager::counter = 0;

static const char* const PACK_SUFFIX = "Pack.xml";
// Played when the resource list holds no pack.
static const char* const DEFAULT_PACK = "levelpacks/QuibbetPack.xml";
// Every this many ordinary station arrivals the difficulty rises.
static const int32_t ARRIVALS_PER_RISE = 12;

// The game clock, on which the level start and the docking timer are measured.
static float gameTime()
{
    return GameState::stopwatch.time();
}

// currentPack starts at the end of the still empty list, which loadNextLevelPack() treats as
// "begin again".
StageManager::StageManager()
    : levelPackDoc(nullptr),
      currentLevel(nullptr),
      levelStartTime(0.0f),
      currentPack(levelPacks.end())
{
}

StageManager::~StageManager()
{
    delete levelPackDoc;
}

bool StageManager::init()
{
    return findLevelPacks();
}

bool StageManager::isLevelPackName(const std::string& name)
{
    // 8 is the length of "Pack.xml": "QuibbetPack.xml" has it at 7 of 15 characters, and 7 + 8 =
    // 15.
    size_t at = name.find(PACK_SUFFIX);
    // A name shorter than the suffix has no occurrence, so it is no pack.
    return at != std::string::npos && at + 8 == name.size();
}

bool StageManager::findLevelPacks()
{
    std::list<std::string> names;
    Singleton<ResourceManager>::instance()->getResourceList(names);
    for (const std::string& name : names) {
        if (isLevelPackName(name)) {
            Trace::Log(LOG_INFO) << "Adding LevelPack [" << name << "]" << std::endl;
            // Kept in resource-list order, the order in which packs are tried.
            levelPacks.push_back(name);
        }
    }
    if (levelPacks.empty()) {
        Trace::Log(LOG_WARNING) << "No levelpacks found in resource file!" << std::endl;
        levelPacks.push_back(DEFAULT_PACK);
    }
    currentPack = levelPacks.begin();
    return true;
}

bool StageManager::loadNextLevelPack()
{
    // Past the last pack, the list starts over.
    if (currentPack == levelPacks.end()) {
        currentPack = levelPacks.begin();
    }
    // The old document goes first, and currentLevel with it, since it points into that document;
    // every failure below leaves both null.
    delete levelPackDoc;
    levelPackDoc = nullptr;
    currentLevel = nullptr;
    // Only an empty list reaches here, as before findLevelPacks() has run.
    if (currentPack == levelPacks.end()) {
        return false;
    }
    levelPackDoc = XMLHelper::load(*currentPack);
    // A pack that fails to parse leaves currentPack where it was, so the next call tries it again.
    if (levelPackDoc == nullptr) {
        return false;
    }
    ++currentPack;
    TiXmlNode* pack = levelPackDoc->FirstChild("LevelPack");
    if (pack == nullptr || pack->ToElement() == nullptr) {
        Trace::Log(LOG_ERROR) << "No level pack found!" << std::endl;
        return false;
    }
    // The first child is level 0, whatever kind of node it is.
    currentLevel = pack->FirstChild();
    return true;
}

void StageManager::reset()
{
    // A docking time left from the last battle would hold up this one.
    Singleton<Game>::instance()->cancelDocking();
    // Reads "skill" again, so a level changed since the last battle applies now.
    Singleton<Skill>::instance()->updateSkill();
    // Always the first pack: the previous battle's advance is undone.
    currentPack = levelPacks.begin();
    loadNextLevelPack();
    waves.reset();
    // Without waves (a quick battle: no campaign) the level that loading
    // the pack made current, the first, is played all the same.
    selectLevel();
    activateLevel();
}

bool StageManager::selectLevel()
{
    int32_t level = waves.getNextWave(waveText);
    // -1 means the battle has no wave left.
    if (level == -1) {
        return false;
    }
    currentLevel = nullptr;
    TiXmlNode* pack = levelPackDoc ? levelPackDoc->FirstChild("LevelPack") : nullptr;
    if (pack != nullptr && pack->ToElement() != nullptr) {
        currentLevel = pack->FirstChild();
        // Steps to the child at that index. An index past the last child leaves currentLevel null
        // while the wave still counts as taken, so activateLevel() makes nothing and the next
        // update() asks for the following wave.
        for (int32_t i = 0; i < level && currentLevel != nullptr; i++) {
            currentLevel = currentLevel->NextSibling();
        }
    }
    return true;
}

bool StageManager::activateLevel()
{
    if (currentLevel == nullptr) {
        return false;
    }
    Trace::Log(LOG_INFO) << "Level '" << waveText << std::endl;

    // Looked up on the first activation and kept for the whole run.
    static GroupLookup effects(EFFECTS_GROUP2);
    if (effects != nullptr) {
        ParticleInfo info;
        info.position.x = 0.0f;
        info.position.y = 0.0f;
        info.position.z = -50.0f;
        info.velocity.x = info.velocity.y = info.velocity.z = 0.0f;
        // The wave's text, white, centred in front of the play field.
        info.text = waveText;
        info.color.x = info.color.y = info.color.z = 1.0f;
        info.extra.x = 0.0f;
        info.extra.y = 0.1f;  // horizontal and vertical scale of the text
        info.extra.z = 0.1f;
        info.damage = 0;
        info.related = nullptr;
        effects->newParticle("StatusMessage", info);
    }

    // Counted up again by the enemies made below; update() waits for it to be 0 again.
    GameState::numObjects = 0;
    levelStartTime = gameTime();
    // An enemy that could get no particle would count but never die, and
    // its wave would never end: enemies beyond the group's room are not made.
    ParticleGroup* enemies =
        Singleton<ParticleGroupManager>::instance()->getParticleGroup(ENEMIES_GROUP);
    int32_t skipped = 0;
    for (TiXmlNode* node = currentLevel->FirstChild(); node != nullptr;
         node = node->NextSibling()) {
        // Checked for every element, because each enemy made can fill the group; a missing enemy
        // group skips every element.
        if (enemies == nullptr || enemies->aliveCount >= enemies->numParticles) {
            // Only element nodes count as left-out enemies; comments and text nodes pass silently.
            skipped += node->ToElement() != nullptr;
            continue;
        }
        EnemyFactory::createEnemy(node);
    }
    if (skipped > 0) {
        Trace::Log(LOG_WARNING) << "Level '" << waveText << "': no room for " << skipped
                                << " enemies, left out" << std::endl;
    }
    return true;
}

void StageManager::update()
{
    // Enemies of the current wave are still alive.
    if (GameState::numObjects != 0) {
        return;
    }
    if (selectLevel()) {
        activateLevel();
        return;
    }
    Game* game = Singleton<Game>::instance();
    // No docking while a jump is under way.
    if (game->jumpUnderWay()) {
        return;
    }
    // The first step without waves starts the docking timer on the game clock; later steps only
    // check its age.
    if (!game->dockingUnderWay()) {
        game->startDocking(gameTime());
        return;
    }
    if (game->dockingAge(gameTime()) > TravelTimings::DOCKING_DELAY) {
        dock();
    }
}

void StageManager::dock()
{
    Game* game = Singleton<Game>::instance();
    // Clears the docking timer, so the next battle starts without one.
    game->cancelDocking();
    game->docked = true;
    if (game->currentPlanet == nullptr) {
        // No campaign: the station without a galaxy to drift or count.
        game->switchContext(ContextPlanet);
        game->setPreviousContext(ContextPlanet);
        return;
    }
    // Runs for every campaign arrival, special planets included.
    game->map.update();
    if (game->currentPlanet->isSpecial()) {
        // A special planet takes its own route: no switch to the station here and no count toward
        // the difficulty rise.
        game->reachedSpecialPlanet();
        return;
    }
    game->switchContext(ContextPlanet);
    game->setPreviousContext(ContextPlanet);
    // Counts 0 to 11 arrive here; 0 to 10 just count up. The arrival that finds 11, the 12th since
    // the last rise, sets the counter to 0 and raises the skill once; at INSANE the skill stays,
    // yet the counter still goes back to 0.
    int32_t before = counter;
    counter = before + 1;
    if (before > ARRIVALS_PER_RISE - 2) {
        counter = 0;
        Singleton<Skill>::instance()->incrementSkill();
    }
}
