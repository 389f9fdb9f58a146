/*
 * Tests that ResourceCache keeps only successful loads, calls load again for a failed name on each
 * request, logs every load and deletes its items when it is destroyed, and that Singleton creates
 * on the first instance() call while destroy() leaves it empty.
 */
#include "foundation/ResourceCache.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/Singleton.h"
#include "support/LogCapture.h"

namespace {

// Item raises and lowers this count, so the test can see how many loaded items still exist.
int alive = 0;  // Items currently in existence

struct Item
{
    Item() { alive++; }
    ~Item() { alive--; }
};

// Loads every name except those starting with "bad".
class ItemCache : public ResourceCache<Item>
{
public:
    Item* load(const std::string& name) override
    {
        loads++;
        // For "b.model" the first three characters are "b.m", not "bad", so that name loads.
        return name.compare(0, 3, "bad") == 0 ? nullptr : new Item();
    }
    int loads = 0;
};

}  // namespace

TEST(ResourceCache, CachesSuccessesOnlyAndOwnsThem)
{
    alive = 0;
    {
        ItemCache cache;
        LogCapture log;
        Item* first = cache.getResource("ship.model");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(cache.getResource("ship.model"), first);
        EXPECT_EQ(cache.loads, 1);

        EXPECT_EQ(cache.getResource("bad.model"), nullptr);
        EXPECT_EQ(cache.getResource("bad.model"), nullptr);
        // The two failed lookups each call load again, giving 1 + 2 = 3, because a null result is
        // never cached.
        EXPECT_EQ(cache.loads, 3);
        EXPECT_EQ(cache.cache.size(), 1u);
        EXPECT_EQ(log.text(),
                  "INFO: ship.model not cached -> loading...\n"
                  "INFO: bad.model not cached -> loading...\n"
                  "INFO: bad.model not cached -> loading...\n");
        cache.getResource("b.model");
        // The two live items are ship.model and b.model.
        EXPECT_EQ(alive, 2);
    }
    // Destroying the cache must delete both items it holds.
    EXPECT_EQ(alive, 0);
}

TEST(Singleton, CreatesOnFirstUseDestroyNeverCreates)
{
    struct Probe
    {
        int value = 7;
    };
    // Clears any instance an earlier test may have left.
    Singleton<Probe>::destroy();
    EXPECT_EQ(Singleton<Probe>::existing(), nullptr);
    Probe* p = Singleton<Probe>::instance();
    EXPECT_EQ(Singleton<Probe>::instance(), p);
    EXPECT_EQ(p->value, 7);
    Singleton<Probe>::destroy();
    EXPECT_EQ(Singleton<Probe>::existing(), nullptr);
}
