#pragma once
// The game's font for tests that lay out or draw text: loaded from the
// build's generated assets and made the default font. Call it before a
// fixture's SetUp, so the font's atlas exists before the live-object count
// is taken.
#include <string>

namespace Engine {
class Font;
}

namespace Engine::Testing {

// The default font after the call; null (with the reason in `error`) when
// the build's assets hold no font.
Font* UseBuildFont(std::string* error = nullptr);

}  // namespace Engine::Testing
