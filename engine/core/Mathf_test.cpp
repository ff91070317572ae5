/*
 * Checks the edge cases of the Mathf scalar helpers with GoogleTest: NaN, infinities, ties, signed
 * zero and values just past an integer's range. The larger tests are tables: a local Case struct
 * holds inputs and expected results, and one loop feeds every row to the functions under test.
 * SCOPED_TRACE adds the row's input to a failure message, since all rows fail at the same source
 * line. The tests share only compile-time constants, so they can run in any order.
 */
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace Engine {
namespace {

// NaN compares unequal even to itself, so an expected NaN has to be checked with Mathf::IsNaN;
// EXPECT_EQ against kNaN would fail.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();

TEST(Mathf, ConstantsAreTheSinglePrecisionValues) {
    EXPECT_EQ(Mathf::PI, 3.1415927f);
    EXPECT_EQ(Mathf::Deg2Rad, 0.017453292f);
    EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
    // For float, min() is the smallest positive normal value, about 1.18e-38. It is not the gap
    // between 1 and the next float, which is epsilon().
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::min());
}

// A plain C++ cast from NaN or an out-of-range float to an integer is undefined behaviour. The
// expected contract is NaN to 0 and anything too large or too small to the nearest integer limit.
TEST(Mathf, ConversionsNeverTurnNaNOrOverflowIntoGarbage) {
    struct Case {
        float v;
        std::int32_t trunc, floor, ceil, round;
    };
    // Negative rows separate the four modes: -2.9 truncates to -2, floors to -3, ceils to -2 and
    // rounds to -3. Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    const Case cases[] = {
        {2.9f, 2, 2, 3, 3},
        {-2.9f, -2, -3, -2, -3},
        {2.5f, 2, 2, 3, 2},     // half-even
        {3.5f, 3, 3, 4, 4},
        {-2.5f, -2, -3, -2, -2},
        {6.5f, 6, 6, 7, 6},
        {-0.0f, 0, 0, 0, 0},
        {kNaN, 0, 0, 0, 0},
        {kInf, kIntMax, kIntMax, kIntMax, kIntMax},
        {-kInf, kIntMin, kIntMin, kIntMin, kIntMin},
        {3e9f, kIntMax, kIntMax, kIntMax, kIntMax},
        {-3e9f, kIntMin, kIntMin, kIntMin, kIntMin},
        // float(INT_MAX) rounds up to 2^31, which is already out of range.
        {2147483647.0f, kIntMax, kIntMax, kIntMax, kIntMax},
        {-2147483648.0f, kIntMin, kIntMin, kIntMin, kIntMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(Mathf::TruncToInt(c.v), c.trunc);
        EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil);
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.round);
    }
    // Doubles just inside and outside the int32 range.
    EXPECT_EQ(Mathf::TruncToInt(2147483647.9), kIntMax);
    // Truncation drops the .9 and leaves -2147483648, which still fits in an int32.
    EXPECT_EQ(Mathf::TruncToInt(-2147483648.9), kIntMin);
    EXPECT_EQ(Mathf::CeilToInt(-2147483648.9), kIntMin);
    // The floor is -2147483649, one below the range, so this result comes from saturation.
    EXPECT_EQ(Mathf::FloorToInt(-2147483648.5), kIntMin);
}

TEST(Mathf, Int64AndByteConversionsSaturate) {
    EXPECT_EQ(Mathf::TruncToInt64(kNaN), 0);
    EXPECT_EQ(Mathf::TruncToInt64(kInf), kLongMax);
    EXPECT_EQ(Mathf::TruncToInt64(-kInf), kLongMin);
    // 2^63 is about 9.22e18, so 9.3e18 is out of range and saturates. The next line is exactly
    // -2^63, which is the lowest valid value.
    EXPECT_EQ(Mathf::TruncToInt64(9.3e18), kLongMax);
    EXPECT_EQ(Mathf::TruncToInt64(-9223372036854775808.0), kLongMin);
    EXPECT_EQ(Mathf::TruncToInt64(1e12f), 999999995904LL);  // the float's exact value
    EXPECT_EQ(Mathf::RoundToInt64(2.5), 2);
    EXPECT_EQ(Mathf::FloorToInt64(-0.5), -1);
    EXPECT_EQ(Mathf::CeilToInt64(0.25f), 1);

    struct Case {
        float v;
        std::uint8_t trunc, round;
    };
    // Ties are half-even here too: 254.5 rounds down to 254 and 253.5 rounds up to 254. 255.7
    // would round to 256, so it has to saturate at 255.
    const Case cases[] = {
        {kNaN, 0, 0}, {-3.0f, 0, 0}, {254.5f, 254, 254}, {253.5f, 253, 254}, {255.7f, 255, 255}, {1e9f, 255, 255},
        {-kInf, 0, 0}, {kInf, 255, 255}, {0.5f, 0, 0}, {1.5f, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(Mathf::TruncToUInt8(c.v), c.trunc);
        EXPECT_EQ(Mathf::RoundToUInt8(c.v), c.round);
    }
}

// A valid index lies in [0, n) after truncation; anything else gives -1. The sign must be judged
// before truncating, because -0.5 would otherwise become a valid 0.
TEST(Mathf, ToIndexRejectsWhatIsNotAnIndex) {
    struct Case {
        float v;
        std::int32_t n, want;
    };
    // -0.0 compares equal to zero and is accepted as index 0. With n = 0 no index is valid, so
    // even 0.0 gives -1.
    const Case cases[] = {
        {0.0f, 3, 0},   {2.999f, 3, 2}, {3.0f, 3, -1},  {-0.5f, 3, -1}, {-0.0f, 3, 0}, {kNaN, 3, -1},
        {kInf, 3, -1},  {-kInf, 3, -1}, {1e20f, 3, -1}, {0.0f, 0, -1},  {1.5f, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(Mathf::ToIndex(c.v, c.n), c.want);
    }
}

TEST(Mathf, TruncToIntClampedKeepsRoomForNeighbours) {
    struct Case {
        float v;
        std::int32_t want;
    };
    // The bounds are inclusive, so 9.5 gives 9, and huge values stop at 9 without overflowing the
    // integer conversion.
    const Case cases[] = {{kNaN, 0}, {-1.5f, 0}, {0.9f, 0}, {4.99f, 4}, {9.5f, 9}, {1e30f, 9}, {kInf, 9}, {-kInf, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(Mathf::TruncToIntClamped(c.v, 0, 9), c.want);
    }
    // Truncation goes toward zero, so -2.7 becomes -2; a floor would give -3.
    EXPECT_EQ(Mathf::TruncToIntClamped(-2.7f, -5, 5), -2);
}

TEST(Mathf, ClampMapsNaNToTheLowerBound) {
    EXPECT_EQ(Mathf::Clamp01(kNaN), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Clamp01(kInf), 1.0f);
    EXPECT_EQ(Mathf::Clamp(kNaN, 2.0f, 5.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(7.0f, 2.0f, 5.0f), 5.0f);
    EXPECT_EQ(Mathf::Clamp(-7, -2, 5), -2);
    // A NaN factor acts like 0 and yields the start value. A factor of 2 is clamped to 1 and gives
    // 20, while the unclamped form extrapolates to 10 + 10 * 2 = 30.
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, kNaN), 10.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    // An empty range gives 0 instead of dividing by zero.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // A reversed range works as well: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
}

// Comparisons with NaN are false, so the second argument never wins against or as a NaN. The
// result therefore depends on argument order.
TEST(Mathf, MinMaxKeepTheFirstArgumentOnNaN) {
    EXPECT_EQ(Mathf::Min(1.0f, kNaN), 1.0f);
    EXPECT_TRUE(Mathf::IsNaN(Mathf::Min(kNaN, 1.0f)));
    EXPECT_EQ(Mathf::Max(1.0f, kNaN), 1.0f);
    EXPECT_TRUE(Mathf::IsNaN(Mathf::Max(kNaN, 1.0f)));
    EXPECT_EQ(Mathf::Max(-1.0f, 2.0f, 0.5f), 2.0f);
}

// The result takes the sign of the length: -10 wraps to 350, where fmod would return -10.
TEST(Mathf, RepeatIsFloorWrapNotFmod) {
    struct Case {
        float t, length, want;
    };
    const Case cases[] = {
        {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f}, {-360.0f, 360.0f, 0.0f},
        {720.0f, 360.0f, 0.0f},  {1.25f, 1.0f, 0.25f},     {-0.25f, 1.0f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.want);
    }
    // A tiny negative input would give exactly L after rounding; it stays within [0, L].
    const float r = Mathf::Repeat(-1e-9f, 360.0f);
    // Floats near 360 are about 3e-5 apart, so 360 - 1e-9 rounds to 360. Callers must allow for a
    // result equal to the length.
    EXPECT_GE(r, 0.0f);
    EXPECT_LE(r, 360.0f);
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The last step is cut short: 9 + 3 would pass the target, so the result is exactly 10.
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(Mathf, ApproximatelyIsRelativeWithAFloor) {
    struct Case {
        float a, b;
        bool want;
    };
    // At 1e6 the relative tolerance is 1e6 * 1e-6 = 1, so a difference of 0.5 passes and 2 fails.
    // Next to zero the relative part vanishes and the fixed floor of 8 * FLT_MIN decides.
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, 1.0000005f, true},   // within 1e-6 relative
        {1.0f, 1.000002f, false},
        {1e6f, 1e6f + 0.5f, true},  // relative tolerance grows with magnitude
        {1e6f, 1e6f + 2.0f, false},
        {0.0f, 0.0f, true},
        {0.0f, 8.0f * FLT_MIN, false},  // the floor is strict
        {0.0f, 7.0f * FLT_MIN, true},
        {0.0f, 1e-30f, false},
        {kNaN, kNaN, false},
        {kInf, kInf, false},  // inf - inf is NaN
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.want);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.want);
    }
}

TEST(Mathf, RoundingRules) {
    EXPECT_EQ(Mathf::RoundHalfEven(6.5f), 6.0f);
    EXPECT_EQ(Mathf::RoundHalfEven(7.5f), 8.0f);
    // -0.5 lies midway between -1 and 0, and 0 is the even neighbour. The comparison treats both
    // zeros as equal.
    EXPECT_EQ(Mathf::RoundHalfEven(-0.5f), -0.0f);
    EXPECT_EQ(Mathf::RoundHalfAway(6.5f), 7.0f);
    EXPECT_EQ(Mathf::RoundHalfAway(-6.5f), -7.0f);
    EXPECT_EQ(Mathf::RoundHalfEven(2.5), 2.0);
}

// Differs from == only for NaN, which makes it usable for detecting whether a stored value
// changed.
TEST(Mathf, SameValueTreatsNaNAsEqualAndZerosAsEqual) {
    EXPECT_TRUE(Mathf::SameValue(kNaN, kNaN));
    EXPECT_TRUE(Mathf::SameValue(0.0f, -0.0f));
    EXPECT_FALSE(Mathf::SameValue(kNaN, 0.0f));
    EXPECT_FALSE(Mathf::SameValue(1.0f, 2.0f));
    EXPECT_TRUE(Mathf::SameValue(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()));
}

TEST(Mathf, TranscendentalsAreTheLibraryFunctions) {
    EXPECT_FLOAT_EQ(Mathf::Atan2(1.0f, 0.0f), Mathf::HalfPI);
    // The second argument is the base: 2^3 = 8. EXPECT_FLOAT_EQ allows a few units of rounding in
    // the last place.
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Pow(2.0f, -1.0f), 0.5f);
    EXPECT_EQ(Mathf::Exp2(-1.0f), 0.5f);
    EXPECT_EQ(Mathf::Sin(0.0f), 0.0f);
    EXPECT_EQ(Mathf::Cos(0.0f), 1.0f);
}

}  // namespace
}  // namespace Engine
