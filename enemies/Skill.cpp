#include "enemies/Skill.h"

#include <cstdint>

#include "action/Hero.h"
#include "foundation/Config.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "shell/GameState.h"

struct SkillRow
{
    Skill::SkillEnum level;
    const char* name;
    int32_t fireChance;
    int32_t maxEnemyBullets;
    int32_t maxAttackers;
};

static const SkillRow SKILLS[] = {
    {Skill::ROOKIE, SKILL_ROOKIE, 7, 3, 1},
    {Skill::NORMAL, SKILL_NORMAL, 10, 7, 3},
    {Skill::EXPERT, SKILL_EXPERT, 15, 12, 7},
    {Skill::INSANE, SKILL_INSANE, 25, 30, 50},
};

static const SkillRow* findRow(int level)
{
    for (const SkillRow& row : SKILLS) {
        if (row.level == level) {
            return &row;
        }
    }
    return nullptr;
}

Skill::Skill() : fireChance(0), maxEnemyBullets(0), maxAttackers(0)
{
    std::string text = SKILL_NORMAL;
    Singleton<Config>::instance()->getString("skill", text);
    SkillEnum level = convertStringToSkill(text);
    // A Skill made again later in the run (the display deletes it) finds
    // its level already current and must still take the level's limits.
    if (level == GameState::skill) {
        setLimits(level);
    }
    updateSkill(level);
}

void Skill::updateSkill()
{
    std::string text;
    Singleton<Config>::instance()->getString("skill", text);
    updateSkill(convertStringToSkill(text));
}

void Skill::updateSkill(SkillEnum const& level)
{
    applyLevel(level);
}

void Skill::restoreSkill(int level)
{
    // applyLevel stops at the current level, while "skill" may name
    // another one (a new campaign wrote ROOKIE): the next battle must
    // apply the loaded level.
    if (!applyLevel(level)) {
        Singleton<Config>::instance()->updateKeyword("skill", skillName(level));
    }
}

bool Skill::applyLevel(int level)
{
    Singleton<Hero>::instance()->assignWeapons();

    if (level == GameState::skill) {
        return false;
    }
    GameState::skill = level;
    const char* name = skillName(level);
    Trace::Log(LOG_INFO) << "Setting skill to " << name << std::endl;
    Singleton<Config>::instance()->updateKeyword("skill", name);
    setLimits(level);
    return true;
}

void Skill::setLimits(int level)
{
    if (const SkillRow* row = findRow(level)) {
        fireChance = row->fireChance;
        maxEnemyBullets = row->maxEnemyBullets;
        maxAttackers = row->maxAttackers;
    } else {
        fireChance = 0;
        maxEnemyBullets = 0;
    }
}

void Skill::incrementSkill()
{
    // A damaged level from a saved game may stand at the top of int.
    if (GameState::skill == INSANE || GameState::skill == INT32_MAX) {
        return;
    }
    applyLevel(GameState::skill + 1);
}

Skill::SkillEnum Skill::convertStringToSkill(std::string const& text)
{
    for (const SkillRow& row : SKILLS) {
        if (text == row.name) {
            return row.level;
        }
    }
    return NORMAL;
}

const char* Skill::skillName(int level)
{
    const SkillRow* row = findRow(level);
    return row ? row->name : SKILL_ERROR;
}
