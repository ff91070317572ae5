/*
 * Exercises the cached sorted set through its public calls and through its raw nodes. One long
 * random run is compared with std::set and checked against the red-black rules, while the short
 * tests pin down single behaviours such as remembered extremes, range lookups and early stops.
 * Nodes and enumerator stacks come from pools shared by sets of the same item type, so several
 * tests pick a type of their own to get exact pool figures.
 */
#include "arena/data_structures/SortedSetCached.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace DataStructures {
namespace {

// Collects the items in visit order. Dispose hands the enumerator's stack back to the pool, so a
// later walk over the same item type can reuse it.
template <typename T>
std::vector<T> Walk(const SortedSetCached<T>& set, bool reverse = false) {
    std::vector<T> out;
    typename SortedSetCached<T>::Enumerator e(set, reverse);
    while (e.MoveNext()) out.push_back(e.Current());
    e.Dispose();
    return out;
}

// Checks the red-black rules and returns the black height.
template <typename T>
int CheckRedBlack(const typename SortedSetCached<T>::Node* n, bool parentRed) {
    // A missing child counts as a black leaf of height 1, so a lone black root yields 2.
    if (n == nullptr) return 1;
    EXPECT_FALSE(parentRed && n->IsRed) << "red node with a red child";
    const int l = CheckRedBlack<T>(n->Left, n->IsRed);
    const int r = CheckRedBlack<T>(n->Right, n->IsRed);
    // A non-fatal check is needed here because the fatal gtest macros only work in functions
    // returning void.
    EXPECT_EQ(l, r) << "black heights differ";
    return l + (n->IsRed ? 0 : 1);
}

TEST(SortedSetCached, RandomAddsAndRemovesMatchAReferenceSet) {
    SortedSetCached<int> set;
    std::set<int> ref;
    std::mt19937 rng(12345);
    // With 201 possible values over 4000 steps, duplicate adds and removes of absent values come
    // up often, so the refused paths are tested too.
    std::uniform_int_distribution<int> value(0, 200);
    for (int step = 0; step < 4000; ++step) {
        const int v = value(rng);
        if (rng() % 3 == 0) {
            EXPECT_EQ(set.Remove(v), ref.erase(v) == 1);
        } else {
            EXPECT_EQ(set.Add(v), ref.insert(v).second);
        }
        if (step % 97 == 0) {
            ASSERT_EQ(set.Count(), static_cast<int>(ref.size()));
            // The tree can be empty at a check, for instance at step 0 if the first draw is a
            // remove.
            if (set.Root() != nullptr) {
                EXPECT_FALSE(set.Root()->IsRed);
            }
            CheckRedBlack<int>(set.Root(), false);
            EXPECT_EQ(Walk(set), std::vector<int>(ref.begin(), ref.end()));
        }
    }
}

TEST(SortedSetCached, DuplicatesRefusedAndMissingRemovesKeepCount) {
    SortedSetCached<int> set;
    EXPECT_TRUE(set.Add(5));
    EXPECT_FALSE(set.Add(5));
    EXPECT_FALSE(set.Remove(6));
    EXPECT_EQ(set.Count(), 1);
    EXPECT_TRUE(set.Contains(5));
}

TEST(SortedSetCached, MinMaxRememberThePreviousAnswerWhenEmpty) {
    SortedSetCached<int> set;
    EXPECT_EQ(set.Min(), 0);  // the type's default before any call
    set.Add(4);
    EXPECT_EQ(set.Min(), 4);
    EXPECT_EQ(set.Max(), 4);
    set.Add(9);
    set.Add(1);
    EXPECT_EQ(set.Min(), 1);
    EXPECT_EQ(set.Max(), 9);
    // Clear leaves the remembered maximum alone, so the 9 found by the earlier Max call is
    // returned again.
    set.Clear();
    EXPECT_EQ(set.Max(), 9);
}

TEST(SortedSetCached, EnumeratorWalksAndRecyclesItsStack) {
    SortedSetCached<int> empty;
    {
        SortedSetCached<int>::Enumerator e(empty);
        // Only a lower bound is checked, since earlier int tests may have left a larger stack in
        // the pool.
        EXPECT_EQ(e.Stack()->capacity() >= 2u, true);
        EXPECT_FALSE(e.MoveNext());
        EXPECT_EQ(e.Current(), 0);
        e.Dispose();
    }
    SortedSetCached<int> set;
    for (int v : {4, 2, 6, 1, 3, 5, 7}) set.Add(v);
    EXPECT_EQ(Walk(set), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    SortedSetCached<int> three;
    // Ascending adds would form a chain of three, so the tree has to rotate 2 to the root.
    for (int v : {1, 2, 3}) three.Add(v);
    EXPECT_EQ(Walk(three, true), (std::vector<int>{3, 2, 1}));

    auto e = three.GetEnumerator();
    EXPECT_EQ(e.Current(), 0);  // before the first step
    e.MoveNext();
    e.MoveNext();
    // After two steps the enumerator stands on 2; without the reset the next step would give 3,
    // not 1.
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 1);
    const auto* stack = e.Stack();
    e.Dispose();
    SortedSetCached<int>::Enumerator next(set);
    EXPECT_EQ(next.Stack(), stack);  // the same pooled stack comes back
    next.Dispose();
}

TEST(SortedSetCached, NewStackCapacityCoversTheTreeHeight) {
    EXPECT_EQ(SortedSetCached<long>::log2(0), 0);
    EXPECT_EQ(SortedSetCached<long>::log2(1), 1);
    EXPECT_EQ(SortedSetCached<long>::log2(3), 2);
    EXPECT_EQ(SortedSetCached<long>::log2(8), 4);
    // Keep long out of other tests that enumerate, or a pooled stack could change the capacity
    // checked below. Seven items give 8, which equals 2 * log2(7 + 1) = 2 * 4.
    SortedSetCached<long> set;  // a fresh item type: its stack pool is empty
    for (long v = 0; v < 7; ++v) set.Add(v);
    SortedSetCached<long>::Enumerator e(set);
    EXPECT_EQ(e.Stack()->capacity(), 8u);
    e.Dispose();
}

TEST(SortedSetCached, ClearVisitsEveryItemAndRecyclesNodes) {
    SortedSetCached<short> set;
    for (short v = 0; v < 10; ++v) set.Add(v);
    // Read before Clear, which recycles the node.
    const short rootItem = set.Root()->Item;
    std::vector<short> seen;
    set.Clear([&](short v) { seen.push_back(v); });
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.front(), rootItem);  // root first
    std::sort(seen.begin(), seen.end());
    for (short v = 0; v < 10; ++v) EXPECT_EQ(seen[static_cast<std::size_t>(v)], v);
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(SortedSetCached<short>::Node::PoolSize(), 10u);
    set.Add(3);
    EXPECT_EQ(SortedSetCached<short>::Node::PoolSize(), 9u);
    EXPECT_EQ(Walk(set), std::vector<short>{3});
}

TEST(SortedSetCached, RangesCopiesAndEarlyStops) {
    SortedSetCached<int> set;
    for (int v : {10, 20, 30, 40, 50}) set.Add(v);
    const auto* n = set.FindRange(25, 35);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Item, 30);
    EXPECT_EQ(set.FindRange(41, 49), nullptr);
    // The 1000 is ignored because the third argument is false; only the upper bound 15 applies,
    // and 10 alone meets it.
    const auto* below = set.FindRange(1000, 15, false, true);  // lower bound off
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->Item, 10);
    EXPECT_EQ(set.FindRange(1000, 5, false, true), nullptr);

    std::vector<int> arr(6, -1);
    set.CopyTo(arr, 1, 3);
    EXPECT_EQ(arr, (std::vector<int>{-1, 10, 20, 30, -1, -1}));
    EXPECT_EQ(set.ToArray(), (std::vector<int>{10, 20, 30, 40, 50}));

    int visited = 0;
    // The second visit makes visited 2, the callback returns false, and the walk stops and reports
    // false.
    EXPECT_FALSE(set.InOrderTreeWalk([&](auto*) { return ++visited < 2; }));
    EXPECT_EQ(visited, 2);
}

// Reverses the natural order: comparing 3 with 1 gives -1, so 3 sorts first.
struct ByDistance : IComparer<float> {
    int Compare(const float& a, const float& b) const override { return a < b ? 1 : (b < a ? -1 : 0); }
};

TEST(SortedSetCached, CustomComparerOrders) {
    ByDistance descending;
    SortedSetCached<float> set(&descending);
    for (float v : {1.0f, 3.0f, 2.0f}) set.Add(v);
    EXPECT_EQ(Walk(set), (std::vector<float>{3.0f, 2.0f, 1.0f}));
}

}  // namespace
}  // namespace DataStructures
