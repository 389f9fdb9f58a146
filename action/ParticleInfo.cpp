/*
 * Zeroes every vector, timer and link of a new record; only damage starts nonzero, at 30.
 */
#include "action/ParticleInfo.h"

ParticleInfo::ParticleInfo()
    : position(0, 0, 0),
      velocity(0, 0, 0),
      color(0, 0, 0),
      extra(0, 0, 0),
      prevPosition(0, 0, 0),
      prevVelocity(0, 0, 0),
      prevColor(0, 0, 0),
      prevExtra(0, 0, 0),
      tod(0.0f),
      radius(0.0f),
      damage(30),
      next(nullptr),
      particle(nullptr),
      related(nullptr)
{
}
