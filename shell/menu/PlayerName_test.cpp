// What a typed nickname becomes before it is stored.
#include "shell/menu/PlayerName.h"

#include <gtest/gtest.h>

namespace Shell {
namespace {

// Each row is cleaned twice, once from the typed text and once from the expected result, so a
// change that makes Clean alter its own output fails here too.
TEST(PlayerNameTest, TrimsStripsControlsKeepsValidUtf8AndCapsAt20CodePoints) {
    struct Row {
        const char* what;
        std::string typed;
        std::string stored;
    };
    // "No\xFF" and "dle" are separate literals because d is a hex digit and would join the escape.
    // In the row cut before a space, 19 letters and the space make 20 code points, and the second
    // trim leaves 19. The emoji row has 21 code points, so one x is lost.
    const Row rows[] = {
        {"plain", "Noodle", "Noodle"},
        {"trimmed", "  Noodle \t", "Noodle"},
        {"inner spaces kept", "Big  Noodle", "Big  Noodle"},
        {"unicode spaces trimmed", "\u3000\u00A0Noodle\u2003", "Noodle"},
        {"controls out", "No\x01od\nle\x7F", "Noodle"},
        {"C1 controls out", "Noo\u0085dle", "Noodle"},
        {"bad bytes replaced", "No\xFF" "dle", "No\uFFFDdle"},
        {"cut sequence replaced byte by byte", "Noodle\xE2\x82", "Noodle\uFFFD\uFFFD"},
        {"20 kept", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {"21 capped", "abcdefghijklmnopqrstu", "abcdefghijklmnopqrst"},
        {"capped by code points, not bytes", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"},
        {"emoji count once each", std::string(21, 'x').replace(0, 1, "\U0001F40D"),
         "\U0001F40D" + std::string(19, 'x')},
        {"a cut before a space is trimmed", "abcdefghijklmnopqrs tuv", "abcdefghijklmnopqrs"},
        {"leading spaces do not count", "     abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {"empty stays empty", "", ""},
        {"only spaces and controls", " \t\r\n \x02 ", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PlayerName::Clean(row.typed), row.stored) << row.what;
        // Cleaning is stable: a stored name stays as it is.
        EXPECT_EQ(PlayerName::Clean(row.stored), row.stored) << row.what;
    }
}

}  // namespace
}  // namespace Shell
