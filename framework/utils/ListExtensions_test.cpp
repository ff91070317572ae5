/*
 * Checks the list helpers on small lists whose results can be worked out by hand. Random picks are
 * made predictable in two ways: filters that leave a single candidate, or two generators with the
 * same seed that must stay in step. Misuse is expected to throw, while several empty-list calls
 * return quietly.
 */
#include "framework/utils/ListExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Framework::Utils::PseudoRandom;
using Framework::Utils::RandomHelper;
using V = std::vector<std::string>;

TEST(ListExtensions, OrderFreeRemoval) {
    V list{"a", "b", "c", "d"};
    // The last element "d" moves into the hole at index 1, so the order changes.
    ListExtensions::RemoveAndReplaceByLast(list, 1);
    EXPECT_EQ(list, (V{"a", "d", "c"}));
    // Index 2 is now the last one, so the element is dropped without being moved onto itself.
    ListExtensions::RemoveAndReplaceByLast(list, 2);
    EXPECT_EQ(list, (V{"a", "d"}));
    EXPECT_EQ(ListExtensions::RemoveLast(list), "d");
    EXPECT_EQ(list, V{"a"});
    EXPECT_EQ(ListExtensions::Last(list), "a");
    V empty;
    ListExtensions::RemoveAndReplaceByLast(empty, 0);  // nothing to do
    EXPECT_THROW(ListExtensions::RemoveLast(empty), Engine::InvalidOperationError);
    EXPECT_THROW(ListExtensions::Last(empty), Engine::InvalidOperationError);
    EXPECT_THROW(ListExtensions::RemoveAndReplaceByLast(list, 3), Engine::ArgumentOutOfRangeError);

    V three{"x", "y", "z"};
    const std::string picked = ListExtensions::RemoveRandomElementAndReplaceByLast(three);
    EXPECT_EQ(three.size(), 2u);
    // The three values are distinct, so finding the picked one again would mean that the wrong
    // element was removed.
    for (const auto& s : three) EXPECT_NE(s, picked);
}

TEST(ListExtensions, SwapsAndReverse) {
    V one{"a"};
    ListExtensions::Swap(one, 0, 5);  // one element: nothing, no range check
    ListExtensions::SwapWithLast(one, 0);
    EXPECT_EQ(one, V{"a"});
    V list{"a", "b", "c", "d", "e"};
    ListExtensions::SwapWithLast(list, 0);
    EXPECT_EQ(list, (V{"e", "b", "c", "d", "a"}));
    // Start 1 and length 3 cover indices 1 to 3: the outer two swap and the middle one stays.
    ListExtensions::Reverse(list, 1, 3);
    EXPECT_EQ(list, (V{"e", "d", "c", "b", "a"}));
    ListExtensions::Reverse(list);
    EXPECT_EQ(list, (V{"a", "b", "c", "d", "e"}));
    // The last index would be 3 + 3 - 1 = 5, one past the end of five elements.
    EXPECT_THROW(ListExtensions::Reverse(list, 3, 3), Engine::ArgumentOutOfRangeError);

    std::string p = "p", q = "p";
    // q holds the same text and comes first, so a search by value would return 0.
    const std::vector<std::string*> ptrs{&q, &p};
    EXPECT_EQ(ListExtensions::IndexOf(ptrs, &p), 1);  // identity, not equality
    const std::string other = "p";
    EXPECT_EQ(ListExtensions::IndexOf(ptrs, &other), -1);
}

TEST(ListExtensions, AddOrSetAtAndSetSize) {
    std::vector<int> list{1, 2};
    // The list grows to four elements with zeros, then 9 is appended at index 4.
    ListExtensions::AddOrSetAt(list, 4, 9);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 0, 0, 9}));
    // An index equal to the size leaves no gap and simply appends.
    ListExtensions::AddOrSetAt(list, 5, 7);
    ListExtensions::AddOrSetAt(list, 0, 3);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 0, 0, 9, 7}));

    int calls = 0;
    // Growing from 6 to 8 calls the factory once per new item, giving 100 and 101. The element
    // type is spelled out because it cannot be deduced from a lambda.
    ListExtensions::SetSize<int>(list, 8, [&] { return 100 + calls++; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(list.back(), 101);
    ListExtensions::SetSize(list, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2}));
    ListExtensions::SetSize(list, -4);
    EXPECT_TRUE(list.empty());
}

TEST(ListExtensions, RandomPicks) {
    const std::vector<int> empty;
    // This overload reports an empty list as 0, not -1, so callers must check for emptiness before
    // using the index.
    EXPECT_EQ(ListExtensions::GetRandomElementIndex(empty), 0);
    PseudoRandom seeded(3);
    EXPECT_EQ(ListExtensions::GetRandomElementIndex(empty, seeded), -1);
    EXPECT_EQ(ListExtensions::GetRandomElementIndex(empty, [](int) { return true; }), -1);

    const std::vector<int> list{5, 6, 7, 6};
    // Repeated because a single random draw could hit the right index by luck.
    for (int i = 0; i < 40; ++i) {
        // Excluding the value 6 rules out both index 1 and index 3, which leaves only the 7 at
        // index 2.
        EXPECT_EQ(ListExtensions::GetRandomElementIndex(list, std::vector<int>{5, 6}), 2);
        // ExceptIndexes only views this array, so the array has to outlive the call.
        const int except[] = {0, 1, 3};
        EXPECT_EQ(ListExtensions::GetRandomElementIndex(list, ListExtensions::ExceptIndexes{except}), 2);
        EXPECT_EQ(ListExtensions::GetRandomElementIndex(list, [](int v) { return v > 6; }), 2);
    }
    EXPECT_EQ(ListExtensions::GetRandomElementIndex(list, std::vector<int>{5, 6, 7}), -1);
    int out = -1;
    EXPECT_FALSE(ListExtensions::GetRandomElement(list, [](int v) { return v > 10; }, out));
    // A failed pick overwrites the output with the default value, so the earlier -1 is gone.
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(ListExtensions::GetRandomElement(list, [](int v) { return v == 5; }, out));
    EXPECT_EQ(out, 5);
}

TEST(ListExtensions, PredicateSkipsEmptyElements) {
    int a = 1, b = 2;
    const std::vector<int*> list{nullptr, &a, nullptr, &b};
    int calls = 0;
    const int i = ListExtensions::GetRandomElementIndex(list, [&](int* p) {
        ++calls;
        // Dereferences without a null check, relying on empty elements being skipped; hence two
        // calls for four elements.
        return *p == 2;
    });
    EXPECT_EQ(i, 3);
    EXPECT_EQ(calls, 2);
}

TEST(ListExtensions, SeededPicksAndShufflesRepeat) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> b = a;
    PseudoRandom r1(77), r2(77);
    ListExtensions::Shuffle(a, r1);
    ListExtensions::Shuffle(b, r2);
    EXPECT_EQ(a, b);
    // Both generators have made the same draws in the shuffle, so their next picks agree too.
    EXPECT_EQ(ListExtensions::GetRandomElement(a, r1), ListExtensions::GetRandomElement(b, r2));
    std::vector<int> c{1, 2, 3};
    // Without a seed the order is unknown, so only the size is checked.
    ListExtensions::Shuffle(c);
    EXPECT_EQ(c.size(), 3u);
}

}  // namespace
