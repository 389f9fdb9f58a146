/*
 * Gives each GameState global its value at program load; isAlive is a reference to the platform's
 * run flag, so clearing either one ends the main loop.
 */
#include "shell/GameState.h"

#include "shell/platform/RunFlag.h"

bool& GameState::isAlive = RunFlag::running;
bool GameState::isDeveloper = false;
float GameState::startOfStep = 0.0f;
float GameState::frameFractionOther = 0.0f;
float GameState::startOfGameStep = 0.0f;
float GameState::frameFraction = 0.0f;
float GameState::horsePower = 100.0f;
int32_t GameState::numObjects = 0;
int32_t GameState::enemyBulletCount = 0;
int32_t GameState::enemyAttackCount = 0;
int32_t GameState::skill = 0;
Stopwatch GameState::stopwatch;
