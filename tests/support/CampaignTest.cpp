/*
 * Binds the fixture to the process-wide game object, and the destructor resets the whole process
 * state.
 */
#include "support/CampaignTest.h"

#include "foundation/Singleton.h"
#include "shell/Game.h"
#include "shell/ProcessState.h"

CampaignTest::CampaignTest() : game_(Singleton<Game>::instance()) {}

CampaignTest::~CampaignTest()
{
    ProcessState::reset();
}
