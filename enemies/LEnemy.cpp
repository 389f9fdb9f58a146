/*
 * Frees the definition's two path arrays, but not the paths they list.
 */
#include "enemies/LEnemy.h"

LEnemy::~LEnemy()
{
    delete[] attackPaths;
    delete[] retreatPaths;
}
