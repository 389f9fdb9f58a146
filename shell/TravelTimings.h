#pragma once

// The hyperspace jump and the docking, in game-clock seconds. A jump counts
// from Game::startJump (Game::hyperspaceStartTime, 0 = none): a countdown,
// after which the battle stands still and the stars speed up to the peak
// and slow down again until the jump itself. A docking counts from
// Game::startDocking (Game::stageClearedTime), the moment the last wave was
// cleared.
namespace TravelTimings {

// The jump's countdown; the battle freezes when it is over.
constexpr float COUNTDOWN = 10.0f;
// The stars' speed factor after the countdown: (age - RAMP_ZERO) * RAMP_GAIN
// up to the peak, (ARRIVAL - age) * RAMP_GAIN after it.
constexpr float RAMP_ZERO = 8.0f;
constexpr float RAMP_GAIN = 5.0f;
constexpr float PEAK = 15.0f;
// The first real-time step past this age makes the jump.
constexpr float ARRIVAL = 20.0f;
// From the last cleared wave to docking.
constexpr float DOCKING_DELAY = 7.0f;

// A jump that began at startTime is under way.
inline bool jumpUnderWay(float startTime)
{
    return startTime != 0.0f;
}

// A docking counted from clearedTime is under way.
inline bool dockingUnderWay(float clearedTime)
{
    return clearedTime != 0.0f;
}

}  // namespace TravelTimings
