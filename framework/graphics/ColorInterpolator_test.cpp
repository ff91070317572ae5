/*
 * Checks the cyclic colour list with tables of cases and small hand-made lists: blending and
 * wrapping, stored progress, hexadecimal channels and recolouring. The position and progress tests
 * start from red, green and blue at indices 0, 1 and 2, so an expected blend can be read off the
 * position's fraction. Comparisons of whole colours go through one helper with a tolerance.
 */
#include "framework/graphics/ColorInterpolator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Framework::Graphics {
namespace {

using Engine::Color;

// The label names the failing row, since many cases report from these same four lines.
void ExpectColor(const Color& got, const Color& want, const char* what, float tol = 1e-5f) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
    EXPECT_NEAR(got.a, want.a, tol) << what;
}

ColorInterpolator Rgb() {
    const Color colors[] = {Color::Red(), Color::Green(), Color::Blue()};
    return ColorInterpolator(colors, 0.0f);
}

TEST(ColorInterpolatorTest, BlendsNeighboursAndWrapsBothWays) {
    const ColorInterpolator ci = Rgb();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // For position 2.5 the index is 2 (blue) and the successor is 0 (red), so half of each is
    // expected; -0.5 wraps to the same place. The banded flag picks the unblended reader.
    struct Case {
        const char* name;
        float position;
        bool banded;
        Color expected;
    } const cases[] = {
        {"midpoint of red and green", 0.5f, false, {0.5f, 0.5f, 0.0f, 1.0f}},
        {"last blends back into the first", 2.5f, false, {0.5f, 0.0f, 0.5f, 1.0f}},
        {"3.25 is 0.25", 3.25f, false, {0.75f, 0.25f, 0.0f, 1.0f}},
        {"-0.5 is 2.5", -0.5f, false, {0.5f, 0.0f, 0.5f, 1.0f}},
        {"banded 1.99 is green", 1.99f, true, Color::Green()},
        {"banded -0.01 is blue", -0.01f, true, Color::Blue()},
        {"infinity counts as 0", inf, false, Color::Red()},
        {"NaN counts as 0", nan, true, Color::Red()},
        {"a huge position still lands inside", 3.0e9f, false, ci.GetColor(std::fmod(3.0e9f, 3.0f))},
    };
    for (const auto& c : cases) {
        ExpectColor(c.banded ? ci.GetColorBanded(c.position) : ci.GetColor(c.position), c.expected, c.name);
    }
}

TEST(ColorInterpolatorTest, ProgressIsStoredWrappedAndAnEmptyListStaysAtZero) {
    ColorInterpolator ci = Rgb();
    // 7.5 less two full rounds of 3 is 1.5, which is half of the list when normalized.
    ci.SetProgress(7.5f);
    EXPECT_FLOAT_EQ(ci.Progress(), 1.5f);
    EXPECT_FLOAT_EQ(ci.ProgressNormalized(), 0.5f);
    ci.SetProgressNormalized(0.25f);
    EXPECT_FLOAT_EQ(ci.Progress(), 0.75f);
    ci.SetProgress(-0.0000001f);  // rounds up to 3 itself
    EXPECT_GE(ci.Progress(), 0.0f);
    // The bound is strict because 3 would stand for an index after the last colour.
    EXPECT_LT(ci.Progress(), 3.0f);

    ColorInterpolator empty;
    empty.SetProgress(2.0f);
    EXPECT_EQ(empty.Progress(), 0.0f);  // not NaN from a wrap by zero
    EXPECT_EQ(empty.ProgressNormalized(), 0.0f);
    ExpectColor(empty.GetColor(1.0f), Color::White(), "empty blended");
    ExpectColor(empty.GetColorBanded(1.0f), Color::White(), "empty banded");
    ExpectColor(empty.Color(), Color::White(), "empty current");
}

TEST(ColorInterpolatorTest, HexChannelsUseTheFactorNotADivisionBy255) {
    struct Case {
        // Values from 0x80000000 up do not fit a positive int32, so such a row is written unsigned
        // and cast.
        std::int32_t hex;
        bool alpha;
        Color expected;
    } const cases[] = {
        {0xFF8000, false, {0.9996f, 0.50176f, 0.0f, 1.0f}},
        {0x000000, false, {0.0f, 0.0f, 0.0f, 1.0f}},
        {0x00FF00, false, {0.0f, 0.9996f, 0.0f, 1.0f}},
        {static_cast<std::int32_t>(0xFF800040u), true, {0.9996f, 0.50176f, 0.0f, 64.0f * 0.00392f}},
        {static_cast<std::int32_t>(0x000000FFu), true, {0.0f, 0.0f, 0.0f, 0.9996f}},
    };
    for (const auto& c : cases) {
        const Color got = c.alpha ? ColorHelper::FromHexWithAlpha(c.hex) : ColorHelper::FromHex(c.hex);
        // For 0x80 the factor gives 0.50176 and a division by 255 about 0.50196; the tolerance is
        // far below that gap.
        ExpectColor(got, c.expected, "hex", 1e-6f);
    }
    const std::int32_t hexes[] = {0xFF0000, 0x0000FF};
    const ColorInterpolator ci(hexes, 0.5f);
    EXPECT_EQ(ci.NumColors(), 2);
    // Halfway between the two colours, red and blue each hold half of 0.9996.
    ExpectColor(ci.Color(), {0.4998f, 0.0f, 0.4998f, 1.0f}, "hex list", 1e-5f);
}

TEST(ColorInterpolatorTest, HsvRewritesMakeEveryColourOpaque) {
    // The two entries differ only in alpha, so equal results below show that the 0.5 was replaced
    // by 1.
    const Color colors[] = {Color::Red(), {1.0f, 0.0f, 0.0f, 0.5f}};
    ColorInterpolator ci(colors, 0.0f);
    ci.ColorShift(0.5f);
    ExpectColor(ci[0], Color::Cyan(), "shifted red", 1e-5f);
    ExpectColor(ci[1], Color::Cyan(), "shifted half-transparent red", 1e-5f);

    // Grey has no saturation, so only its value decides the outcome, and the expected results are
    // plain white and black.
    const Color grey[] = {{0.5f, 0.5f, 0.5f, 0.3f}};
    ColorInterpolator g(grey, 0.0f);
    g.Brighten(0.8f);  // value clamps at 1
    ExpectColor(g[0], Color::White(), "brightened", 1e-5f);
    // Works on the colour that Brighten has already made white, so the order of these two calls
    // matters.
    g.Darken(2.0f);
    ExpectColor(g[0], Color::Black(), "darkened", 1e-5f);

    const Color quarter[] = {{0.25f, 0.25f, 0.25f, 0.3f}};
    ColorInterpolator gamma(quarter, 0.0f);
    // The square root of 0.25 is 0.5, while the alpha of 0.3 must come through without the power.
    gamma.GammaCorection(2.0f);
    ExpectColor(gamma[0], {0.5f, 0.5f, 0.5f, 0.3f}, "gamma keeps alpha", 1e-5f);
}

}  // namespace
}  // namespace Framework::Graphics
