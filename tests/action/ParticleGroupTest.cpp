#include "action/ParticleGroup.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "action/Hero.h"
#include "action/ParticleGroupManager.h"
#include "action/ParticleInfo.h"
#include "action/ParticleType.h"
#include "foundation/Singleton.h"
#include "shell/ProcessState.h"
#include "support/LogCapture.h"
#include "support/ParticleWorld.h"

namespace {

// A type that leaves every field alone in init and does in update and hit
// what the test tells it; not registered.
struct Probe : ParticleType
{
    explicit Probe(const std::string& name = "Probe") : ParticleType(name, false) {}
    void init(ParticleInfo*) override { inits++; }
    bool update(ParticleInfo* p) override
    {
        updated.push_back(p);
        return onUpdate ? onUpdate(p) : true;
    }
    void draw(ParticleInfo* p) override { drawn.push_back(p); }
    void hit(ParticleInfo* p, int damage, int radiusIndex) override
    {
        hits.push_back({p, damage, radiusIndex});
        if (killOnHit) {
            p->tod = 0.0f;
        }
    }

    struct Hit
    {
        ParticleInfo* p;
        int damage;
        int index;
    };
    int inits = 0;
    std::vector<ParticleInfo*> updated;
    std::vector<ParticleInfo*> drawn;
    std::vector<Hit> hits;
    std::function<bool(ParticleInfo*)> onUpdate;
    bool killOnHit = false;
};

// Collides as the circles it is given (radius 0: the particle's own).
struct Parts : Probe
{
    struct Circle
    {
        float radius, dx, dy;
    };
    std::vector<Circle> circles;
    int getRadiiCount() override { return static_cast<int>(circles.size()); }
    float getRadius(int i) override { return circles[i].radius; }
    vec3 getOffset(int i) override { return vec3(circles[i].dx, circles[i].dy, 0); }
};

int slotOf(const ParticleGroup& g, const ParticleInfo* p)
{
    return static_cast<int>(p - g.pool);
}

std::vector<int> liveSlots(const ParticleGroup& g)
{
    std::vector<int> out;
    for (ParticleInfo* p = g.usedHead.next; p; p = p->next) {
        out.push_back(slotOf(g, p));
    }
    return out;
}

ParticleInfo* spawnAt(ParticleGroup& g, ParticleType* t, float x, float y, float radius)
{
    ParticleInfo* p = g.newParticle(t, x, y, -100.0f);
    p->radius = radius;
    p->tod = -1.0f;
    return p;
}

class ParticleGroupTest : public ::testing::Test
{
protected:
    // The first init of the process also makes the built-in types.
    void SetUp() override { ParticleWorld::reset(); }
};

TEST_F(ParticleGroupTest, CapacityIsCutTo2048AndAFullGroupGivesNull)
{
    Probe probe;
    ParticleGroup g("Big", 5000);
    g.init();
    EXPECT_EQ(g.numParticles, 2048);
    for (int i = 0; i < 2048; i++) {
        ASSERT_NE(g.newParticle(&probe, 0, 0, 0), nullptr);
    }
    LogCapture log;
    EXPECT_EQ(g.newParticle(&probe, 0, 0, 0), nullptr);
    EXPECT_EQ(g.aliveCount, 2048);
    EXPECT_EQ(probe.inits, 2048);
    EXPECT_TRUE(log.contains("*ERROR*: Big is out of particles!\n"));

    ParticleGroup empty("None", 0);
    empty.init();
    EXPECT_EQ(empty.newParticle(&probe, 0, 0, 0), nullptr);
}

TEST_F(ParticleGroupTest, RemovedSlotsAreReusedLastFirstAndResetRelinksInArrayOrder)
{
    Probe probe;
    ParticleGroup g("Pool", 6);
    g.init();
    for (int i = 0; i < 4; i++) {
        g.newParticle(&probe, static_cast<float>(i), 0, 0);
    }
    EXPECT_EQ(liveSlots(g), (std::vector<int>{3, 2, 1, 0}));  // newest first

    // The walk goes from the head: slot 2 is removed before slot 1.
    probe.onUpdate = [&](ParticleInfo* p) { return slotOf(g, p) != 1 && slotOf(g, p) != 2; };
    g.updateParticles();
    EXPECT_EQ(liveSlots(g), (std::vector<int>{3, 0}));
    EXPECT_EQ(g.aliveCount, 2);
    probe.onUpdate = nullptr;
    EXPECT_EQ(slotOf(g, g.newParticle(&probe, 0, 0, 0)), 1);
    EXPECT_EQ(slotOf(g, g.newParticle(&probe, 0, 0, 0)), 2);
    EXPECT_EQ(slotOf(g, g.newParticle(&probe, 0, 0, 0)), 4);

    // Reset: one last update of each live particle with tod 0, newest first.
    probe.updated.clear();
    std::vector<float> tods;
    probe.onUpdate = [&](ParticleInfo* p) {
        tods.push_back(p->tod);
        return true;
    };
    g.reset();
    EXPECT_EQ(probe.updated.size(), 5u);
    EXPECT_EQ(slotOf(g, probe.updated.front()), 4);
    EXPECT_EQ(tods, std::vector<float>(5, 0.0f));
    EXPECT_EQ(g.aliveCount, 0);
    EXPECT_TRUE(liveSlots(g).empty());
    probe.onUpdate = nullptr;  // tods goes before the group's last updates
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(slotOf(g, g.newParticle(&probe, 0, 0, 0)), i);
    }
}

TEST_F(ParticleGroupTest, SpawnFormsWriteOnlyTheirFieldsAndAReusedSlotKeepsTheRest)
{
    Probe probe;
    ParticleGroup g("Reuse", 1);
    g.init();
    ParticleInfo* p = g.newParticle(&probe, 1, 2, 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->damage, 30);  // the constructor's values in a fresh slot
    EXPECT_EQ(p->tod, 0.0f);
    EXPECT_EQ(p->particle, &probe);

    // Leave a previous particle's state in the slot.
    ParticleInfo other;
    p->velocity = vec3(4, 5, 6);
    p->color = vec3(0.1f, 0.2f, 0.3f);
    p->extra = vec3(7, 8, 9);
    p->prevPosition = vec3(-1, -1, -1);
    p->controlPoints[2].x = 11;
    p->tod = 0.0f;
    p->radius = 2.5f;
    p->damage = 99;
    p->text = "old";
    p->related = &other;
    probe.onUpdate = [](ParticleInfo*) { return false; };
    g.updateParticles();

    ParticleInfo* q = g.newParticle(&probe, 10, 20, 30);
    ASSERT_EQ(q, p);
    EXPECT_EQ(q->position.x, 10);
    EXPECT_EQ(q->position.z, 30);
    EXPECT_EQ(q->velocity.y, 5);
    EXPECT_EQ(q->color.z, 0.3f);
    EXPECT_EQ(q->extra.x, 7);
    EXPECT_EQ(q->text, "old");
    EXPECT_EQ(q->damage, 99);
    EXPECT_EQ(q->related, &other);
    EXPECT_EQ(q->tod, 0.0f);
    g.updateParticles();

    ParticleInfo tmpl;
    tmpl.position = vec3(1, 1, 1);
    tmpl.velocity = vec3(2, 2, 2);
    tmpl.extra = vec3(3, 3, 3);
    tmpl.color = vec3(0.5f, 0.5f, 0.5f);
    tmpl.text = "new";
    tmpl.damage = 7;
    tmpl.related = nullptr;
    tmpl.tod = -1.0f;
    tmpl.radius = 9.0f;
    tmpl.prevPosition = vec3(8, 8, 8);
    tmpl.controlPoints[2].x = 8;
    q = g.newParticle(&probe, tmpl);
    ASSERT_EQ(q, p);
    EXPECT_EQ(q->position.y, 1);
    EXPECT_EQ(q->velocity.z, 2);
    EXPECT_EQ(q->extra.y, 3);
    EXPECT_EQ(q->color.x, 0.5f);
    EXPECT_EQ(q->text, "new");
    EXPECT_EQ(q->damage, 7);
    EXPECT_EQ(q->related, nullptr);
    // Not copied from a template.
    EXPECT_EQ(q->tod, 0.0f);
    EXPECT_EQ(q->radius, 2.5f);
    EXPECT_EQ(q->prevPosition.x, -1);
    EXPECT_EQ(q->controlPoints[2].x, 11);
}

TEST_F(ParticleGroupTest, ARemovedParticleKeepsWhatItsOwnUpdateSpawnedIntoTheGroup)
{
    Probe probe;
    ParticleGroup g("Self", 4);
    g.init();
    ParticleInfo* old = g.newParticle(&probe, 0, 0, 0);  // at the head
    ParticleInfo* child = nullptr;
    probe.onUpdate = [&](ParticleInfo* p) {
        if (p != old) {
            return true;
        }
        child = g.newParticle(&probe, 1, 1, 1);
        return false;
    };
    g.updateParticles();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(liveSlots(g), (std::vector<int>{slotOf(g, child)}));
    EXPECT_EQ(g.aliveCount, 1);
    // Spawned behind the walk position: no update in this step.
    EXPECT_EQ(probe.updated, (std::vector<ParticleInfo*>{old}));
}

TEST_F(ParticleGroupTest, StepUpdatesLaterGroupsSpawnsInTheSameStepAndEarlierOnesNext)
{
    ParticleGroupManager* m = ParticleWorld::manager();
    ParticleGroup* effects1 = ParticleWorld::group(EFFECTS_GROUP1);
    Probe spawner, later, earlier;
    spawner.onUpdate = [&](ParticleInfo*) {
        ParticleWorld::group(EFFECTS_GROUP3)->newParticle(&later, 0, 0, 0);
        ParticleWorld::group(ENEMIES_GROUP)->newParticle(&earlier, 0, 0, 0);
        return false;
    };
    effects1->newParticle(&spawner, 0, 0, 0);
    m->update();
    EXPECT_EQ(later.updated.size(), 1u);
    EXPECT_EQ(earlier.updated.size(), 0u);
    m->update();
    EXPECT_EQ(later.updated.size(), 2u);
    EXPECT_EQ(earlier.updated.size(), 1u);
    EXPECT_EQ(m->getAliveCount(), 2);
    m->reset();
    EXPECT_EQ(m->getAliveCount(), 0);

    // Drawing walks the groups in order, each newest first.
    ParticleInfo* a = effects1->newParticle(&spawner, 0, 0, 0);
    ParticleInfo* b = effects1->newParticle(&spawner, 0, 0, 0);
    m->draw();
    EXPECT_EQ(spawner.drawn, (std::vector<ParticleInfo*>{b, a}));

    // The probes die with this test: empty the shared groups first.
    spawner.onUpdate = nullptr;
    ParticleWorld::reset();
}

TEST_F(ParticleGroupTest, TheShipGroupHoldsOneShip)
{
    ParticleGroup* hero = ParticleWorld::group(HERO_GROUP);
    ParticleInfo* ship = hero->newParticle("Hero", 0, 0, -100);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->particle, Singleton<Hero>::existing());
    EXPECT_EQ(ship->position.y, -45.0f);
    LogCapture log;
    EXPECT_EQ(hero->newParticle("Hero", 0, 0, -100), nullptr);
    EXPECT_TRUE(log.contains("*ERROR*: Hero is out of particles!"));
}

// One pair of particles through the collision test: p in the outer group
// and q in the inner one, each of radius 1 unless the row says otherwise.
struct PairCase
{
    const char* what;
    float pRadius, qRadius;
    float dx, dy, dz;
    bool collide;
};

TEST_F(ParticleGroupTest, CollisionTestIsStrictAndIgnoresDepth)
{
    const PairCase cases[] = {
        {"touching at the sum of the radii", 1, 1, 2, 0, 0, false},
        {"just inside the sum", 1, 1, 1.999f, 0, 0, true},
        {"diagonal, inside", 1, 1, 1.4f, 1.4f, 0, true},
        {"diagonal, outside", 1, 1, 1.42f, 1.42f, 0, false},
        {"far apart in depth only", 1, 1, 0, 0, 500, true},
        {"zero radius: the other's radius alone, inside", 0, 1, 0.9f, 0, 0, true},
        {"zero radius: the other's radius alone, at it", 0, 1, 1, 0, 0, false},
        {"both zero radius on the same spot", 0, 0, 0, 0, 0, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.what);
        Probe pt("P"), qt("Q");
        ParticleGroup a("A", 4), b("B", 4);
        a.init();
        b.init();
        ParticleInfo* p = spawnAt(a, &pt, 5, 5, c.pRadius);
        ParticleInfo* q = spawnAt(b, &qt, 5 + c.dx, 5 + c.dy, c.qRadius);
        q->position.z += c.dz;
        p->damage = 11;
        q->damage = 22;
        a.detectCollisions(&b);
        ASSERT_EQ(pt.hits.size(), c.collide ? 1u : 0u);
        ASSERT_EQ(qt.hits.size(), c.collide ? 1u : 0u);
        if (c.collide) {
            EXPECT_EQ(pt.hits[0].damage, 22);
            EXPECT_EQ(qt.hits[0].damage, 11);
            EXPECT_EQ(pt.hits[0].index, 0);
        }
    }
}

TEST_F(ParticleGroupTest, ABulletThatDiesOnItsFirstTargetDealsNothingToTheNext)
{
    Probe bulletType("Bullet"), targetType("Target");
    bulletType.killOnHit = true;
    ParticleGroup bullets("Bullets", 4), targets("Targets", 4);
    bullets.init();
    targets.init();
    ParticleInfo* first = spawnAt(targets, &targetType, 0, 0, 1);
    ParticleInfo* second = spawnAt(targets, &targetType, 0.5f, 0, 1);  // the head: tested first
    ParticleInfo* bullet = spawnAt(bullets, &bulletType, 0, 0, 1);
    bullet->damage = 100;
    first->damage = 5;

    bullets.detectCollisions(&targets);
    ASSERT_EQ(targetType.hits.size(), 2u);
    EXPECT_EQ(targetType.hits[0].p, second);
    EXPECT_EQ(targetType.hits[0].damage, 100);
    EXPECT_EQ(targetType.hits[1].p, first);
    EXPECT_EQ(targetType.hits[1].damage, 0);
    // The dead bullet is still tested and still hit.
    ASSERT_EQ(bulletType.hits.size(), 2u);
    EXPECT_EQ(bulletType.hits[1].damage, 5);
    EXPECT_EQ(bullet->damage, 0);
    EXPECT_EQ(first->damage, 5);
}

TEST_F(ParticleGroupTest, HitOfTheFirstParticleComesBeforeTheSecondsAndSeesItsChange)
{
    // p's hit raises its own damage; q's hit must receive the new value.
    struct Raiser : Probe
    {
        std::vector<char>* order;
        char tag;
        void hit(ParticleInfo* p, int damage, int index) override
        {
            order->push_back(tag);
            p->damage += 1000;
            Probe::hit(p, damage, index);
        }
    };
    std::vector<char> order;
    Raiser pt, qt;
    pt.order = qt.order = &order;
    pt.tag = 'p';
    qt.tag = 'q';
    ParticleGroup a("A", 1), b("B", 1);
    a.init();
    b.init();
    spawnAt(a, &pt, 0, 0, 1)->damage = 1;
    spawnAt(b, &qt, 0, 0, 1)->damage = 2;
    a.detectCollisions(&b);
    EXPECT_EQ(order, (std::vector<char>{'p', 'q'}));
    EXPECT_EQ(pt.hits[0].damage, 2);
    EXPECT_EQ(qt.hits[0].damage, 1001);
}

TEST_F(ParticleGroupTest, MultiCircleTypesAreTestedPartByPart)
{
    Parts boss;
    boss.circles = {{0, 0, 0}, {1, 10, 0}, {2, -10, 0}};
    Probe shotType("Shot");
    ParticleGroup a("Boss", 1), b("Shots", 4);
    a.init();
    b.init();
    ParticleInfo* body = spawnAt(a, &boss, 0, 0, 0.5f);  // part 0: the own radius
    body->damage = 50;
    spawnAt(b, &shotType, 10.5f, 0, 0);   // radius 0: part-wise, only part 1
    spawnAt(b, &shotType, -10, 2.5f, 0);  // just outside part 2
    spawnAt(b, &shotType, 0.2f, 0, 0);    // only part 0
    a.detectCollisions(&b);
    std::vector<int> parts;
    for (const Probe::Hit& h : boss.hits) {
        parts.push_back(h.index);
    }
    EXPECT_EQ(parts, (std::vector<int>{0, 1}));
    ASSERT_EQ(shotType.hits.size(), 2u);
    EXPECT_EQ(shotType.hits[0].damage, 50);  // through the second hit form
    EXPECT_EQ(shotType.hits[0].index, 0);

    // The circle count is asked again at every turn: a hit that drops the
    // other circles ends the loop.
    struct Shrinking : Parts
    {
        int live = 3;
        int getRadiiCount() override { return live; }
        void hit(ParticleInfo* p, int damage, int index) override
        {
            Parts::hit(p, damage, index);
            live = 1;
        }
    } shrinking;
    shrinking.circles = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    ParticleGroup c("Shrink", 1);
    c.init();
    spawnAt(c, &shrinking, 0.2f, 0, 0);
    c.detectCollisions(&b);
    EXPECT_EQ(shrinking.hits.size(), 1u);
}

TEST_F(ParticleGroupTest, RegistryReplacesByNameAndFallsBackOnAMiss)
{
    LogCapture log;
    ParticleGroup::addParticleType(nullptr);
    EXPECT_EQ(log.text(), "");

    Probe* early = new Probe("Twin");
    Probe* late = new Probe("Twin");
    ParticleGroup::addParticleType(early);
    ParticleGroup::addParticleType(late);
    EXPECT_EQ(occurrences(log.text(), "INFO: New Particle type: [Twin]\n"), 2);
    EXPECT_EQ(ParticleGroup::getParticleType("Twin"), late);

    ParticleType* fallback = ParticleGroup::getParticleType("Nobody");
    EXPECT_NE(fallback, nullptr);
    EXPECT_TRUE(log.contains("*ERROR*: ParticleGroup never heard of a Nobody before!\n"));
    // Spawning by an unknown name uses the fallback.
    ParticleInfo* p = ParticleWorld::group(EFFECTS_GROUP1)->newParticle("Nobody", 0, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->particle, fallback);

    // Stays registered: the manager's shut-down deletes it.
    ParticleGroup::_particleTypeMap.erase("Twin");
    delete early;
    delete late;
}

TEST_F(ParticleGroupTest, InterpolationMovesOnlyPositionAndExtra)
{
    Probe t;
    ParticleInfo p;
    p.prevPosition = vec3(0, 10, -100);
    p.position = vec3(2, 20, -50);
    p.prevExtra = vec3(1, 1, 1);
    p.extra = vec3(3, 1, 0);
    struct Row
    {
        float f, x, y, z, ex, ez;
    };
    for (const Row& r :
         {Row{0, 0, 10, -100, 1, 1}, Row{1, 2, 20, -50, 3, 0}, Row{0.5f, 1, 15, -75, 2, 0.5f}}) {
        ParticleInfo out;
        out.velocity = vec3(9, 9, 9);
        out.color = vec3(0.7f, 0.7f, 0.7f);
        t.interpolateImpl(&p, out, r.f);
        EXPECT_FLOAT_EQ(out.position.x, r.x);
        EXPECT_FLOAT_EQ(out.position.y, r.y);
        EXPECT_FLOAT_EQ(out.position.z, r.z);
        EXPECT_FLOAT_EQ(out.extra.x, r.ex);
        EXPECT_FLOAT_EQ(out.extra.z, r.ez);
        EXPECT_EQ(out.velocity.x, 9);
        EXPECT_EQ(out.color.y, 0.7f);
    }
    t.updatePrevs(&p);
    ParticleInfo out;
    t.interpolateImpl(&p, out, 0.3f);
    EXPECT_EQ(out.position.y, 20);
}

// Groups and links by name, in a child process: the world's manager
// itself must not change for the other tests.
TEST_F(ParticleGroupTest, ManagerFindsGroupsByNameAndLinksOnlyExistingOnes)
{
    EXPECT_EXIT(
        {
            ParticleGroupManager* m = ParticleWorld::manager();
            LogCapture log;
            bool ok = m->getParticleGroup("Nowhere") == nullptr &&
                      log.contains("*ERROR*: Unable to find particle group Nowhere\n");
            size_t links = m->links.size();
            m->addLink(HERO_GROUP, "Nowhere");
            ok = ok && m->links.size() == links &&
                 !log.contains("Collision detection between [Hero] and [Nowhere]");
            ParticleGroup* first = m->getParticleGroup(BONUS_GROUP);
            m->addGroup(BONUS_GROUP, 3);
            ParticleGroup* second = m->getParticleGroup(BONUS_GROUP);
            ok = ok && second != first && second->numParticles == 3 && m->groups.size() == 11 &&
                 m->groups.back() == second &&
                 log.contains("INFO: Adding Particle Group [Bonus]\n");
            m->addLink(HERO_GROUP, BONUS_GROUP);
            ok = ok && m->links.size() == links + 1 && m->links.back()->second == second &&
                 log.contains("INFO: Collision detection between [Hero] and [Bonus] enabled.\n");
            // Both groups of the name count.
            first->newParticle("SmokePuff", 0, 0, 0);
            second->newParticle("SmokePuff", 0, 0, 0);
            ok = ok && m->getAliveCount() == 2;
            // Only an empty registry leaves a spawn by name without a type.
            ParticleGroup::_particleTypeMap.clear();
            ok = ok && first->newParticle("Ghost", 0, 0, 0) == nullptr && first->aliveCount == 1 &&
                 log.contains("*ERROR*: ParticleGroup never heard of a Ghost before!\n") &&
                 log.contains("*ERROR*: Unknown particleType [Ghost]\n");
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The manager's shut-down, in a child process of its own: every group's
// survivors are logged in creation order and get their last update, then
// every registered type but the ship's is deleted.
TEST_F(ParticleGroupTest, ShutDownLogsSurvivorsInOrderAndKeepsOnlyTheShipsType)
{
    EXPECT_EXIT(
        {
            static int finalUpdates = 0;
            static bool deleted = false;
            struct Doomed : Probe
            {
                Doomed() : Probe("Doomed") { ParticleGroup::addParticleType(this); }
                ~Doomed() override { deleted = true; }
            };
            Doomed* doomed = new Doomed;
            doomed->onUpdate = [](ParticleInfo* p) {
                finalUpdates += p->tod == 0.0f;
                return true;
            };
            ParticleWorld::group(EFFECTS_GROUP2)->newParticle(doomed, 0, 0, 0);
            ParticleWorld::group(EFFECTS_GROUP2)->newParticle(doomed, 0, 0, 0);
            ParticleWorld::group(BONUS_GROUP)->newParticle(doomed, 0, 0, 0);
            LogCapture log;
            Singleton<ParticleGroupManager>::destroy();
            std::string text = log.text();
            size_t at = 0;
            bool inOrder = true;
            for (const char* line :
                 {"Hero has 0 particles", "Enemies has 0", "EnemyBullets has 0", "Effects1 has 0",
                  "Effects2 has 2 particles still alive.\n", "Effects3 has 0", "HeroBullets has 0",
                  "Bonus has 1 particles still alive.\n", "ShootableEnemyBullets has 0",
                  "ShootableBonus has 0"}) {
                size_t next = text.find(line, at);
                inOrder = inOrder && next != std::string::npos;
                at = next;
            }
            Hero* ship = Singleton<Hero>::existing();
            bool ok = inOrder && finalUpdates == 3 && deleted && ship && ship->name == "Hero" &&
                      ParticleGroup::_particleTypeMap.empty();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A second manager in one run, beside the first or after it, stops the
// program at once instead of running without particle types and with
// spawners pointing into the first one's freed groups.
TEST_F(ParticleGroupTest, ASecondManagerFailsAtOnce)
{
    for (bool firstGone : {false, true}) {
        EXPECT_DEATH(
            {
                ParticleWorld::manager();
                if (firstGone) {
                    Singleton<ParticleGroupManager>::destroy();
                }
                ParticleGroupManager second;
            },
            "A second ParticleGroupManager in one run")
            << firstGone;
    }
}

// After the process is reset, a new run's manager has every type again, and
// the spawners' groups are the new manager's: the ship's shield sparks land
// in the new "Effects3", not in the freed one of the run before.
TEST_F(ParticleGroupTest, ANewRunMakesANewManagerWithItsTypesAndGroups)
{
    ParticleInfo at;
    Singleton<Hero>::instance()->spawnSparks(1, 5.0f, at);  // the group looked up in this run
    EXPECT_EQ(ParticleWorld::group(EFFECTS_GROUP3)->aliveCount, 1);
    ProcessState::reset();

    LogCapture log;
    ParticleGroup* sparks = ParticleWorld::group(EFFECTS_GROUP3);
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(log.contains("New Particle type: [BallOfFire]")) << log.text();
    EXPECT_EQ(ParticleGroup::getParticleType("BallOfFire")->name, "BallOfFire");
    EXPECT_EQ(ParticleGroup::getParticleType("Hero"), Singleton<Hero>::existing());
    Singleton<Hero>::instance()->spawnSparks(3, 5.0f, at);
    EXPECT_EQ(sparks->aliveCount, 3);
    EXPECT_FALSE(log.contains("ERROR")) << log.text();
}

}  // namespace
