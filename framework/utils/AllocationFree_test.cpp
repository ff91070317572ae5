// The per-frame helpers allocate nothing once their buffers are warm.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/testing/AllocationCounter.h"
#include "framework/data/BitConverterNoAlloc.h"
#include "framework/utils/ListExtensions.h"
#include "framework/utils/PseudoRandom.h"
#include "framework/utils/RandomHelper.h"
#include "framework/utils/StringBuilderExtensions.h"

namespace {

using Engine::Testing::AllocationScope;
using Framework::Utils::PseudoRandom;
using Framework::Utils::RandomHelper;

TEST(AllocationFree, NumberFormatting) {
    std::string sb;
    // Reserving before the scope opens keeps this block out of the count. Each pass clears the
    // text but not the capacity, so later passes write into the same memory.
    sb.reserve(256);
    AllocationScope scope;
    for (int i = 0; i < 10; ++i) {
        StringBuilderExtensions::AppendNoAlloc(sb, -1234567, 9u, ' ');
        StringBuilderExtensions::AppendNoAlloc(sb, 255u, 4u, '0', 16u);
        StringBuilderExtensions::AppendNoAlloc(sb, -0.25f, 3u, 2u);
        StringBuilderExtensions::AppendNoAlloc(sb, 1.999f, 2u);
        sb.clear();
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

TEST(AllocationFree, ByteConversion) {
    std::array<std::uint8_t, 16> buf{};
    AllocationScope scope;
    std::int32_t v = 0;
    double d = 0.0;
    // The int fills bytes 0 to 3 and the double bytes 8 to 15, so the two values never overlap and
    // the double ends exactly at the buffer's end.
    EXPECT_TRUE(Framework::BitConverterNoAlloc::GetBytes(buf, 0, 123456));
    EXPECT_TRUE(Framework::BitConverterNoAlloc::ToInt32(buf, 0, v));
    EXPECT_TRUE(Framework::BitConverterNoAlloc::GetBytes(buf, 8, 2.5));
    EXPECT_TRUE(Framework::BitConverterNoAlloc::ToDouble(buf, 8, d));
    // An int at 14 would need bytes 14 to 17 of a 16-byte buffer, so the read is refused. The last
    // check on v shows that the refused read left 123456 in place.
    EXPECT_FALSE(Framework::BitConverterNoAlloc::ToInt32(buf, 14, v));
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_EQ(v, 123456);
}

TEST(AllocationFree, RandomDrawsAndPicks) {
    // Both vectors allocate when built, so they are made before the counting starts.
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    const std::vector<float> weights{0.0f, 1.0f, 2.0f};
    PseudoRandom seeded(9);
    (void)ListExtensions::GetRandomElementIndex(list, [](int x) { return x > 2; });  // warms the scratch list
    (void)RandomHelper::Float(1.0f);
    AllocationScope scope;
    for (int i = 0; i < 20; ++i) {
        (void)RandomHelper::RangeFull(-5, 5);
        (void)RandomHelper::GetPointInsideCircle(1.0f);
        (void)RandomHelper::GetWeightedRandomElementIndex(weights);
        (void)seeded.Range(0.0f, 1.0f);
        (void)ListExtensions::GetRandomElementIndex(list, [](int x) { return x > 2; });
        // The shuffle only reorders the list: 3, 4, 5 and 6 still pass the predicate on the next
        // pass, so the pick has four candidates every time.
        ListExtensions::Shuffle(list, seeded);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
