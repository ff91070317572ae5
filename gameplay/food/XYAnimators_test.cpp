/*
 * Checks both animators through their public calls: settings are written straight into the fields,
 * Randomize or one of the end setters turns them into concrete values, and Sample is compared with
 * results worked out by hand. Randomness is handled in two ways, by fixing the seed and by ranges
 * that hold a single value. The later tests cover copying, reuse of storage by CloneInto, and
 * reading and writing lists with type tags.
 */
#include "gameplay/food/XYAnimators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/io/Json.h"
#include "framework/utils/RandomHelper.h"

namespace Animators {
namespace {

using Framework::RangedFloat;

TEST(XYAnimators, DefaultsAreASineOffAndALineOn) {
    EXPECT_FALSE(SinAnimator().Enabled());
    EXPECT_TRUE(LinearAnimator().Enabled());
}

TEST(XYAnimators, DefaultSineHasAOneSecondPeriodAndYAQuarterTurnFromX) {
    // The amplitude and the phase still come from ranges here; the checks below hold for whatever
    // is drawn, and the seed makes a failure repeatable.
    Framework::Utils::RandomHelper::SetSeed(7);
    SinAnimator a;
    a.direction = SinAnimator::Direction::Forward;
    a.Randomize();
    const float amp = std::hypot(a.Sample(0.0f).x, a.Sample(0.25f).x);  // x = A sin(...), a quarter later A cos(...)
    ASSERT_GE(amp, 0.5f);
    ASSERT_LE(amp, 1.0001f);
    for (float t : {0.0f, 0.13f, 0.5f, 0.77f}) {
        const Engine::Vector2 now = a.Sample(t);
        const Engine::Vector2 later = a.Sample(t + 1.0f);
        EXPECT_NEAR(now.x, later.x, 1e-4f) << "t " << t;
        EXPECT_NEAR(now.y, later.y, 1e-4f) << "t " << t;
        // y runs a quarter period ahead of x: y(t) = x(t + 0.25), and x, y trace a circle.
        EXPECT_NEAR(now.y, a.Sample(t + 0.25f).x, 1e-4f) << "t " << t;
        EXPECT_NEAR(now.x * now.x + now.y * now.y, amp * amp, 1e-4f) << "t " << t;
    }
}

TEST(XYAnimators, OnlyPositiveValuesStayBetweenZeroAndTheAmplitude) {
    Framework::Utils::RandomHelper::SetSeed(3);
    SinAnimator a;
    a.enabled = true;
    a.onlyPositiveValues = true;
    a.amplitude = RangedFloat(0.4f, 0.7f);
    a.twoDimensionalAmplitude = true;
    a.periodTime = RangedFloat(0.3f, 2.0f);
    a.twoDimensionalPeriod = true;
    // Twenty draws vary both amplitudes, the periods, the phase and the direction, and 200 steps
    // of 0.037 s reach about 7.4 s, more than three of the longest periods.
    for (int draw = 0; draw < 20; ++draw) {
        a.Randomize();
        for (int i = 0; i < 200; ++i) {
            const Engine::Vector2 v = a.Sample(static_cast<float>(i) * 0.037f);
            EXPECT_GE(v.x, 0.0f);
            EXPECT_LE(v.x, 0.7f);
            EXPECT_GE(v.y, 0.0f);
            EXPECT_LE(v.y, 0.7f);
        }
    }
}

// Each range holds one value, so the minimum and the maximum give the same numbers and only the
// direction decides the sign. The period is 2 s, so 0.5 s is a quarter: sin(pi / 2) is 1, and -1
// when time runs backward.
TEST(XYAnimators, DirectionAndPeriodEndsTable) {
    struct Case {
        const char* name;
        SinAnimator::Direction direction;
        bool maximum;
        float expectedQuarter;  // x at a quarter of the period, amplitude 1, phase 0
    };
    const Case cases[] = {
        {"forward at the minimum", SinAnimator::Direction::Forward, false, 1.0f},
        {"backward at the minimum", SinAnimator::Direction::Backward, false, -1.0f},
        {"random counts forward at the ends", SinAnimator::Direction::Random, true, 1.0f},
    };
    for (const Case& c : cases) {
        SinAnimator a;
        a.direction = c.direction;
        a.amplitude = RangedFloat(1.0f, 1.0f);
        a.phase = RangedFloat(0.0f, 0.0f);
        a.periodTime = RangedFloat(2.0f, 2.0f);
        if (c.maximum) {
            a.SetMaximumValues();
        } else {
            a.SetMinimumValues();
        }
        EXPECT_NEAR(a.Sample(0.5f).x, c.expectedQuarter, 1e-5f) << c.name;
    }
}

TEST(XYAnimators, ConstantSpeedStretchesThePeriodByTheAmplitude) {
    SinAnimator a;
    // Without the stretch 0.5 s would be half of the 1 s period, and x would be about 0 instead of
    // 2.
    a.constantSpeed = true;
    a.amplitude = RangedFloat(2.0f);
    a.phase = RangedFloat(0.0f);
    a.periodTime = RangedFloat(1.0f);
    a.direction = SinAnimator::Direction::Forward;
    a.Randomize();
    // Period 2 s: a quarter is at 0.5 s.
    EXPECT_NEAR(a.Sample(0.5f).x, 2.0f, 1e-5f);
}

TEST(XYAnimators, ALineRunsFromItsStartAtItsSpeedInItsDirection) {
    LinearAnimator forward;
    forward.startValue = RangedFloat(5.0f);
    forward.changeSpeed = RangedFloat(20.0f);
    forward.direction = 1.0f;
    forward.Randomize();
    EXPECT_FLOAT_EQ(forward.Sample(0.5f).x, 15.0f);
    EXPECT_FLOAT_EQ(forward.Sample(0.5f).y, 15.0f);

    // The copy takes over the drawn values too, direction included, so it needs its own Randomize
    // before -1 counts: 5 + 20 * 0.5 * -1 = -5.
    LinearAnimator backward = forward;
    backward.direction = -1.0f;
    backward.Randomize();
    EXPECT_FLOAT_EQ(backward.Sample(0.5f).x, -5.0f);
}

TEST(XYAnimators, AClonesSettingsAreCopiedButItsDrawnValuesWaitForItsOwnRandomize) {
    Framework::Utils::RandomHelper::SetSeed(11);
    SinAnimator t;
    t.enabled = true;
    // A fixed direction and single-value ranges make the draws of the original and the clone
    // equal, so the samples can be compared directly. Left at Random, the direction could differ
    // between the two.
    t.direction = SinAnimator::Direction::Forward;
    t.amplitude = RangedFloat(3.0f);
    t.phase = RangedFloat(30.0f);
    t.periodTime = RangedFloat(2.0f);
    t.Randomize();

    std::unique_ptr<IXYAnimator> clone = t.Clone();
    ASSERT_TRUE(clone->Enabled());
    // Nothing drawn yet: amplitude 0 everywhere.
    EXPECT_FLOAT_EQ(clone->Sample(0.3f).x, 0.0f);
    clone->Randomize();
    for (float time : {0.0f, 0.3f, 1.1f}) {
        EXPECT_NEAR(clone->Sample(time).x, t.Sample(time).x, 1e-5f) << time;
        EXPECT_NEAR(clone->Sample(time).y, t.Sample(time).y, 1e-5f) << time;
    }

    LinearAnimator line;
    line.startValue = RangedFloat(4.0f);
    line.direction = 1.0f;
    std::unique_ptr<IXYAnimator> lineClone = line.Clone();
    EXPECT_FLOAT_EQ(lineClone->Randomize()->Sample(0.0f).x, 4.0f);
}

TEST(XYAnimators, CloneIntoReusesStorageOfTheSameClassAndReplacesAnother) {
    SinAnimator sin;
    sin.enabled = true;
    LinearAnimator line;
    std::unique_ptr<IXYAnimator> storage;

    IXYAnimator* first = CloneInto(&sin, storage);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CloneInto(&sin, storage), first);  // same object, settings copied again
    // A line does not match the stored sine's class, so the sine is destroyed here and first must
    // not be used again.
    IXYAnimator* other = CloneInto(&line, storage);
    EXPECT_NE(dynamic_cast<LinearAnimator*>(other), nullptr);
    EXPECT_EQ(CloneInto(nullptr, storage), nullptr);
    EXPECT_NE(storage, nullptr);  // kept for the next item
}

// Gives the JSON code a list of base pointers, so the concrete class of an entry can come only
// from its tag.
struct Holder {
    std::vector<std::shared_ptr<IXYAnimator>> list;
    SA_JSON_FIELDS(Holder, list)
};

TEST(XYAnimators, AnimatorListsReadBackTheirClassesFromTypeTags) {
    Holder h;
    const auto result = Engine::Json::ReadOver(
        R"({"list":[{"$type":"Animators.SinAnimator","enabled":true,"onlyPositiveValues":true},
                    {"$type":"Animators.LinearAnimator","enabled":false,"direction":-1}]})",
        h);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    ASSERT_EQ(h.list.size(), 2u);
    auto* sin = dynamic_cast<SinAnimator*>(h.list[0].get());
    auto* line = dynamic_cast<LinearAnimator*>(h.list[1].get());
    ASSERT_NE(sin, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(sin->onlyPositiveValues);
    EXPECT_FALSE(line->Enabled());
    EXPECT_FLOAT_EQ(line->direction, -1.0f);

    // Writing must put the tag back, or the text could not be read into the right class again.
    const std::string text = Engine::Json::ToText(h).text;
    EXPECT_NE(text.find("\"$type\":\"Animators.SinAnimator\""), std::string::npos) << text;
}

}  // namespace
}  // namespace Animators
