#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "action/Hero.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "action/Weapon.h"
#include "action/WeaponDepot.h"
#include "foundation/Constants.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "galaxy/Cargo.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "support/GLWindow.h"
#include "support/RandomState.h"
#include "support/SourceDir.h"

namespace {

// The ship with its shield bubble and the shots of every weapon, weak and
// armour-piercing, the grenade's burst and the pickups, drawn in the
// game's view with the shipped data. With DRAV_SNAPSHOT_DIR set the
// picture is also written there ("ship.png") to be looked at.
class ShipDrawTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(window.ok()) << window.error(); }

    // Window pixel of a point of the play plane (z -100): 3 pixels a unit.
    GLWindow::Pixel at(float x, float y) const
    {
        return window.pixel(static_cast<int>(200 + x * 3), static_cast<int>(150 + y * 3));
    }

    // How many pixels of the play-plane box [x0, x1] x [y0, y1] the test
    // accepts.
    template <class Test>
    int countIn(float x0, float y0, float x1, float y1, Test test) const
    {
        int n = 0;
        for (int py = static_cast<int>(150 + y0 * 3); py < static_cast<int>(150 + y1 * 3); py++) {
            for (int px = static_cast<int>(200 + x0 * 3); px < static_cast<int>(200 + x1 * 3);
                 px++) {
                n += test(window.pixel(px, py));
            }
        }
        return n;
    }

    RandomState random;
    GLWindow window{400, 300};
};

TEST_F(ShipDrawTest, TheShipItsShieldAndEveryWeaponsShots)
{
    Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");
    ParticleGroupManager* m = Singleton<ParticleGroupManager>::instance();
    m->addGameGroups();
    Game* game = Singleton<Game>::instance();
    game->cargo.create(nullptr);

    Hero* hero = Singleton<Hero>::instance();
    ASSERT_TRUE(hero->init());
    hero->reset(false);
    m->getParticleGroup(HERO_GROUP)->newParticle("Hero", 0.0f, 0.0f, -100.0f);
    hero->assignWeapons();
    hero->shield = 200;  // an opaque bubble

    WeaponDepot* depot = Singleton<WeaponDepot>::instance();
    struct Shot
    {
        const char* weapon;
        float multiplier, x, y;
    };
    const Shot shots[] = {
        {WeaponWINGPHASER, 1, -50, -40}, {WeaponWINGPHASER, 2, -30, -40},
        {WeaponICESPRAY, 1, -20, -42},   {WeaponICESPRAY, 2, 20, -42},
        {WeaponFLANKBURST, 1, 0, -5},    {WeaponSTINGER, 1, 45, -45},
    };
    for (const Shot& s : shots) {
        Weapon* w = depot->getWeapon(s.weapon);
        w->setDamageMultiplier(s.multiplier);
        w->launch(s.x, s.y, -100.0f);
        w->setDamageMultiplier(1.0f);
    }
    m->getParticleGroup(BONUS_GROUP)->newParticle("WeaponUpgrade", 45.0f, 11.0f, -100.0f);
    const char* pickups[] = {"EnergyBlob", "ShieldBoost", "ArmorPierce", "Bonus1", "SuperBonus"};
    for (int i = 0; i < 5; i++) {
        m->getParticleGroup(BONUS_GROUP)
            ->newParticle(pickups[i], -50.0f + i * 20.0f, 44.0f, -100.0f);
    }
    for (int i = 0; i < 6; i++) {
        m->update();
    }
    GameState::frameFraction = 1.0f;
    window.battleScene();
    glPushMatrix();
    hero->draw();
    glPopMatrix();
    m->draw();
    if (const char* dir = std::getenv("DRAV_SNAPSHOT_DIR")) {
        EXPECT_TRUE(window.save(std::string(dir) + "/ship.png"));
    }

    auto cyan = [](const GLWindow::Pixel& p) { return p.r < 90 && p.g > 150 && p.b > 150; };
    auto red = [](const GLWindow::Pixel& p) { return p.r > 150 && p.g < 100 && p.b < 100; };
    auto lit = [](const GLWindow::Pixel& p) { return p.r + p.g + p.b > 60; };
    // The weak phaser's pair is cyan, the armour-piercing one red, both
    // 6 steps of 4 units above where they were fired.
    EXPECT_GT(countIn(-56, -20, -44, -10, cyan), 4);
    EXPECT_EQ(countIn(-56, -20, -44, -10, red), 0);
    EXPECT_GT(countIn(-36, -20, -24, -10, red), 4);
    // The ship's bubble reaches beyond its wings.
    EXPECT_TRUE(lit(at(0, -45)));
    EXPECT_GT(countIn(-8, -50, 8, -38, lit), 200);
    // Nothing where no shot goes.
    EXPECT_EQ(countIn(-66, 20, -40, 30, lit), 0);
    m->reset();
}

}  // namespace
