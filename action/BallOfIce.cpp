/*
 * The ice-spray shot: a Shot type named "BallOfIce" with nothing of its own.
 */
#include "action/BallOfIce.h"

BallOfIce::BallOfIce() : Shot("BallOfIce") {}
