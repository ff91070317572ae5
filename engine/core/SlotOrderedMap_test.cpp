/*
 * Checks the slot-ordered map and set through their public calls. A table of short step scripts
 * covers the enumeration order; other tests cover lookup results, the index under heavy removal,
 * removal during a walk, and slot reuse without allocation. The last test expects the assertion
 * that stops an add while iterators are alive.
 */
#include "engine/core/SlotOrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SlotOrderedSet.h"
#include "engine/testing/AllocationCounter.h"

namespace {

using Engine::SlotOrderedMap;
using Engine::SlotOrderedSet;

// Steps: "+K" adds K, "-K" removes K, "!" clears, "=K" updates K.
struct OrderCase {
    std::vector<std::string> steps;
    // One letter per key in enumeration order, so its length doubles as the expected count.
    std::string expected;
};

std::string Keys(const SlotOrderedMap<std::string, int>& map) {
    std::string out;
    for (const auto& [key, value] : map) out += key;
    return out;
}

TEST(SlotOrderedMapTest, EnumerationOrderAfterRemovals) {
    // In the fourth case X takes B's slot 1 and empties the free list, so Y opens slot 3 after C.
    // In the fifth, slot 1 was freed last: X takes it, Y takes slot 0, and Z opens slot 2.
    const OrderCase cases[] = {
        {{"+A", "+B", "+C"}, "ABC"},
        {{"+A", "+B", "+C", "-A", "-C", "+X", "+Y"}, "YBX"},
        {{"+A", "+B", "+C", "-B", "+X"}, "AXC"},
        {{"+A", "+B", "+C", "-B", "+X", "+Y"}, "AXCY"},
        {{"+A", "+B", "-A", "-B", "+X", "+Y", "+Z"}, "YXZ"},  // emptied by removals: free list kept
        {{"+A", "+B", "-A", "-B", "!", "+X", "+Y"}, "XY"},    // Clear resets it
        {{"+A", "+B", "+C", "=A", "-B", "=C", "+X"}, "AXC"},  // updates keep their slot
        {{"+A", "-A", "+A"}, "A"},
        {{"+A", "+B", "+A"}, "AB"},  // adding a present key changes nothing
    };
    for (const auto& c : cases) {
        SlotOrderedMap<std::string, int> map;
        std::string trace;
        for (const auto& step : c.steps) {
            trace += step + " ";
            const std::string key = step.substr(1);
            switch (step[0]) {
                // The result goes unchecked because the last script adds a key that is present.
                case '+': map.TryAdd(key, 1); break;
                case '-': EXPECT_TRUE(map.Remove(key)) << trace; break;
                case '=': map.Set(key, 2); break;
                case '!': map.Clear(); break;
            }
        }
        EXPECT_EQ(Keys(map), c.expected) << trace;
        EXPECT_EQ(map.Count(), c.expected.size()) << trace;
    }
}

TEST(SlotOrderedMapTest, LookupAddAndRemoveResults) {
    SlotOrderedMap<int, std::string> map;
    EXPECT_TRUE(map.TryAdd(1, "one"));
    EXPECT_FALSE(map.TryAdd(1, "uno"));
    EXPECT_EQ(*map.Find(1), "one");
    EXPECT_EQ(map.Find(2), nullptr);
    EXPECT_THROW(map.Add(1, "again"), Engine::ArgumentError);
    EXPECT_THROW((void)map.At(2), Engine::ArgumentError);
    map[2] = "two";
    std::string out;
    EXPECT_TRUE(map.TryGetValue(2, out));
    EXPECT_EQ(out, "two");
    EXPECT_FALSE(map.TryGetValue(3, out));
    EXPECT_TRUE(map.Remove(1, out));
    EXPECT_EQ(out, "one");
    EXPECT_FALSE(map.Remove(1));
    EXPECT_FALSE(map.ContainsKey(1));
    EXPECT_TRUE(map.ContainsKey(2));
}

TEST(SlotOrderedMapTest, ManyKeysWithChurnStayFindable) {
    // Exercises the index's backward-shift deletion under collisions.
    SlotOrderedMap<int, int> map;
    // Multiples of 64 agree in their low six bits, which would crowd an index that took an
    // identity hash's low bits.
    for (int i = 0; i < 2000; ++i) map.Set(i * 64, i);
    for (int i = 0; i < 2000; i += 3) EXPECT_TRUE(map.Remove(i * 64));
    for (int i = 0; i < 2000; ++i) {
        const int* v = map.Find(i * 64);
        if (i % 3 == 0) {
            EXPECT_EQ(v, nullptr) << i;
        } else {
            ASSERT_NE(v, nullptr) << i;
            EXPECT_EQ(*v, i);
        }
    }
    // The multiples of 3 from 0 to 1998 number 667.
    EXPECT_EQ(map.Count(), 2000u - 667u);
}

TEST(SlotOrderedMapTest, RemovingWhileIteratingSkipsRemovedEntries) {
    SlotOrderedMap<std::string, int> map{{"A", 0}, {"B", 1}, {"C", 0}, {"D", 2}};
    std::string visited;
    for (auto& [key, value] : map) {
        visited += key;
        if (key == "B") map.Remove("D");  // a later one is not visited
        // Removing frees the slot but keeps the slot vector, so ++ moves on from it. A and C go
        // here, D went at B, and B stays because its value is 1.
        if (value == 0) map.Remove(key);  // drop empty keys while walking (key dies here)
    }
    EXPECT_EQ(visited, "ABC");
    EXPECT_EQ(Keys(map), "B");
}

TEST(SlotOrderedMapTest, ReuseWithinCapacityAllocatesNothing) {
    SlotOrderedMap<int, int> map;
    // Makes room for 16 slots and 32 buckets, so no later Set grows either vector.
    map.Reserve(16);
    for (int i = 0; i < 16; ++i) map.Set(i, i);
    Engine::Testing::AllocationScope scope;
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 16; ++i) EXPECT_TRUE(map.Remove(i));
        for (int i = 0; i < 16; ++i) map.Set(i + round, i);
        for (int i = 0; i < 16; ++i) map.Remove(i + round);
        for (int i = 0; i < 16; ++i) map.Set(i, i);
        int sum = 0;
        for (const auto& [k, v] : map) sum += v;
        EXPECT_EQ(sum, 120);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

TEST(SlotOrderedSetTest, SameOrderRuleAsTheMap) {
    SlotOrderedSet<std::string> set{"A", "B", "C"};
    EXPECT_FALSE(set.Add("B"));
    EXPECT_TRUE(set.Remove("A"));
    EXPECT_TRUE(set.Remove("C"));
    // A second removal must stop at the failed lookup: freeing the slot twice would hand it to
    // both X and Y.
    EXPECT_FALSE(set.Remove("C"));
    set.Add("X");
    set.Add("Y");
    std::string order;
    for (const auto& k : set) order += k;
    EXPECT_EQ(order, "YBX");
    EXPECT_TRUE(set.Contains("X"));
    EXPECT_EQ(set.Count(), 3u);
}

TEST(SlotOrderedMapDeathTest, AddingWhileIteratingAsserts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SlotOrderedMap<int, int> map{{1, 1}, {2, 2}};
    // Key 11 is absent, so Set reaches the asserting insert; updating a present key would not.
    EXPECT_DEATH(
        {
            for (auto& entry : map) map.Set(entry.first + 10, 0);
        },
        "adding to a map or set while iterating it");
}

}  // namespace
