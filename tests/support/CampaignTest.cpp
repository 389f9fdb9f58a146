#include "support/CampaignTest.h"

#include "enemies/ScoreKeeper.h"
#include "enemies/Skill.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "menus/PlanetManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"

CampaignTest::CampaignTest() : game_(Singleton<Game>::instance())
{
    GameState::skill = 0;
}

CampaignTest::~CampaignTest()
{
    Singleton<Game>::destroy();
    Singleton<PlanetManager>::destroy();
    Singleton<ScoreKeeper>::destroy();
    Singleton<Skill>::destroy();
    Singleton<Config>::destroy();
    GameState::skill = 0;
}
