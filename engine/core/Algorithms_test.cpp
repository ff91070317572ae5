#include "engine/core/Algorithms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Guid.h"

namespace Engine {
namespace {

struct Item {
    int key;
    std::string tag;
};

std::string Tags(const std::vector<Item>& items) {
    std::string s;
    for (const auto& i : items) s += i.tag;
    return s;
}

TEST(InsertionSort, StableWithStrictAndThreeWayComparators) {
    std::vector<Item> items{{3, "a"}, {1, "b"}, {3, "c"}, {2, "d"}, {1, "e"}};
    InsertionSort(items, [](const Item& x, const Item& y) { return x.key < y.key; });
    EXPECT_EQ(Tags(items), "bedac");

    // A three-way compare, like the leaderboard's trunc(b - a): longest first,
    // lengths closer than 1 compare equal and keep their order.
    std::vector<float> lengths{10.2f, 30.0f, 10.9f, 29.5f, 10.0f};
    InsertionSort(lengths, [](float a, float b) { return static_cast<int>(b - a); });
    EXPECT_EQ(lengths, (std::vector<float>{30.0f, 29.5f, 10.2f, 10.9f, 10.0f}));
}

TEST(InsertionSort, NonStrictComparatorStaysInBoundsAndTerminates) {
    // "<=" reports equal elements as before each other; a plain insertion sort
    // would reverse every run of equal keys.
    std::vector<Item> items{{2, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {2, "e"}};
    InsertionSort(items, [](const Item& x, const Item& y) { return x.key <= y.key; });
    EXPECT_EQ(Tags(items), "bdace");
    std::vector<Item> descending{{1, "a"}, {2, "b"}, {1, "c"}, {2, "d"}};
    InsertionSort(descending, [](const Item& x, const Item& y) { return x.key >= y.key; });
    EXPECT_EQ(Tags(descending), "bdac");

    // Comparators that never answer equal and contradict themselves.
    int calls = 0;
    std::vector<int> v{5, 1, 4, 2, 3, 9, 0, 7};
    InsertionSort(v, [&calls](int a, int b) {
        ++calls;
        return (a + b + calls) % 3 == 0 ? -1 : 1;
    });
    EXPECT_LE(calls, 8 * 7 / 2);
    calls = 0;
    InsertionSort(v, [&calls](int a, int b) { return (a * 7 + b + ++calls) % 2 == 0; });
    EXPECT_LE(calls, 8 * 7);
    std::vector<int> sorted = v;
    InsertionSort(sorted);
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 9}));  // nothing lost or duplicated

    // "Always before" (every pair equal) keeps the order; "always -1" reverses
    // and still stops at the front.
    std::vector<int> w{1, 2, 3, 4};
    InsertionSort(w, [](int, int) { return true; });
    EXPECT_EQ(w, (std::vector<int>{1, 2, 3, 4}));
    InsertionSort(w, [](int, int) { return -1; });
    EXPECT_EQ(w, (std::vector<int>{4, 3, 2, 1}));
    std::vector<int> empty;
    InsertionSort(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(StorageRecords, GuidAndDecimalByteLayouts) {
    const Guid g{0x00112233u, 0x4455u, 0x6677u, {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};
    std::uint8_t bytes[16] = {};
    g.WriteBytes(bytes);
    const std::uint8_t want[16] = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                   0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], want[i]) << i;
    EXPECT_EQ(Guid::ReadBytes(bytes), g);
    EXPECT_FALSE(g.IsEmpty());
    EXPECT_TRUE(Guid().IsEmpty());

    // -1.5 = -15 with scale 1: flags, high, low, middle.
    const Decimal d{Decimal::SignMask | (1u << Decimal::ScaleShift), 0, 15, 0};
    d.WriteBytes(bytes);
    const std::uint8_t wantDec[16] = {0, 0, 1, 0x80, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], wantDec[i]) << i;
    const Decimal back = Decimal::ReadBytes(bytes);
    EXPECT_EQ(back, d);
    EXPECT_TRUE(back.IsNegative());
    EXPECT_EQ(back.Scale(), 1);
    EXPECT_TRUE(back.IsValid());
    EXPECT_FALSE((Decimal{29u << Decimal::ScaleShift, 0, 0, 0}.IsValid()));
    EXPECT_FALSE((Decimal{1u, 0, 0, 0}.IsValid()));
}

}  // namespace
}  // namespace Engine
