#include <gtest/gtest.h>

#include "FrameWorld.h"
#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "shell/Game.h"
#include "shell/Video.h"

namespace {

// What the scene under each context's overlay shows, seen in the frame:
// the starfield (the stars alone, the ship dead) and the battle (the ship
// alone, the stars off). The message box keeps the sky behind its board;
// the station hides it; the ship shows in the battle and its pause only.
TEST(ContextFrameTest, EachContextDrawsItsScene)
{
    FrameWorld& w = FrameWorld::get();
    ASSERT_TRUE(w.ok) << w.error;
    w.reset();
    ParticleGroup* ships =
        Singleton<ParticleGroupManager>::instance()->getParticleGroup(HERO_GROUP);
    ASSERT_NE(ships->newParticle("Hero", 0.0f, 0.0f, -100.0f), nullptr);

    struct Case
    {
        ContextEnum context;
        bool starfield, battle;
    };
    const Case cases[] = {
        {ContextNone, true, false},       {ContextMenu, true, false},
        {ContextInGame, true, true},      {ContextPlanet, false, false},
        {ContextMessageBox, true, false}, {ContextPaused, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        w.game->context = c.context;

        w.video->showStarfield = true;
        w.hero->alive = false;
        w.video->drawScene();
        EXPECT_EQ(FrameWorld::lit(w.pixels()), c.starfield) << "the starfield";

        w.video->showStarfield = false;
        w.hero->alive = true;
        w.video->drawScene();
        EXPECT_EQ(FrameWorld::lit(w.pixels()), c.battle) << "the battle";
    }
    w.reset();
}

}  // namespace
