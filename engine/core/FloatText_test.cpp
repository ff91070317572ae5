// The portable float text must give what the standard library gives, so the
// web build writes and reads the same numbers as the others.
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace Engine::FloatText {
namespace {

// A failed write becomes "<null>", so it shows up as a text mismatch rather than building a string
// from a null end.
std::string Portable(double v, bool isSingle) {
    std::array<char, 48> buf{};
    char* end = FormatPortable(buf.data(), buf.data() + buf.size(), v, isSingle);
    return end == nullptr ? "<null>" : std::string(buf.data(), end);
}
// The argument type picks the Format overload. Where SA_FLOAT_CHARCONV is 0, Format itself calls
// FormatPortable, so the comparison tells something only on builds that use the library.
std::string Library(float v) {
    std::array<char, 48> buf{};
    char* end = Format(buf.data(), buf.data() + buf.size(), v);
    return end == nullptr ? "<null>" : std::string(buf.data(), end);
}
std::string Library(double v) {
    std::array<char, 48> buf{};
    char* end = Format(buf.data(), buf.data() + buf.size(), v);
    return end == nullptr ? "<null>" : std::string(buf.data(), end);
}

TEST(FloatText, PortableFormatMatchesTheLibrary) {
    // 123456789.0f is stored as 123456792 and needs the exact whole digits, while 1.5e7f is
    // shorter with an exponent (7 characters against 8).
    const float floats[] = {0.0f, -0.0f, 1.0f, 0.1f, 0.5f, 1.5f, -2.25f, 100.0f, 1e7f, 1.5e7f, 123456789.0f, 1e10f,
                            1e-4f, 1.25e-5f, 3.14159265f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float f : floats) EXPECT_EQ(Portable(static_cast<double>(f), true), Library(f)) << Library(f);
    const double doubles[] = {0.1, 1.0 / 3.0, 1e22, 1e23, 5e-324, 123456.789, -0.000123, 1e16, 12345678901234567.0};
    for (double d : doubles) EXPECT_EQ(Portable(d, false), Library(d)) << Library(d);

    // Seeded random bit patterns over the whole range.
    std::mt19937_64 rng(7);
    // Raw bits reach every exponent, denormals included, which evenly spread values would hardly
    // touch. The fixed seed makes a mismatch repeatable, and ASSERT stops at the first one.
    for (int i = 0; i < 20000; ++i) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        const double d = std::bit_cast<double>(rng());
        if (!std::isnan(f)) {
            ASSERT_EQ(Portable(static_cast<double>(f), true), Library(f)) << Library(f);
        }
        if (!std::isnan(d)) {
            ASSERT_EQ(Portable(d, false), Library(d)) << Library(d);
        }
    }
    EXPECT_EQ(Portable(std::nan(""), true), "nan");
    std::array<char, 2> tiny{};
    // "123" needs three bytes and the buffer has two.
    EXPECT_EQ(FormatPortable(tiny.data(), tiny.data() + tiny.size(), 123.0, false), nullptr);
}

TEST(FloatText, PortableParseMatchesTheLibrary) {
    // Among these are texts read only in part ("1e" stops after the 1, "1.5xyz" before the x),
    // texts refused outright ("+1", " 1", "-") and values out of range ("1e400").
    const char* texts[] = {"0", "1.5", "-2.25e3", "1e-5", "3.4028235e38", "inf", "-Infinity", "nan", ".5", "5.",
                           "1e", "abc", "", "+1", " 1", "0x1p3", "1.5xyz", "-", "1e400", "-1e400"};
    for (const char* t : texts) {
        const char* end = t + std::char_traits<char>::length(t);
        // Both start from the same number, and the values are compared only after a successful
        // read.
        double a = 42.0, b = 42.0;
        const ParseResult pa = ParsePortable(t, end, a);
        const ParseResult pb = Parse(t, end, b);
        EXPECT_EQ(pa.ec, pb.ec) << "'" << t << "'";
        // The end position must agree on failures as well, since callers may go on from it.
        EXPECT_EQ(pa.ptr - t, pb.ptr - t) << "'" << t << "'";
        // NaN is not equal to itself, so "nan" is checked by its error code and end position
        // alone.
        if (pa.ec == std::errc() && !std::isnan(b)) {
            EXPECT_EQ(a, b) << "'" << t << "'";
        }
        float fa = 7.0f, fb = 7.0f;
        const ParseResult qa = ParsePortable(t, end, fa);
        const ParseResult qb = Parse(t, end, fb);
        EXPECT_EQ(qa.ec, qb.ec) << "'" << t << "' as float";
        if (qa.ec == std::errc() && !std::isnan(fb)) {
            EXPECT_EQ(fa, fb) << "'" << t << "'";
        }
    }
}

}  // namespace
}  // namespace Engine::FloatText
