#pragma once

#include <gtest/gtest.h>

#include "support/RandomScript.h"
#include "support/TempDir.h"

class Game;

// A test with the process-wide game object in a temporary working
// directory and the shared generator taken over; at the end the process
// is reset (ProcessState::reset).
class CampaignTest : public ::testing::Test
{
protected:
    CampaignTest();
    ~CampaignTest() override;

    Game& game() { return *game_; }

    TempDir dir{true};
    RandomScript random;

private:
    Game* game_;
};
