#pragma once
// The nickname as the menus store it: valid UTF-8 (bad bytes as U+FFFD),
// without control characters, trimmed of spaces at both ends (Unicode
// spaces too), and at most MaxCodePoints code points (cut at a code point,
// the cut end trimmed again). An empty result stays empty: the boards show
// their "you" text for it.
#include <string>
#include <string_view>

namespace Shell {

class PlayerName {
public:
    static constexpr int MaxCodePoints = 20;
    static std::string Clean(std::string_view typed);
};

}  // namespace Shell
