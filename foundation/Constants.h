#pragma once

// Header constants shared by most of the game's source files.

inline constexpr const char* GAMETITLE = "DRAV";
inline constexpr const char* GAMEVERSION = "1.0.0";

// Difficulty names as stored in the "skill" keyword.
inline constexpr const char* SKILL_ROOKIE = "ROOKIE";
inline constexpr const char* SKILL_NORMAL = "NORMAL";
inline constexpr const char* SKILL_EXPERT = "EXPERT";
inline constexpr const char* SKILL_INSANE = "INSANE";
inline constexpr const char* SKILL_ERROR = "*ERROR*";

// Names of the ten particle groups.
inline constexpr const char* HERO_GROUP = "Hero";
inline constexpr const char* ENEMIES_GROUP = "Enemies";
inline constexpr const char* ENEMIES_BULLETS_GROUP = "EnemyBullets";
inline constexpr const char* EFFECTS_GROUP1 = "Effects1";
inline constexpr const char* EFFECTS_GROUP2 = "Effects2";
inline constexpr const char* EFFECTS_GROUP3 = "Effects3";
inline constexpr const char* HERO_BULLETS_GROUP = "HeroBullets";
inline constexpr const char* BONUS_GROUP = "Bonus";
inline constexpr const char* SHOOTABLE_ENEMY_BULLETS_GROUP = "ShootableEnemyBullets";
inline constexpr const char* SHOOTABLE_BONUS_GROUP = "ShootableBonus";
