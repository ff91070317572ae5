#pragma once
// Text layout: UTF-8 text into lines and one quad per visible character
// inside a rect (y up). Lines break at '\n' and, when wrapping, at spaces
// within the rect's width (a word wider than the rect breaks between its
// characters). Lines are aligned horizontally and the block vertically by a
// TextAnchor. Bad UTF-8 lays out as U+FFFD; characters the font lacks get its
// replacement glyph. The buffers keep their capacity, so laying out again
// allocates nothing once warm.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/TextAnchor.h"
#include "engine/core/Vector.h"

namespace Engine {

class Font;
struct FontGlyph;


enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };

struct TextLayoutSettings {
    Font* font = nullptr;
    int fontSize = 14;  // pixels per em
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    Color color = Color::White();
    Rect rect;
    // Drawn pixels per layout unit (a canvas's scale), for the edge smoothing.
    float pixelsPerUnit = 1.0f;
};

// One visible character after layout. Its quad is four vertices from
// vertexIndex on, corners bottom-left, top-left, top-right, bottom-right
// (triangles 0-1-2, 2-3-0); uv0 = (u, v, edge smoothing, 0).
struct TextCharInfo {
    int vertexIndex = 0;
    int sourceIndex = 0;   // byte offset of the character in the text
    int sourceLength = 0;  // its byte count
    char32_t codePoint = 0;
    int line = 0;
    Vector2 corners[4];
    Vector4 uvs[4];
    Color32 color;
};

struct TextLineInfo {
    int sourceIndex = 0;  // byte offset of the line's first character
    int firstChar = 0;    // index of its first visible character
    int charCount = 0;    // its visible characters
    float width = 0.0f;   // without trailing spaces
    float baseline = 0.0f;
    float top = 0.0f;     // the line's ascent above its baseline
    float height = 0.0f;  // distance to the next baseline
};

// A place a caret can stand: before the character at sourceIndex (or at the
// end of its line), at x on the line's baseline.
struct TextCaretStop {
    int sourceIndex = 0;
    int line = 0;
    float x = 0.0f;
};

class TextLayout {
public:
    // Lays the text out. False (and empty) without a font or with a font
    // size below 1.
    bool Populate(std::string_view text, const TextLayoutSettings& settings);
    void Clear();

    std::span<const TextCharInfo> Characters() const { return _chars; }
    std::span<const TextLineInfo> Lines() const { return _lines; }
    // Every caret place, line by line, spaces included, in source order.
    std::span<const TextCaretStop> CaretStops() const { return _stops; }
    int LineCount() const { return static_cast<int>(_lines.size()); }
    int VisibleCharacterCount() const { return static_cast<int>(_chars.size()); }
    // Widest line and the block's height (first ascent to last descent).
    float Width() const { return _width; }
    float Height() const { return _height; }

private:
    struct Item {
        char32_t codePoint;
        int sourceIndex;
        int sourceLength;
        const FontGlyph* glyph;  // null for line breaks and control characters
        float advance;
        bool space;
    };
    struct Range {
        int begin;
        int end;
    };
    void Decode(std::string_view text, Font& font);
    void BreakLines(float maxWidth, bool wrap);
    float RangeWidth(int begin, int end) const;

    std::vector<Item> _items;
    std::vector<Range> _ranges;
    std::vector<TextCharInfo> _chars;
    std::vector<TextLineInfo> _lines;
    std::vector<TextCaretStop> _stops;
    float _scale = 0.0f;
    float _width = 0.0f;
    float _height = 0.0f;
};

}  // namespace Engine
