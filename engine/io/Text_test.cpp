#include "engine/io/Text.h"

#include <gtest/gtest.h>

namespace Engine::Text {
namespace {

// Each ill-formed maximal subpart becomes one U+FFFD, as Unicode recommends.
TEST(Text, SanitizeReplacesEachMaximalSubpart) {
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

}  // namespace
}  // namespace Engine::Text
