#include "foundation/HashMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(StringHash, SignedMiddleByte)
{
    struct Case
    {
        std::string key;
        uint32_t bucket;
    };
    const Case cases[] = {
        {"", 0},
        {"a", 112},    // 13 + 5 * 97 = 498
        {"\x80", 60},  // 13 - 640 wraps around in 32 bits
        {"ab", (2 * 13 + 5 * 98) % 193},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHash()(c.key) % 193, c.bucket) << c.key;
    }
}

TEST(HashMap, IteratesBucketsAscendingNewestFirstInChain)
{
    HashMap<std::string, int> map;
    // "b" and "a" fall in different buckets; "ba" and "ab" share length and
    // middle byte only when the byte at index 1 matches.
    map["xa"] = 1;  // bucket of (26 + 5*97)
    map["ya"] = 2;  // same bucket, linked in at the head
    map["a"] = 3;
    std::vector<std::string> order;
    for (auto& kv : map) {
        order.push_back(kv.first);
    }
    ASSERT_EQ(order.size(), 3u);
    // "a" is bucket 112; "xa"/"ya" are (26 + 485) % 193 = 125.
    EXPECT_EQ(order[0], "a");
    EXPECT_EQ(order[1], "ya");
    EXPECT_EQ(order[2], "xa");
}

TEST(HashMap, GrowsOnlyWhenCountPlusOneExceedsBuckets)
{
    HashMap<std::string, int> map;
    EXPECT_EQ(map.bucket_count(), 193u);
    for (int i = 0; i < 193; i++) {
        map[std::to_string(i)] = i;
    }
    EXPECT_EQ(map.size(), 193u);
    EXPECT_EQ(map.bucket_count(), 193u);
    map["0"] = 5;  // present already, still grows
    EXPECT_EQ(map.bucket_count(), 389u);
    EXPECT_EQ(map.size(), 193u);
    for (int i = 0; i < 193; i++) {
        ASSERT_EQ(map.count(std::to_string(i)), 1u);
    }
}

TEST(HashMap, FindHashNeverInserts)
{
    HashMap<std::string, int*> map;
    int x = 7;
    map["x"] = &x;
    EXPECT_EQ(findHash(std::string("x"), map), &x);
    EXPECT_EQ(findHash(std::string("y"), map), nullptr);
    EXPECT_EQ(map.size(), 1u);
}

namespace {

// Keys of one length with one middle byte: one bucket of the program's hash.
std::string sameBucket(int i)
{
    return "k" + std::string(1, 'a' + i % 26) + "m" + std::to_string(100000 + i);
}

std::vector<std::string> keysOf(const HashMap<std::string, int>& map)
{
    std::vector<std::string> keys;
    for (auto& kv : map) {
        keys.push_back(kv.first);
    }
    return keys;
}

}  // namespace

// Erasing a key of a shared chain, at its head, inside it or at its end,
// keeps the order of the others; a copy has the order and finds its keys
// as the original does, and erasing there leaves the original alone.
TEST(HashMap, EraseAndCopyKeepTheChainOrder)
{
    HashMap<std::string, int> map;
    for (int i = 0; i < 5; i++) {
        map[sameBucket(i)] = i;  // 0 at the chain's end, 4 at its head
    }
    map["a"] = 9;
    auto expect = [&map](std::vector<int> chain) {
        std::vector<std::string> keys{"a"};
        for (int i : chain) {
            keys.push_back(sameBucket(i));
        }
        EXPECT_EQ(keysOf(map), keys);
        for (int i : chain) {
            ASSERT_EQ(map.count(sameBucket(i)), 1u) << i;
            EXPECT_EQ(map.find(sameBucket(i))->second, i);
        }
        EXPECT_EQ(map.size(), keys.size());
    };
    expect({4, 3, 2, 1, 0});
    EXPECT_EQ(map.erase(sameBucket(2)), 1u);
    expect({4, 3, 1, 0});
    EXPECT_EQ(map.erase(sameBucket(4)), 1u);
    expect({3, 1, 0});
    map.erase(map.find(sameBucket(0)));
    expect({3, 1});
    EXPECT_EQ(map.erase(sameBucket(0)), 0u);
    EXPECT_EQ(map.count(sameBucket(0)), 0u);
    map[sameBucket(7)] = 7;
    expect({7, 3, 1});

    HashMap<std::string, int> copy(map);
    EXPECT_EQ(keysOf(copy), keysOf(map));
    copy.erase(sameBucket(3));
    EXPECT_EQ(copy.count(sameBucket(3)), 0u);
    EXPECT_EQ(copy.find(sameBucket(7))->second, 7);
    expect({7, 3, 1});
    copy = map;
    EXPECT_EQ(keysOf(copy), keysOf(map));
    copy.clear();
    EXPECT_EQ(copy.count(sameBucket(7)), 0u);
    EXPECT_TRUE(keysOf(copy).empty());
}

// Each erase leaves the neighbours linked to each other both ways, so
// that a later erase of one of them unlinks it from the chain and not from
// a node already gone: the walk after every step holds exactly the keys
// left, in their order.
TEST(HashMap, ErasingNeighboursOneAfterTheOtherKeepsTheChainWhole)
{
    struct Case
    {
        const char* what;
        std::vector<int> erased;  // 4 at the chain's head, 0 at its end
    };
    const Case cases[] = {
        {"the head, then the new head", {4, 3}},
        {"one inside, then the one after it", {2, 1}},
        {"the end, then the new end", {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HashMap<std::string, int> map;
        map["a"] = 9;
        std::vector<int> chain;
        for (int i = 0; i < 5; i++) {
            map[sameBucket(i)] = i;
            chain.insert(chain.begin(), i);
        }
        for (int dead : c.erased) {
            ASSERT_EQ(map.erase(sameBucket(dead)), 1u) << dead;
            chain.erase(std::find(chain.begin(), chain.end(), dead));
            std::vector<std::string> keys{"a"};
            for (int i : chain) {
                keys.push_back(sameBucket(i));
            }
            ASSERT_EQ(keysOf(map), keys) << "after " << dead;
            EXPECT_EQ(map.size(), keys.size());
        }
        // A key linked in at the head afterwards joins the chain left.
        map[sameBucket(7)] = 7;
        chain.insert(chain.begin(), 7);
        std::vector<std::string> keys{"a"};
        for (int i : chain) {
            keys.push_back(sameBucket(i));
            EXPECT_EQ(map.find(sameBucket(i))->second, i);
        }
        EXPECT_EQ(keysOf(map), keys);
    }
}

namespace {
struct CountingEq
{
    static long long calls;
    bool operator()(const std::string& a, const std::string& b) const
    {
        calls++;
        return a == b;
    }
};
long long CountingEq::calls = 0;
}  // namespace

// Thousands of names in one bucket (a hostile pack directory) are stored
// and found without walking their chain: the key comparisons grow with
// the count of names, not with its square. The order is the buckets' own:
// each name linked in at the head, each growth relinking the chain from
// its head and so turning it round.
TEST(HashMap, KeysSharingABucketAreFoundWithoutWalkingTheChain)
{
    const int count = 4000;
    HashMap<std::string, int, HashOf<std::string>, CountingEq> map;
    CountingEq::calls = 0;
    for (int i = 0; i < count; i++) {
        map[sameBucket(i)] = i;
    }
    for (int i = 0; i < count; i++) {
        ASSERT_EQ(map.find(sameBucket(i))->second, i);
    }
    map[sameBucket(0)] = -1;
    EXPECT_LE(CountingEq::calls, 4LL * count);

    std::vector<int> expected;
    size_t buckets = 193;
    for (int i = 0; i < count; i++) {
        if (static_cast<size_t>(i) + 1 > buckets) {
            buckets = decltype(map)::nextPrime(static_cast<size_t>(i) + 1);
            std::reverse(expected.begin(), expected.end());
        }
        expected.insert(expected.begin(), i == 0 ? -1 : i);
    }
    std::vector<int> order;
    for (auto& kv : map) {
        order.push_back(kv.second);
    }
    EXPECT_EQ(order, expected);
}
