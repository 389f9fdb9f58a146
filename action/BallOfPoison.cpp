/*
 * The poison shot: a Shot type named "BallOfPoison" with nothing of its own.
 */
#include "action/BallOfPoison.h"

BallOfPoison::BallOfPoison() : Shot("BallOfPoison") {}
