#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "action/ParticleInfo.h"
#include "enemies/LEnemy.h"
#include "enemies/LPath.h"
#include "enemies/SimpleEnemy.h"
#include "shell/GameState.h"
#include "support/GLWindow.h"

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

// The rotation alignWith multiplies in: the model's nose (local -y) along
// the direction, its local x to the side in the play plane; without a
// direction in the plane it keeps the last rotation.
TEST(EnemyAlign, NoseTurnsAlongTheFlight)
{
    GLWindow window;
    ASSERT_TRUE(window.ok()) << window.error();
    LPath path(new BezierCurve<Point3D>(4));
    path.curve->AddSegment(Point3D{0, 0, 0});
    path.curve->AddSegment(Point3D{0, -3, 0});
    path._init();
    LEnemy* definition = new LEnemy();
    definition->entryPath = definition->idlePath = &path;
    const int objects = GameState::numObjects;
    SimpleEnemy* enemy = new SimpleEnemy(definition);

    const struct
    {
        Point3D d;
        float s[3], f[3];  // first and second column
    } cases[] = {
        {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}},
        {{2, 0, 0}, {0, 1, 0}, {-1, 0, 0}},
        {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}},  // kept
        {{0, 0, 5}, {0, 1, 0}, {-1, 0, 0}},  // along the view: kept
        {{NaN, 1, 0}, {0, 1, 0}, {-1, 0, 0}},
        {{-3, 3, 0}, {-0.7071068f, -0.7071068f, 0}, {0.7071068f, -0.7071068f, 0}},
    };
    for (const auto& c : cases) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        Point3D d = c.d;
        enemy->alignWith(d);
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(m[i], c.s[i], 1e-5) << c.d.x << " " << c.d.y << " " << c.d.z;
            EXPECT_NEAR(m[4 + i], c.f[i], 1e-5) << c.d.x << " " << c.d.y << " " << c.d.z;
        }
        EXPECT_NEAR(m[10], 1.0f, 1e-5);  // local z stays towards the viewer
        EXPECT_EQ(m[15], 1.0f);
    }
    if (ParticleInfo* p = enemy->particle) {
        p->tod = 0.0f;  // the enemy goes with its particle
        EXPECT_FALSE(enemy->update(p));
    } else {
        delete enemy;  // no particle groups in this process
    }
    GameState::numObjects = objects;
}
