/*
 * Gives enemy tests a temporary directory with flight path files, reset particle groups, skill
 * NORMAL, a cleared score and zero random draws. make() builds an enemy from an XML element
 * through the factory and finds it as the new head of the Enemies group's used list; stepEnemies()
 * advances only that group at a chosen clock time. The process is reset on destruction.
 */
#include "support/EnemyWorld.h"

#include <tinyxml.h>

#include "action/ParticleGroup.h"
#include "action/ParticleInfo.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyFactory.h"
#include "enemies/ScoreKeeper.h"
#include "enemies/Skill.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "support/ParticleWorld.h"

EnemyWorld::EnemyWorld()
{
    ParticleWorld::reset();
    dir.write("t/entry.path",
              "64\n2\n0 0 0\n0 -20 0\n0 -40 0\n0 -60 0\n0 -80 0\n0 -100 0\n0 -120 0\n");
    dir.write("t/idle.path", "64\n1\n0 0 0\n20 0 0\n20 20 0\n0 0 0\n");
    dir.write("t/down.path", "64\n1\n0 0 0\n0 -100 0\n0 -400 0\n0 -500 0\n");
    dir.write("t/up.path", "64\n1\n0 0 0\n0 100 0\n0 400 0\n0 500 0\n");
    dir.write("t/still.path", "64\n1\n5 5 0\n5 5 0\n5 5 0\n5 5 0\n");
    Singleton<Skill>::instance()->updateSkill(Skill::NORMAL);
    Singleton<ScoreKeeper>::instance()->resetCurrentScore();
    RandomScript::zeros();
}

Game& EnemyWorld::game()
{
    // The game singleton is made on the first call here, not by the constructor.
    return *Singleton<Game>::instance();
}

EnemyWorld::~EnemyWorld()
{
    ProcessState::reset();
}

std::string EnemyWorld::standardChildren(const std::string& more, const std::string& model)
{
    return "<Model Name='" + model +
           "'/><SpawnPoint x='10' y='40' z='0'/><Home x='20' y='30' z='0'/>"
           "<EntryPath Name='t/entry'/><IdlePath Name='t/idle'/>" +
           more;
}

BaseEnemy* EnemyWorld::make(const std::string& attributes, const std::string& children)
{
    TiXmlDocument doc;
    doc.Parse(("<Enemy " + attributes + ">" + children + "</Enemy>").c_str());
    EXPECT_FALSE(doc.Error());
    ParticleGroup* enemies = group(ENEMIES_GROUP);
    // The factory's new particle appears right after usedHead, so the head before and after is
    // compared.
    ParticleInfo* before = enemies->usedHead.next;
    EnemyFactory::createEnemy(doc.FirstChild());
    ParticleInfo* made = enemies->usedHead.next;
    // An unchanged head means nothing was made; a newest particle that is not a BaseEnemy also
    // gives null.
    return made && made != before ? dynamic_cast<BaseEnemy*>(made->particle) : nullptr;
}

void EnemyWorld::stepEnemies(float t)
{
    // The clock is set first so the update sees time t.
    GameState::startOfGameStep = t;
    group(ENEMIES_GROUP)->updateParticles();
}

ParticleGroup* EnemyWorld::group(const char* name)
{
    return ParticleWorld::group(name);
}

int EnemyWorld::alive(const char* name)
{
    return group(name)->aliveCount;
}
