#pragma once

#include <cstdint>

#include "foundation/Saturate.h"

// The player's score; it stops at the top of int32_t.
//
// Singleton<ScoreKeeper>: created by the game object's start-up, deleted by
// its destructor.
class ScoreKeeper
{
public:
    ScoreKeeper() : currentScore(0) {}

    // A new campaign.
    void resetCurrentScore() { currentScore = 0; }
    // A loaded game.
    void setScore(int score) { currentScore = score; }
    // Adds points and answers the points added (not the new score).
    int addToCurrentScore(int points)
    {
        currentScore = addSaturated(currentScore, points);
        return points;
    }
    int getCurrentScore() const { return currentScore; }

    int32_t currentScore;
};
