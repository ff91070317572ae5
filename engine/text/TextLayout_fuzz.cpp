// Texts come from players' names, feeds and localisation sheets: laying out
// any bytes must end, stay inside its buffers and give finite quads.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/testing/TestFont.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Font* font = Engine::Testing::UseBuildFont();
    if (font == nullptr) __builtin_trap();
    static Engine::TextLayout layout;
    if (size < 4) return 0;
    // The first bytes pick the settings, the rest is the text.
    Engine::TextLayoutSettings s;
    s.font = font;
    s.fontSize = 1 + data[0] % 64;
    s.alignment = static_cast<Engine::TextAnchor>(data[1] % 9);
    s.horizontalOverflow = (data[2] & 1) != 0 ? Engine::HorizontalWrapMode::Wrap : Engine::HorizontalWrapMode::Overflow;
    s.rect = {0.0f, 0.0f, static_cast<float>(data[3]) * 2.0f, 100.0f};
    s.lineSpacing = 1.0f + static_cast<float>(data[2] >> 4) * 0.25f;
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
    if (!layout.Populate(text, s)) __builtin_trap();
    if (layout.LineCount() < 1) __builtin_trap();
    int expectedVertex = 0;
    for (const auto& c : layout.Characters()) {
        if (c.vertexIndex != expectedVertex) __builtin_trap();
        expectedVertex += 4;
        if (c.sourceIndex < 0 || c.sourceLength < 1 ||
            static_cast<std::size_t>(c.sourceIndex) + static_cast<std::size_t>(c.sourceLength) > text.size()) {
            __builtin_trap();
        }
        if (c.line < 0 || c.line >= layout.LineCount()) __builtin_trap();
        for (const auto& p : c.corners) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
        }
    }
    // Wrapped lines fit the width, except one character wider than it (with
    // any zero-width marks on it).
    if (s.horizontalOverflow == Engine::HorizontalWrapMode::Wrap) {
        const auto chars = layout.Characters();
        for (const auto& line : layout.Lines()) {
            int advancing = 0;
            for (int i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
                if (font->GetGlyph(chars[static_cast<std::size_t>(i)].codePoint).advance > 0.0f) ++advancing;
            }
            if (advancing > 1 && line.width > s.rect.width + 0.01f) __builtin_trap();
        }
    }
    return 0;
}
