#include <GL/gl.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <string>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "enemies/Boss1Enemy.h"
#include "enemies/EnemyFactory.h"
#include "enemies/Skill.h"
#include "foundation/Constants.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "support/GLWindow.h"
#include "support/RandomScript.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

namespace {

// A small level of four simple enemies and the boss, flown on the game
// clock and drawn in the game's view with the shipped models and sprites.
// The particle types keep their sheet and models for the whole run, so
// this is the one test of its run that makes them; with
// DRAV_SNAPSHOT_DIR set the pictures are also written there to be looked at.
const char* const Level =
    "<Level>"
    "<Enemy spawnTime='0'><Model Name='BigFoot'/><SpawnPoint x='-45' y='45' z='0'/><Home x='-45' "
    "y='25' z='0'/>"
    "<EntryPath Name='t/in'/><IdlePath Name='t/idle'/></Enemy>"
    "<Enemy spawnTime='0'><Model Name='Pumpkin'/><SpawnPoint x='-20' y='45' z='0'/><Home x='-20' "
    "y='30' z='0'/>"
    "<EntryPath Name='t/in'/><IdlePath Name='t/idle'/></Enemy>"
    "<!-- passed over -->"
    "<Enemy spawnTime='0.5'><Model Name='DarkAngel'/><SpawnPoint x='20' y='45' z='0'/>"
    "<Home x='20' y='30' z='0'/><EntryPath Name='t/in'/><IdlePath Name='t/idle'/></Enemy>"
    "<Enemy spawnTime='0.5'><Model Name='SixLegBugYellow'/><SpawnPoint x='45' y='45' z='0'/>"
    "<Home x='45' y='25' z='0'/><EntryPath Name='t/in'/><IdlePath Name='t/idle'/></Enemy>"
    "<Enemy spawnTime='0' type='1'><Model Name='Boss1'/><SpawnPoint x='0' y='40' z='0'/>"
    "<Home x='0' y='0' z='0'/><EntryPath Name='t/in'/><IdlePath Name='t/idle'/></Enemy>"
    "</Level>";

class EnemyDrawTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(window.ok()) << window.error(); }
    void TearDown() override { ProcessState::reset(); }

    // Whether a pixel within two play units of (x, y) on the play plane is lit.
    bool litNear(float x, float y) const
    {
        const int cx = static_cast<int>(200 + x * 3), cy = static_cast<int>(150 + y * 3);
        for (int py = cy - 6; py <= cy + 6; py++) {
            for (int px = cx - 6; px <= cx + 6; px++) {
                GLWindow::Pixel p = window.pixel(px, py);
                if (p.r + p.g + p.b > 60) {
                    return true;
                }
            }
        }
        return false;
    }

    void keep(const char* name)
    {
        if (const char* dir = std::getenv("DRAV_SNAPSHOT_DIR")) {
            EXPECT_TRUE(window.save(std::string(dir) + "/" + name));
        }
    }

    TempDir dir{true};
    RandomScript random;
    GLWindow window{400, 300};
};

}  // namespace

TEST_F(EnemyDrawTest, LevelOfEnemiesAndBossShowsAndFights)
{
    // Ten units straight down, then a small loop about home.
    dir.write("t/in.path", "64\n1\n0 0 0\n0 -20 0\n0 -40 0\n0 -66.6667 0\n");
    dir.write("t/idle.path", "64\n1\n0 0 0\n30 -20 0\n30 20 0\n0 0 0\n");
    Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");
    ParticleGroupManager* m = Singleton<ParticleGroupManager>::instance();
    m->addGameGroups();
    RandomScript::fresh();
    Singleton<Skill>::instance()->updateSkill(Skill::NORMAL);
    Singleton<Hero>::instance()->x = 0;
    Singleton<Hero>::instance()->y = -45;

    TiXmlDocument doc;
    doc.Parse(Level);
    for (TiXmlNode* node = doc.FirstChildElement()->FirstChild(); node;
         node = node->NextSibling()) {
        EnemyFactory::createEnemy(node);
    }
    EXPECT_EQ(GameState::numObjects, 5);

    // Entering: the early four fly, the late two wait unseen.
    float t = 0.0f;
    for (; t < 0.3f; t += LOGIC_STEP) {
        GameState::startOfGameStep = t;
        m->update();
    }
    GameState::frameFraction = 0.5f;
    window.battleScene();
    m->draw();
    keep("enemies-entering.png");
    EXPECT_TRUE(litNear(-45, 43));
    EXPECT_FALSE(litNear(20, 45));  // not spawned yet

    // At home, idling; the boss launches swarms and the others fire.
    for (; t < 6.0f; t += LOGIC_STEP) {
        GameState::startOfGameStep = t;
        m->update();
    }
    window.battleScene();
    m->draw();
    keep("enemies-fighting.png");
    ParticleGroup* swarm = m->getParticleGroup(ENEMIES_BULLETS_GROUP);
    EXPECT_GT(swarm->aliveCount, 0);
    EXPECT_EQ(GameState::numObjects, 5);
    for (ParticleInfo* p = m->getParticleGroup(ENEMIES_GROUP)->usedHead.next; p; p = p->next) {
        EXPECT_TRUE(litNear(p->position.x, p->position.y)) << p->position.x << " " << p->position.y;
    }
    m->reset();
    EXPECT_EQ(GameState::numObjects, 0);
    EXPECT_EQ(GameState::enemyBulletCount, 0);
}
