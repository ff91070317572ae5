/*
 * Checks gradients, min-max curves and gradients, HSL conversion and their JSON forms against
 * values worked out by hand. The gradient table passes a label with its rows, so that a failure
 * names the case. JSON tests parse text into an object, evaluate or compare it, then send it
 * through ToJson and ReadJson again and expect an equal result. The looped rejection tests also
 * require that a failed read leaves its target as it was.
 */
#include "engine/anim/Gradient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/anim/AnimJson.h"
#include "engine/testing/EngineTest.h"

namespace Engine {
namespace {

using nlohmann::json;

void ExpectColorNear(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// Colour keys stop short of 0 and 1 while alpha runs from 0 to 1 in step with time. In Blend mode
// the resulting alpha therefore shows the clamped time, even where the colour is held at an end
// key.
Gradient RedToBlue(GradientMode mode) {
    return Gradient({{Color::Red(), 0.25f}, {Color(0.0f, 1.0f, 0.0f), 0.5f}, {Color::Blue(), 0.75f}},
                    {{0.0f, 0.0f}, {1.0f, 1.0f}}, mode);
}

TEST(GradientTest, EvaluatesBlendAndFixedKeys) {
    struct Case {
        const char* what;
        Gradient g;
        float t;
        Color expected;
    };
    // In the second row, 0.375 lies halfway between red at 0.25 and green at 0.5, which gives half
    // of both, and alpha equals the time, 0.375.
    const Case cases[] = {
        {"default is opaque white", Gradient(), 0.3f, Color::White()},
        {"blend between keys", RedToBlue(GradientMode::Blend), 0.375f, Color(0.5f, 0.5f, 0.0f, 0.375f)},
        {"end key holds before the first key", RedToBlue(GradientMode::Blend), 0.1f, Color(1.0f, 0.0f, 0.0f, 0.1f)},
        {"end key holds after the last key", RedToBlue(GradientMode::Blend), 0.9f, Color(0.0f, 0.0f, 1.0f, 0.9f)},
        {"time clamped above 1", RedToBlue(GradientMode::Blend), 7.0f, Color(0.0f, 0.0f, 1.0f, 1.0f)},
        {"time clamped below 0", RedToBlue(GradientMode::Blend), -3.0f, Color(1.0f, 0.0f, 0.0f, 0.0f)},
        {"NaN reads as 0", RedToBlue(GradientMode::Blend), NAN, Color(1.0f, 0.0f, 0.0f, 0.0f)},
        // Fixed: the first key at or after t; alpha keys at 0 and 1 give 1 past 0.
        {"fixed takes the next key", RedToBlue(GradientMode::Fixed), 0.3f, Color(0.0f, 1.0f, 0.0f, 1.0f)},
        {"fixed exactly on a key", RedToBlue(GradientMode::Fixed), 0.5f, Color(0.0f, 1.0f, 0.0f, 1.0f)},
        {"fixed at 0", RedToBlue(GradientMode::Fixed), 0.0f, Color(1.0f, 0.0f, 0.0f, 0.0f)},
    };
    for (const auto& c : cases) {
        ExpectColorNear(c.g.Evaluate(c.t), c.expected, c.what);
    }
    // 8-bit through the core rule.
    EXPECT_EQ(Color32(RedToBlue(GradientMode::Blend).Evaluate(0.375f)), Color32(128, 128, 0, 96));
}

TEST(GradientTest, KeysAreClampedSortedAndColourKeysCarryNoAlpha) {
    // Times 2 and -1 clamp to 1 and 0, and sorting then puts black first. The NaN alpha time
    // becomes 0.
    Gradient g({{Color(0.2f, 0.2f, 0.2f, 0.0f), 2.0f}, {Color::Black(), -1.0f}}, {{0.5f, NAN}});
    ASSERT_EQ(g.ColorKeys().size(), 2u);
    EXPECT_EQ(g.ColorKeys()[0].time, 0.0f);
    EXPECT_EQ(g.ColorKeys()[1].time, 1.0f);
    EXPECT_EQ(g.AlphaKeys()[0].time, 0.0f);
    // Halfway from black to 0.2 grey is 0.1. Alpha is 0.5 from the single alpha key, so the 0
    // alpha given with the grey key has no effect.
    ExpectColorNear(g.Evaluate(0.5f), Color(0.1f, 0.1f, 0.1f, 0.5f), "mid");
}

TEST(MinMaxTest, CurveModesAndMultiplier) {
    // The text bend's default envelope.
    const MinMaxCurve envelope(1.0f, AnimationCurve{Keyframe(0.0f, -1.0f), Keyframe(1.0f, -1.0f)},
                               AnimationCurve{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 1.0f)});
    EXPECT_EQ(envelope.mode, MinMaxCurveMode::TwoCurves);
    // Leaving out the second argument gives the upper curve. With it, the result lies that far
    // from the lower to the upper curve: -1 + 0.25 * 2 = -0.5.
    EXPECT_EQ(envelope.Evaluate(0.3f), 1.0f);
    EXPECT_EQ(envelope.Evaluate(0.3f, 0.0f), -1.0f);
    EXPECT_EQ(envelope.Evaluate(0.3f, 0.25f), -0.5f);

    const MinMaxCurve ramp(3.0f, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    // The line reaches 1 at time 0.5 and 2 at its end, and the multiplier of 3 turns these into 3
    // and a maximum of 6.
    EXPECT_FLOAT_EQ(ramp.Evaluate(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(ramp.MaxValue(), 6.0f);
    const MinMaxCurve range(2.0f, 4.0f);
    EXPECT_EQ(range.Evaluate(0.9f, 0.5f), 3.0f);
    EXPECT_EQ(range.MaxValue(), 4.0f);
    const MinMaxCurve constant = 5.0f;
    EXPECT_EQ(constant.Evaluate(0.1f, 0.0f), 5.0f);
}

TEST(MinMaxTest, GradientModes) {
    const Gradient g = RedToBlue(GradientMode::Blend);
    ExpectColorNear(MinMaxGradient(Color::Cyan()).Evaluate(0.5f, 0.0f), Color::Cyan(), "colour");
    ExpectColorNear(MinMaxGradient(Color::Black(), Color::White()).Evaluate(0.0f, 0.25f),
                    Color(0.25f, 0.25f, 0.25f, 1.0f), "two colours");
    ExpectColorNear(MinMaxGradient(g).Evaluate(0.375f, 0.0f), g.Evaluate(0.375f), "gradient");
    MinMaxGradient random(g);
    // In this mode the second argument picks the point on the gradient and the time is ignored:
    // time 0 with 0.75 must match the gradient at 0.75.
    random.mode = MinMaxGradientMode::RandomColor;
    ExpectColorNear(random.Evaluate(0.0f, 0.75f), g.Evaluate(0.75f), "random point of the gradient");
    // At 0.75 the default gradient is white with alpha 1 and g is blue with alpha 0.75, so halfway
    // between them is (0.5, 0.5, 1, 0.875).
    ExpectColorNear(MinMaxGradient(Gradient(), g).Evaluate(0.75f, 0.5f), Color(0.5f, 0.5f, 1.0f, 0.875f),
                    "two gradients");
}

TEST(ColorSpaceTest, HslRoundTripsAndHandlesGreyAndWrap) {
    struct Case {
        Color rgb;
        float h, s, l;
    };
    // Last row worked out: the largest channel is 0.6 and the smallest 0.2, so l = 0.4, s = 0.4 /
    // 0.8 = 0.5 and h = (4 - 0.2 / 0.4) / 6 = 7/12. Grey has no hue, and 0 is expected for it.
    const Case cases[] = {
        {Color::Red(), 0.0f, 1.0f, 0.5f},
        {Color(0.0f, 1.0f, 0.0f), 1.0f / 3.0f, 1.0f, 0.5f},
        {Color(0.0f, 0.0f, 0.5f), 2.0f / 3.0f, 1.0f, 0.25f},
        {Color(1.0f, 0.5f, 0.5f), 0.0f, 1.0f, 0.75f},
        {Color(0.5f, 0.5f, 0.5f), 0.0f, 0.0f, 0.5f},
        {Color(0.2f, 0.4f, 0.6f), 7.0f / 12.0f, 0.5f, 0.4f},
    };
    for (const auto& c : cases) {
        // Starting from -1, which no row expects, makes an output that was left unwritten fail.
        float h = -1.0f, s = -1.0f, l = -1.0f;
        RGBToHSL(c.rgb, h, s, l);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(l, c.l, 1e-5f);
        ExpectColorNear(HSLToRGB(h, s, l), Color(c.rgb.r, c.rgb.g, c.rgb.b, 1.0f), "back to RGB");
    }
    ExpectColorNear(HSLToRGB(1.0f + 1.0f / 3.0f, 1.0f, 0.5f, 0.5f), Color(0.0f, 1.0f, 0.0f, 0.5f), "hue wraps");
    ExpectColorNear(HSLToRGB(NAN, 1.0f, 0.5f), Color::Red(), "NaN hue reads as 0");
}

class GradientJsonTest : public Testing::EngineTest {};

TEST_F(GradientJsonTest, ReadsWritesAndRejects) {
    Gradient g;
    std::string error;
    // Colour entries hold time, r, g, b and alpha entries hold time, alpha. This is red at 0 and
    // blue at 1, so Fixed mode at 0.5 gives blue.
    ASSERT_TRUE(ReadJson(json::parse(R"({"mode":"Fixed","color":[[0,1,0,0],[1,0,0,1]],"alpha":[[0.5,0.25]]})"), g,
                         error))
        << error;
    EXPECT_EQ(g.mode, GradientMode::Fixed);
    ExpectColorNear(g.Evaluate(0.5f), Color(0.0f, 0.0f, 1.0f, 0.25f), "fixed");

    Gradient back;
    ASSERT_TRUE(ReadJson(ToJson(g), back, error)) << error;
    EXPECT_EQ(back, g);

    // No keys in the data: white, alpha 1.
    Gradient fresh({{Color::Red(), 0.0f}}, {});
    // The target starts with a red key, so this shows that absent keys reset to the defaults
    // instead of keeping what was there.
    ASSERT_TRUE(ReadJson(json::parse(R"({})"), fresh, error));
    EXPECT_EQ(fresh, Gradient());

    for (const char* bad : {R"([])", R"({"mode":"Smooth"})", R"({"color":[[0,1,0]]})", R"({"alpha":[[0,"a"]]})",
                            R"({"color":{"t":0}})"}) {
        // A fresh copy for each bad input exposes a reader that changes some fields before it
        // fails.
        Gradient target = g;
        EXPECT_FALSE(ReadJson(json::parse(bad), target, error)) << bad;
        EXPECT_EQ(target, g) << bad;
    }
}

TEST_F(GradientJsonTest, MinMaxKeepsMissingFieldsAndRejectsBadOnes) {
    MinMaxCurve v(1.0f, AnimationCurve{Keyframe(0.0f, -1.0f), Keyframe(1.0f, -1.0f)},
                  AnimationCurve{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 1.0f)});
    std::string error;
    ASSERT_TRUE(ReadJson(json::parse(R"({"multiplier":2})"), v, error)) << error;
    EXPECT_EQ(v.mode, MinMaxCurveMode::TwoCurves);
    // The curves were not in the data and must survive: the lower curve's -1 times the new
    // multiplier 2.
    EXPECT_EQ(v.Evaluate(0.5f, 0.0f), -2.0f);

    MinMaxCurve back;
    ASSERT_TRUE(ReadJson(ToJson(v), back, error)) << error;
    for (float t : {0.0f, 0.5f, 1.0f}) {
        // A pick of 0.3 mixes both curves, (-1 + 0.3 * 2) * 2 = -0.8, so a loss in either curve or
        // in the multiplier shows.
        EXPECT_EQ(back.Evaluate(t, 0.3f), v.Evaluate(t, 0.3f));
    }

    const MinMaxCurve before = v;
    // 1e40 is valid JSON but too large for a float. The bare 5 must stay last, because the message
    // checked after the loop is the one it leaves behind.
    for (const char* bad : {R"({"mode":"Random"})", R"({"multiplier":"2"})", R"({"max":[[0]]})",
                            R"({"constantMin":1e40})", R"(5)"}) {
        EXPECT_FALSE(ReadJson(json::parse(bad), v, error)) << bad;
        EXPECT_EQ(v, before) << bad;
    }
    EXPECT_EQ(error, "a min-max curve must be an object");

    MinMaxGradient mg;
    ASSERT_TRUE(ReadJson(json::parse(R"({"mode":"TwoColors","colorMin":[0,0,0],"colorMax":[1,1,1,0.5]})"), mg, error))
        << error;
    // Three numbers mean alpha 1, so halfway to the second colour's 0.5 is 0.75.
    ExpectColorNear(mg.Evaluate(0.0f, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.75f), "two colours from data");
    MinMaxGradient mgBack;
    ASSERT_TRUE(ReadJson(ToJson(mg), mgBack, error)) << error;
    EXPECT_EQ(mgBack, mg);
    EXPECT_FALSE(ReadJson(json::parse(R"({"colorMax":[1,1]})"), mg, error));
    EXPECT_EQ(error, "\"colorMax\" must be 3 or 4 finite numbers");
    EXPECT_FALSE(ReadJson(json::parse(R"({"max":{"mode":"Blend","alpha":[[0]]}})"), mg, error));
    // A nested error is prefixed with the outer field's name, then gives the key list and the
    // entry's index.
    EXPECT_EQ(error, "\"max\": \"alpha\" entry 0 must be 2 finite numbers");
}

}  // namespace
}  // namespace Engine
