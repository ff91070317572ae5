/*
 * Checks the helpers for number text, rounding, time and list resizing. Most tests collect results
 * and expected texts in a table and compare them in one loop. The time tests change process-wide
 * state, namely the engine's time scale, the stack of saved scales and the wall clock. Their
 * fixture puts the scale and the stack back after each test, while the clock test clears the clock
 * it installed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Mathf.h"
#include "engine/testing/EngineTest.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "framework/utils/NoAllocHelpers.h"
#include "framework/utils/NumberUtils.h"
#include "framework/utils/StringBuilderExtensions.h"
#include "framework/utils/TimeUtils.h"

namespace Framework::Utils {
namespace {

using SB = ::StringBuilderExtensions;

// The argument types choose the overload: 255 takes the signed form, 255u the unsigned one and
// 0.5f the float one. The buffer starts with one character, so each form has to append after
// existing text; that character is cut off again.
template <typename... Args>
std::string Appended(Args... args) {
    std::string s = "x";
    SB::AppendNoAlloc(s, args...);
    return s.substr(1);
}

TEST(StringBuilderExtensions, IntegerForms) {
    struct Case {
        std::string got, want;
    };
    // The padding counts digits only, so -5 padded to 3 has four characters. A padding below the
    // digit count, as for 123456 padded to 2, cuts nothing.
    const Case cases[] = {
        {Appended(0), "0"},
        {Appended(255, 4u, '0', 16u), "00FF"},
        {Appended(255u, 0u, '0', 2u), "11111111"},
        {Appended(INT_MIN), "-2147483648"},
        {Appended(-5, 3u), "-005"},
        {Appended(42, 5u, ' '), "   42"},
        {Appended(123456u, 2u), "123456"},
        {Appended(4294967295u), "4294967295"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    std::string s;
    // 1 and 17 are the nearest values outside the accepted bases.
    EXPECT_THROW(SB::AppendNoAlloc(s, 5u, 0u, '0', 1u), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(SB::AppendNoAlloc(s, 5u, 0u, '0', 17u), Engine::ArgumentOutOfRangeError);
}

TEST(StringBuilderExtensions, FloatForm) {
    struct Case {
        std::string got, want;
    };
    // The carry can also lengthen the integer part: 9.9996 to 3 places scales to 999.6, rounds to
    // 1000 and turns 9 into 10. With 12 places, nine digits are computed and three zeros appended.
    const Case cases[] = {
        {Appended(1.05f, 2u), "1.05"},
        {Appended(2.5f, 0u), "3"},
        {Appended(-2.5f, 0u), "-3"},
        {Appended(1.999f, 2u), "2.00"},    // the rounded fraction carries
        {Appended(-1.999f, 2u), "-2.00"},
        {Appended(-0.25f, 2u), "-0.25"},   // the sign of values between -1 and 0
        {Appended(0.5f), "0.50000"},
        {Appended(-3.5f, 1u, 3u), "-003.5"},
        {Appended(9.9996f, 3u), "10.000"},
        {Appended(3e9f, 1u), "3000000000.0"},  // beyond 32 bits
        {Appended(0.5f, 12u), "0.500000000000"},
        {Appended(Engine::Mathf::NaN, 2u), "NaN"},
        {Appended(Engine::Mathf::NegativeInfinity, 2u), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(NumberUtils, NumericCases) {
    struct Case {
        int number;
        const char* want;
    };
    // The form follows the last digit, except for 11 to 14: 21 takes the form of 1 and 22 that of
    // 2, while 11 and 12 take the form of 5.
    const Case cases[] = {{1, "1 голос"},   {21, "21 голос"},   {2, "2 голоса"},   {4, "4 голоса"},
                          {22, "22 голоса"}, {0, "0 голосов"},   {5, "5 голосов"},  {11, "11 голосов"},
                          {12, "12 голосов"}, {14, "14 голосов"}, {25, "25 голосов"}, {-1, "-1 голосов"}  /* remainders keep the sign */};
    for (const auto& c : cases) EXPECT_EQ(NumberUtils::GetNumericCase(c.number), c.want);
    // With false as the last argument the number is left out and only the chosen form is returned.
    EXPECT_EQ(NumberUtils::GetNumericCase(3, " a", " b", " c", false), " b");
}

TEST(NumberUtils, Rounding) {
    // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: 0.12
    // and 0.38. 0.126 is no tie and rounds up.
    EXPECT_FLOAT_EQ(NumberUtils::NumberToFixed(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(NumberUtils::NumberToFixed(0.126f), 0.13f);
    EXPECT_FLOAT_EQ(NumberUtils::NumberToFixed(0.375f), 0.38f);
    EXPECT_FLOAT_EQ(NumberUtils::NumberToFixed(-0.125f), -0.12f);
    EXPECT_FLOAT_EQ(NumberUtils::NumberToFixed(-0.375f), -0.38f);
    EXPECT_FLOAT_EQ(NumberUtils::RoundToNearestMultiple(7.5f, 5.0f), 10.0f);
    // Floors towards negative infinity; truncating would give 0 here.
    EXPECT_FLOAT_EQ(NumberUtils::FloorToNearestMultiple(-0.5f, 5.0f), -5.0f);
    EXPECT_EQ(NumberUtils::SplitNumberThousands(1234567.0), "1,234,567");
    // Ties go away from zero here, unlike in NumberToFixed: to even, 1234.5 would give 1,234 and
    // 1000.25 would give 1,000.2.
    EXPECT_EQ(NumberUtils::SplitNumberThousands(-1234.5), "-1,235");
    EXPECT_EQ(NumberUtils::SplitNumberThousands(999.0, 2), "999.00");
    EXPECT_EQ(NumberUtils::SplitNumberThousands(1000.25, 1), "1,000.3");
}

// The stack of saved scales is static and would carry over into the next test, so it is emptied
// and the scale set back to 1 before the base fixture's own teardown.
class TimeUtilsTest : public Engine::Testing::EngineTest {
protected:
    void TearDown() override {
        TimeUtils::ResetTimeScaleStack();
        Engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
};

TEST_F(TimeUtilsTest, FormatTime) {
    struct Case {
        std::string got, want;
    };
    // Fractions of a second are cut, so 75.9 reads as 75. 3725 seconds are 1 hour, 2 minutes and 5
    // seconds; with hours hidden, FormatTime drops the hour while FormatTimeHMS shows it as 62
    // minutes.
    const Case cases[] = {
        {TimeUtils::FormatTime(75.9f), "01:15"},
        {TimeUtils::FormatTime(3725.0f), "1:02:05"},
        {TimeUtils::FormatTime(3725.0f, ":", false), "02:05"},  // hours dropped, not folded
        {TimeUtils::FormatTime(5.0f, ":", true, true, true, true, true), "00:00:05"},
        {TimeUtils::FormatTime(65.0f, ":", true, false, true, true, false, false), "01"},
        {TimeUtils::FormatTimeHMS(3725.0f), "1h 2m 5s"},
        {TimeUtils::FormatTimeHMS(65.0f), "1m 5s"},
        {TimeUtils::FormatTimeHMS(5.0f), "5s"},
        {TimeUtils::FormatTimeHMS(3725.0f, "s", "m", "h", false, false, false), "62m 5s"},
        {TimeUtils::FormatTimeHMS(5.0f, "s", "m", "h", true, true, true, true), "00m 05s"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    // A huge duration saturates instead of overflowing.
    EXPECT_FALSE(TimeUtils::FormatTimeHMS(1e15f, "s", "m", "h", false, false, false).empty());
}

TEST_F(TimeUtilsTest, TimeScaleStackRestoresInOrder) {
    Engine::Time::SetTimeScale(1.0f);
    TimeUtils::PushTimeScale(0.5f);
    TimeUtils::PushTimeScale(0.0f);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // A pop returns the scale it restores, not the one it ends: the second push had saved 0.5 and
    // the first had saved 1.
    EXPECT_EQ(TimeUtils::PopTimeScale(), 0.5f);
    EXPECT_EQ(TimeUtils::PopTimeScale(), 1.0f);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    ExpectError("Time scale stack is empty. Do PushTimeScale first!");
    // With nothing saved, the pop reports an error and returns the current scale unchanged.
    EXPECT_EQ(TimeUtils::PopTimeScale(), 1.0f);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Time scale stack is empty. Do PushTimeScale first!"));
}

TEST_F(TimeUtilsTest, WallClockAndDates) {
    Engine::FakeWallClock clock(1'700'000'000'500, 3600);  // a tie: 500 ms
    Engine::WallClock::Set(&clock);
    EXPECT_EQ(TimeUtils::GetUnixTimestamp(), 1'700'000'000);  // ties to even
    clock.Set(1'700'000'001'500);
    EXPECT_EQ(TimeUtils::GetUnixTimestamp(), 1'700'000'002);
    // 3600 seconds of offset give 1,700,003,601.5, again a tie with an odd second, which rounds up
    // to the even one.
    EXPECT_EQ(TimeUtils::GetUnixTimestampLocal(), 1'700'003'602);
    // The fraction is cut here instead of rounded: 1.5 seconds past the round figure count as 1.
    EXPECT_EQ(TimeUtils::GetTotalSecondsNow(), 1'700'000'001 + Engine::WallClock::kUnixEpochSecondsSinceYearOne);
    // The clock is a local variable, so the global must stop pointing to it before the test ends.
    Engine::WallClock::Set(nullptr);

    EXPECT_EQ(TimeUtils::GetEpochDateTime(), Engine::DateTime(1970, 1, 1));
    EXPECT_EQ(TimeUtils::GetEpochDateTime().Kind(), Engine::DateTimeKind::Utc);
    EXPECT_EQ(TimeUtils::ToUnixTime(TimeUtils::FromUnixTime(86400)), 86400);
    const Engine::DateTime a(2024, 3, 1, 10, 0, 0);
    struct Case {
        Engine::DateTime b;
        const char* want;
    };
    // Only the largest unit above zero is shown, without rounding: the first span is 2 days and 23
    // hours and reads "2 days".
    const Case cases[] = {
        {Engine::DateTime(2024, 3, 4, 9, 0, 0), "2 days"},
        {Engine::DateTime(2024, 3, 1, 11, 30, 0), "1 hours"},
        {Engine::DateTime(2024, 3, 1, 10, 5, 9), "5 minutes"},
        {Engine::DateTime(2024, 3, 1, 10, 0, 9), "9 seconds"},
        {a, "0 seconds"},
        {Engine::DateTime(2024, 2, 1), "0 seconds"},  // dateA later than dateB
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtils::FormatTimeDifferenceInDays(a, c.b), c.want);
}

TEST(NoAllocHelpers, ResizeWithinCapacity) {
    std::vector<int> list{1, 2, 3};
    list.reserve(8);
    NoAllocHelpers::ResizeList(&list, 6);
    EXPECT_EQ(list.size(), 6u);
    // The same data pointer shows that the result views the list's own storage and is not a copy.
    EXPECT_EQ(NoAllocHelpers::ExtractArrayFromListT(&list).data(), list.data());
    // 9 is past the 8 reserved above: resizing works within the capacity and does not extend it.
    EXPECT_THROW(NoAllocHelpers::ResizeList(&list, 9), Engine::ArgumentError);
    EXPECT_THROW(NoAllocHelpers::ResizeList(&list, -1), Engine::ArgumentError);
    // Caught by hand because the parameter name is checked as well; FAIL covers the case where
    // nothing is thrown.
    try {
        NoAllocHelpers::ResizeList<int>(nullptr, 1);
        FAIL();
    } catch (const Engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "list");
    }
    EXPECT_TRUE(NoAllocHelpers::ExtractArrayFromListT<int>(nullptr).empty());
}

}  // namespace
}  // namespace Framework::Utils
