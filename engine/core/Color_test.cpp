/*
 * Pins down the numeric rules of the colour types: how floats become bytes, which operations
 * clamp, and how hue behaves at its edges. The conversion tests run tables of cases and then
 * convert back, so both directions are checked against each other. Byte results are compared
 * exactly, computed HSV values within a tolerance.
 */
#include "engine/core/Color.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Color, ToColor32RoundsHalfEvenAfterClamping) {
    struct Case {
        float c;
        std::uint8_t want;
    };
    const Case cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f / 255.0f, 0},   // exactly 0.5: ties to even
        {2.5f / 255.0f, 2},   // 2.5 -> 2, not 3
        {6.5f / 255.0f, 6},
        {0.5f, 128},          // 127.5 -> 128
        {0.25f, 64},          // 63.75
        {-0.5f, 0},
        {1.3f, 255},
        {kNaN, 0},
        {std::numeric_limits<float>::infinity(), 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(Color32::ToByte(c.c), c.want);
        // Packing the same value in all four channels shows that alpha follows the same rule as
        // the colours.
        const Color32 packed(Color{c.c, c.c, c.c, c.c});
        EXPECT_EQ(packed, Color32(c.want, c.want, c.want, c.want));
    }
}

TEST(Color, Color32BackIsByteOver255AndRoundTrips) {
    EXPECT_EQ(Color(Color32(255, 0, 51, 128)), Color(1.0f, 0.0f, 51.0f / 255.0f, 128.0f / 255.0f));
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int v = 0; v <= 255; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        EXPECT_EQ(Color32::ToByte(Color(Color32(b, b, b, b)).r), b);
    }
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {5, 10, 255, 255}, 0.5f), Color32(2, 5, 128, 128));  // 2.5 -> 2, 127.5 -> 128
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {5, 10, 255, 255}, 3.0f), Color32(5, 10, 255, 255));
}

TEST(Color, ArithmeticIsUnclamped) {
    // Doubling a float changes only its exponent, so exact comparison works here; alpha is scaled
    // to 2 as well.
    const Color c = Color(0.8f, 0.5f, 0.25f, 1.0f) * 2.0f;
    EXPECT_EQ(c, Color(1.6f, 1.0f, 0.5f, 2.0f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color(1, 1, 1, 1), 1.5f), Color(1.5f, 1.5f, 1.5f, 1.5f));
    EXPECT_EQ(Color::Red() * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.0f, 0.0f, 0.5f));
}

TEST(Color, HSVConversions) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, 0.0f, 1.0f, 1.0f},
        {{0, 1, 0, 1}, 1.0f / 3.0f, 1.0f, 1.0f},
        {{0, 0, 1, 1}, 2.0f / 3.0f, 1.0f, 1.0f},
        {{1, 0, 1, 1}, 5.0f / 6.0f, 1.0f, 1.0f},  // magenta: a negative sector wraps
        {{0.5f, 0.5f, 0.5f, 1}, 0.0f, 0.0f, 0.5f},
        {{0, 0, 0, 1}, 0.0f, 0.0f, 0.0f},
        {{1.3f, 0.65f, 0.65f, 1}, 0.0f, 0.5f, 1.3f},  // value may exceed 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b);
        // No expected value is negative, so an output left unwritten fails the checks below.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f);
        EXPECT_NEAR(s, c.s, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
        EXPECT_GE(h, 0.0f);
        // A full turn must be reported as 0, which is why 1 itself is excluded.
        EXPECT_LT(h, 1.0f);
        const Color back = Color::HSVToRGB(h, s, v);
        // Looser than the HSV checks, as the errors of two conversions add up.
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
        EXPECT_EQ(back.a, 1.0f);
    }
    // Alpha is always 1, v is kept as given, and a hue of a full turn is red.
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 1.3f), Color(1.3f, 1.3f, 1.3f, 1.0f));
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color(1, 0, 0, 1));
    // 1.25 and 0.25 are exact in binary, so wrapping loses nothing and the results can be compared
    // for equality.
    const Color wrapped = Color::HSVToRGB(1.25f, 1.0f, 1.0f);
    const Color quarter = Color::HSVToRGB(0.25f, 1.0f, 1.0f);
    EXPECT_EQ(wrapped, quarter);
    EXPECT_EQ(Color::HSVToRGB(kNaN, 1.0f, 1.0f), Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace Engine
