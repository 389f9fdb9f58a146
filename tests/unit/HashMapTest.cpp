#include "foundation/HashMap.h"

#include <gtest/gtest.h>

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
        {"a", 112},        // 13 + 5 * 97 = 498
        {"\x80", 60},      // 13 - 640 wraps around in 32 bits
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
