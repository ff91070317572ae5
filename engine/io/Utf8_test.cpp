#include "engine/io/Utf8.h"

#include <gtest/gtest.h>

namespace Engine::Utf8 {
namespace {

// Each ill-formed maximal subpart becomes one U+FFFD, as Unicode recommends.
TEST(Utf8, SanitizeReplacesEachMaximalSubpart) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xC0\xAF", R + R},                   // overlong
        {"\xED\xA0\x80", R + R + R},           // surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},   // above U+10FFFF
        {"a\xE2\x82", "a" + R},                // truncated at the end
        {"\xE2\x82z", R + "z"},                // truncated in the middle
        {"\xFF\xFE", R + R},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SanitizeUtf8(c.in), c.out) << c.in;
        EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out) << c.in;
        EXPECT_TRUE(IsValidUtf8(SanitizeUtf8(c.in)));
    }
}

// Decoding one code point at a time agrees with the sanitiser on every case:
// the same replacements, and the position always moves forward.
TEST(Utf8, DecodeNextWalksAnyBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    const Case cases[] = {
        {"", U""},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"a\xE2\x82", U"a\uFFFD"},
        {"\xE2\x82z", U"\uFFFDz"},
        {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {std::string("\0", 1), std::u32string(1, U'\0')},
    };
    for (const auto& c : cases) {
        std::u32string got;
        std::size_t pos = 0;
        while (pos < c.in.size()) {
            const std::size_t before = pos;
            got.push_back(DecodeNext(c.in, pos));
            ASSERT_GT(pos, before);
        }
        EXPECT_EQ(got, c.out) << c.in;
        std::string back;
        for (char32_t cp : got) AppendUtf8(back, cp);
        EXPECT_EQ(back, SanitizeUtf8(c.in)) << c.in;
    }
    std::size_t end = 3;
    EXPECT_EQ(DecodeNext("abc", end), U'\uFFFD');
    EXPECT_EQ(end, 3u);
}

}  // namespace
}  // namespace Engine::Utf8
