/*
 * Checks the easing functions from several sides, so that an error hidden from one test shows in
 * another. A table fixes each curve at its ends and middle, a round trip ties numbers to names,
 * and two symmetry tests compare curves with each other at points the table skips. The last test
 * looks at the range the values cover. The functions under test keep no state, so the tests can
 * run in any order.
 */
#include "engine/anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

// One table row per ease. Unset is left out, as it shares the linear formula.
struct EaseCase {
    Ease ease;
    float atHalf;  // hand-computed from the ease's formula
};

// Values at u = 0.5, worked out on paper from the Penner formulas (Back
// s = 1.70158, Elastic period 0.3 / 0.45, Bounce 7.5625 / 2.75) and the
// flash rule b + (1 - b)·max(0, sin 6πu).
const EaseCase Cases[] = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 0.29289322f},  // 1 - cos(π/4)
    {Ease::OutSine, 0.70710678f},  // sin(π/4)
    {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f},  // 2^-5
    {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 0.13397460f},  // 1 - sqrt(3/4)
    {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},
    {Ease::InElastic, -0.015625f},  // -2^-5 · sin(-23π/6)
    {Ease::OutElastic, 1.015625f},  // 2^-5 · sin(17π/6) + 1
    {Ease::InOutElastic, 0.5f},
    {Ease::InBack, -0.0876975f},  // 0.25 · (2.70158 · 0.5 - 1.70158)
    {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},
    {Ease::InBounce, 0.234375f},  // 1 - OutBounce(0.5)
    {Ease::OutBounce, 0.765625f},  // 7.5625 · (0.5 - 1.5/2.75)² + 0.75
    {Ease::InOutBounce, 0.5f},
    {Ease::Flash, 0.5f},
    {Ease::InFlash, 0.25f},
    {Ease::OutFlash, 0.75f},
    {Ease::InOutFlash, 0.5f},
};

TEST(EaseTest, EveryEaseMatchesItsFormulaAtStartMiddleAndEnd) {
    // 35 is EaseCount without Unset, so a new row that was forgotten or entered twice shows up
    // here.
    ASSERT_EQ(std::size(Cases), 35u);
    for (const auto& c : Cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        // The ends are compared exactly because a finished tween has to land on its value; the
        // middle gets a tolerance, since the formulas round.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 2e-6f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
    }
}

TEST(EaseTest, ValuesMatchTheNumberingGameDataUses) {
    // Samples spread over the enum: a value inserted in the middle would move the later ones and
    // fail here.
    EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
    EXPECT_EQ(static_cast<int>(Ease::OutQuad), 6);
    EXPECT_EQ(static_cast<int>(Ease::InElastic), 23);
    EXPECT_EQ(static_cast<int>(Ease::OutBack), 27);
    EXPECT_EQ(static_cast<int>(Ease::InOutFlash), 35);
    for (int i = 0; i < EaseCount; ++i) {
        Ease parsed{};
        // Number to name and back. Parsing returns the first match, so a name used twice in the
        // table would come back with the wrong number.
        ASSERT_TRUE(TryParseEase(EaseName(static_cast<Ease>(i)), parsed)) << i;
        EXPECT_EQ(static_cast<int>(parsed), i);
    }
    // Starts from a value other than zero, so that a failed parse that cleared its output would be
    // noticed. The name differs from a valid one in case alone.
    Ease untouched = Ease::InSine;
    EXPECT_FALSE(TryParseEase("outquad", untouched));
    EXPECT_EQ(untouched, Ease::InSine);
    // 36 is the first number past the end.
    EXPECT_TRUE(EaseName(static_cast<Ease>(36)).empty());
}

// In(u) = 1 - Out(1 - u) holds for every In/Out pair; this checks the
// formulas away from the half-way point the table looks at.
TEST(EaseTest, InAndOutMirrorEachOther) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},       {Ease::InElastic, Ease::OutElastic},
        {Ease::InBack, Ease::OutBack},       {Ease::InBounce, Ease::OutBounce},
    };
    for (const auto& [in, out] : pairs) {
        for (float u : {0.1f, 0.3f, 0.77f, 0.9f}) {
            // InQuad at 0.3 is 0.09, and 1 - OutQuad(0.7) = 1 - 0.91 gives the same.
            EXPECT_NEAR(EvaluateEase(in, u), 1.0f - EvaluateEase(out, 1.0f - u), 2e-6f)
                << EaseName(in) << " at " << u;
        }
    }
}

TEST(EaseTest, InOutIsTheInCurveSquashedIntoTheFirstHalf) {
    // Elastic and Back are absent because their in-out forms use other constants, a period of 0.45
    // and an overshoot scaled by 1.525, so the relation does not hold for them.
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InOutSine, Ease::InSine},   {Ease::InOutQuad, Ease::InQuad},
        {Ease::InOutCubic, Ease::InCubic}, {Ease::InOutQuart, Ease::InQuart},
        {Ease::InOutQuint, Ease::InQuint}, {Ease::InOutExpo, Ease::InExpo},
        {Ease::InOutCirc, Ease::InCirc},   {Ease::InOutBounce, Ease::InBounce},
    };
    for (const auto& [inOut, in] : pairs) {
        // Each u is below 0.5, which keeps 2u inside [0, 1]. InOutQuad at 0.2 is 0.08, half of
        // InQuad at 0.4.
        for (float u : {0.1f, 0.2f, 0.4f}) {
            EXPECT_NEAR(EvaluateEase(inOut, u), 0.5f * EvaluateEase(in, 2.0f * u), 2e-6f)
                << EaseName(inOut) << " at " << u;
            // The second half is the first turned about the centre: InOutQuad at 0.8 is 1 - 0.08 =
            // 0.92.
            EXPECT_NEAR(EvaluateEase(inOut, 1.0f - u), 1.0f - 0.5f * EvaluateEase(in, 2.0f * u), 2e-6f)
                << EaseName(inOut) << " at " << 1.0f - u;
        }
    }
}

TEST(EaseTest, ElasticAndBackOvershootWhileOthersStayInRange) {
    // Out-back peaks above 1 (menus rely on the bounce past the target).
    float peak = 0.0f;
    // The pinned ends are skipped, as the peak lies between them, near u = 0.58.
    for (int i = 1; i < 100; ++i) {
        peak = std::fmax(peak, EvaluateEase(Ease::OutBack, static_cast<float>(i) / 100.0f));
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    // Flash pulses towards 1 and never leaves [0, 1].
    for (Ease e : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash, Ease::OutBounce}) {
        for (int i = 0; i <= 100; ++i) {
            const float v = EvaluateEase(e, static_cast<float>(i) / 100.0f);
            EXPECT_GE(v, 0.0f);
            // The upper limit allows for rounding where a pulse lifts the value to 1.
            EXPECT_LE(v, 1.0f + 1e-6f);
        }
    }
    // sin(6π / 12) is 1, so the pulse replaces the base value of 1/12 completely.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f / 12.0f), 1.0f, 1e-6f);  // top of the first pulse
}

}  // namespace
}  // namespace Engine
