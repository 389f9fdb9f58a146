#pragma once

#include <cstdint>
#include <string>

// The difficulty level and what it allows the enemies. The level itself
// lives in GameState::skill (0 until the first Skill applies one) and
// travels through the keyword "skill": a new campaign writes "ROOKIE",
// every change of level writes the new name, and every battle reads it
// back (updateSkill()). The configuration file never stores "skill".
//
// Singleton<Skill>: created on first use, deleted by the display's
// destructor.
class Skill
{
public:
    enum SkillEnum
    {
        ROOKIE = 1,
        NORMAL = 2,
        EXPERT = 3,
        INSANE = 4,
    };

    // Applies the level named by "skill" (NORMAL when it is absent).
    Skill();

    // The same, called at the start of every battle.
    void updateSkill();
    // Applies a level: the ship's weapons are assigned again every time;
    // a new level is logged, written to "skill" and sets the three limits.
    void updateSkill(SkillEnum const& level);
    // A loaded game's level, any int: applied like updateSkill, and written
    // to "skill" even when it is already the current one, so that the next
    // battle keeps it. A value outside 1..4 (a damaged saved game) is
    // "*ERROR*": enemies hold fire until the next battle applies NORMAL.
    void restoreSkill(int level);
    // One level up, except at INSANE.
    void incrementSkill();

    // Exact, case-sensitive names; anything else is NORMAL.
    static SkillEnum convertStringToSkill(std::string const& text);
    // The level's name, "*ERROR*" for a value outside 1..4.
    static const char* skillName(int level);

    int32_t fireChance;       // out of 256 (simple enemies, boss leaders), 32 (swarm elements)
    int32_t maxEnemyBullets;  // simple enemies fire while fewer enemy bullets live
    int32_t maxAttackers;     // idle enemies attack while fewer are attacking

private:
    // updateSkill for any int; false when level was already current.
    bool applyLevel(int level);
    // The three limits of a level; outside 1..4 the first two become 0
    // and maxAttackers stays.
    void setLimits(int level);
};
