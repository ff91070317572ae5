#include <gtest/gtest.h>

#include <set>

#include "framework/utils/PerlinNoise.h"
#include "framework/utils/PseudoRandom.h"
#include "framework/utils/RangedValues.h"

namespace Framework {
namespace {

using Engine::Vector2;
using Engine::Vector3;

TEST(RangedFloat, ReversedRange) {
    const RangedFloat r(5.0f, 2.0f);
    EXPECT_TRUE(r.IsRanged());
    EXPECT_EQ(r.Min(), 2.0f);
    EXPECT_EQ(r.Max(), 5.0f);
    EXPECT_EQ(r.MinMax(), Vector2(2, 5));
    EXPECT_EQ(r.FirstSecond(), Vector2(5, 2));
    EXPECT_EQ(r.Range(), 3.0f);
    EXPECT_EQ(r.Lerp(0.0f), 5.0f);
    EXPECT_EQ(r.Lerp(1.0f), 2.0f);
    EXPECT_EQ(r.Lerp(2.0f), -1.0f);  // not clamped
    EXPECT_EQ(r.RemapTo01(5.0f), 0.0f);
    EXPECT_EQ(r.RemapTo01FromMinMax(5.0f), 1.0f);
    EXPECT_EQ(r.Clamp(9.0f), 5.0f);
    for (int i = 0; i < 50; ++i) {
        const float v = r.GetRandom();
        EXPECT_TRUE(v >= 2.0f && v <= 5.0f) << v;
    }
}

TEST(RangedFloat, SingleValue) {
    RangedFloat r = 4.0f;
    EXPECT_FALSE(r.IsRanged());
    EXPECT_EQ(r.Min(), 4.0f);
    EXPECT_EQ(r.Max(), 4.0f);
    EXPECT_EQ(r.Lerp(0.7f), 4.0f);
    EXPECT_EQ(r.Clamp(-3.0f), 4.0f);
    EXPECT_EQ(r.GetRandom(), 4.0f);
    EXPECT_EQ(r.Range(), 0.0f);
    EXPECT_EQ(r.RemapTo01(9.0f), 0.0f);
    EXPECT_TRUE(r.IsValueInRange(4.000001f));
    EXPECT_FALSE(r.IsValueInRange(4.1f));
    r.Set(7.0f, 9.0f);  // stays single
    EXPECT_EQ(r.GetRandom(), 7.0f);
    const RangedFloat doubled = r * 2.0f;
    EXPECT_FALSE(doubled.IsRanged());
    EXPECT_EQ(doubled.SingleValue(), 14.0f);
}

TEST(RangedFloat, MeetingEndsBoundsAndRandoms) {
    const RangedFloat meet(3.0f, 3.0f);
    EXPECT_TRUE(meet.IsValueInRange(3.000001f));
    EXPECT_TRUE(meet.IsValueInRangeExceptBounds(3.0f));
    EXPECT_EQ(meet.RemapTo01(3.0f), 0.0f);
    EXPECT_EQ(meet.RemapTo01FromMinMax(3.0f), 0.0f);
    const RangedFloat unit(0.0f, 1.0f);
    EXPECT_TRUE(unit.IsValueInRange(1.0f));
    EXPECT_FALSE(unit.IsValueInRangeExceptBounds(1.0f));
    EXPECT_EQ(RangedFloat(-1.5f, -1.5f).GetRandomInt(), -1);
    const RangedFloat scaled = RangedFloat(2.0f, 3.0f) * 2.0f;
    EXPECT_TRUE(scaled.IsRanged());
    EXPECT_EQ(scaled.FirstSecond(), Vector2(4, 6));
    EXPECT_EQ(RangedFloat(350.0f, 10.0f).LerpAngle(0.5f), 360.0f);
    Utils::PseudoRandom a(3), b(3);
    EXPECT_EQ(unit.GetRandom(a), unit.GetRandom(b));
    const RangedFloat zero{};
    EXPECT_TRUE(zero.IsRanged());  // zero-initialised: a range from 0 to 0
}

TEST(RangedInt, RandomCoversBothEndsInEitherOrder) {
    for (const RangedInt r : {RangedInt(2, 4), RangedInt(4, 2)}) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(r.GetRandom());
        EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
        EXPECT_EQ(r.Min(), 2.0f);
        EXPECT_EQ(r.Max(), 4.0f);
    }
    const RangedInt single = 7;
    EXPECT_EQ(single.GetRandom(), 7);
    Utils::PseudoRandom p(1);
    EXPECT_EQ(single.GetRandom(p), 7);
}

TEST(Toggles, ConversionsIgnoreTheFlag) {
    const ToggleFloat off(7.0f, false);
    EXPECT_EQ(static_cast<float>(off), 7.0f);
    const ToggleFloat on = 3.0f;
    EXPECT_TRUE(on.enabled);
    const ToggleInt flagOnly(true);
    EXPECT_EQ(flagOnly.value, 0);
    EXPECT_TRUE(flagOnly.enabled);
    const ToggleVector3 uniform = 2.0f;
    EXPECT_EQ(uniform.Value(), Vector3(2, 2, 0));
    EXPECT_EQ(static_cast<Vector3>(uniform), Vector3(2, 2, 2));
    const ToggleVector2 v2(Vector2(1, 2), false);
    EXPECT_EQ(v2.Value(), Vector2(1, 2));
    EXPECT_EQ(static_cast<Vector2>(ToggleVector2(5.0f)), Vector2(5, 5));

    Types::ToggleRangedInt off2(RangedInt(1, 3), false);
    const Types::ToggleRangedInt copy = off2;
    EXPECT_FALSE(copy.enabled);  // an ordinary copy keeps the flag
    const auto enabled = Types::ToggleRangedInt::EnabledCopyOf(off2);
    EXPECT_TRUE(enabled.enabled);
    EXPECT_EQ(static_cast<RangedInt>(enabled).maxValue, 3);
    const Types::ToggleRangedFloat fromValue = RangedFloat(2.0f);
    EXPECT_TRUE(fromValue.enabled);
}

using Utils::PerlinNoise;

TEST(PerlinNoise, LatticeZerosRangeAndPeriod) {
    EXPECT_EQ(PerlinNoise::Perm()[256], 151);
    EXPECT_EQ(std::set<int>(PerlinNoise::Perm().begin(), PerlinNoise::Perm().end() - 1).size(), 256u);
    for (int i = -3; i < 300; i += 7) {
        const float f = static_cast<float>(i);
        EXPECT_EQ(PerlinNoise::Evaluate(f), 0.0f);
        EXPECT_EQ(PerlinNoise::Evaluate(f, f + 1.0f), 0.0f);
        EXPECT_EQ(PerlinNoise::Evaluate(f, 2.0f, f), 0.0f);
    }
    bool nonZero = false;
    for (int i = 0; i < 1000; ++i) {
        const float x = static_cast<float>(i) * 0.0137f - 3.0f;
        const float n = PerlinNoise::Evaluate(x);
        EXPECT_TRUE(n >= -1.0f && n <= 1.0f) << x;
        nonZero |= n != 0.0f;
    }
    EXPECT_TRUE(nonZero);
    EXPECT_EQ(PerlinNoise::Evaluate(0.25f), PerlinNoise::Evaluate(256.25f));
    EXPECT_EQ(PerlinNoise::Evaluate(0.25f, 0.75f), PerlinNoise::Evaluate(256.25f, 512.75f));
    EXPECT_EQ(PerlinNoise::Evaluate(0.25f, 0.5f, 0.75f), PerlinNoise::Evaluate(0.25f, 256.5f, 0.75f));
}

TEST(PerlinNoise, FractalSums) {
    const float p = 0.37f;
    EXPECT_EQ(PerlinNoise::EvaluateFractal(p, 1, 2.0f, 0.5f), PerlinNoise::Evaluate(p));
    EXPECT_EQ(PerlinNoise::EvaluateFractal(p, 0, 2.0f, 0.5f), PerlinNoise::Evaluate(p));
    const float want =
        (PerlinNoise::Evaluate(p) + 0.5f * PerlinNoise::Evaluate(2.0f * p) + 0.25f * PerlinNoise::Evaluate(4.0f * p)) /
        1.75f;
    EXPECT_NEAR(PerlinNoise::EvaluateFractal(p, 3, 2.0f, 0.5f), want, 1e-6f);
    EXPECT_EQ(PerlinNoise::EvaluateFractal(Vector3(0.1f, 0.2f, 0.3f), 1, 2.0f, 0.5f),
              PerlinNoise::Evaluate(0.1f, 0.2f, 0.3f));
}

}  // namespace
}  // namespace Framework
