/*
 * Turns a string into lines, quads and caret stops in three passes over shared member buffers.
 * Populate runs them in order: Decode makes one item per code point, BreakLines groups the items
 * into index ranges, and the last loop places each range in the rect. _scale has to be set before
 * Decode, which multiplies it into every advance that the later passes add up. Glyphs are held by
 * pointer and count only while their atlas generation is current.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/io/Utf8.h"
#include "engine/text/Font.h"

namespace Engine {

namespace {

// Exact fits must not wrap because of rounding in the sums of advances.
constexpr float kFitSlack = 0.001f;

// Decode asks this before IsControl, since a tab is also below 0x20 and would otherwise get no
// width.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000; }
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

// Anchors count row by row from the upper left: 5 gives column 2 and row 1, the right edge at
// middle height.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

void TextLayout::Clear() {
    _items.clear();
    _ranges.clear();
    _chars.clear();
    _lines.clear();
    _stops.clear();
    _width = 0.0f;
    _height = 0.0f;
}

void TextLayout::Decode(std::string_view text, Font& font) {
    // Cleared here as well as in Clear, because Populate may decode the same text twice.
    _items.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        // DecodeNext moves pos, so the difference is the character's length in bytes: "€b" gives
        // items at 0 with length 3 and at 3 with length 1.
        const char32_t c = Utf8::DecodeNext(text, pos);
        Item it{c, static_cast<int>(start), static_cast<int>(pos - start), nullptr, 0.0f, false};
        if (c == U'\n') {
            // a line break: no glyph, no width
        } else if (IsSpace(c)) {
            it.glyph = &font.GetGlyph(c == U'\t' ? U' ' : c);
            it.advance = it.glyph->advance * _scale;
            it.space = true;
        } else if (!IsControl(c)) {
            it.glyph = &font.GetGlyph(c);
            it.advance = it.glyph->advance * _scale;
        }
        _items.push_back(it);
    }
}

// With advances 5, 5, a space of 4 and a mark of 0, the width is 10. A range of nothing but spaces
// has width 0.
float TextLayout::RangeWidth(int begin, int end) const {
    // Trailing spaces do not count: they hang past the edge, and so do the
    // zero-width marks and controls among them (a mark after the spaces must
    // not pull them back into the width).
    while (end > begin && (_items[end - 1].space || _items[end - 1].advance <= 0.0f)) --end;
    float w = 0.0f;
    for (int i = begin; i < end; ++i) w += _items[i].advance;
    return w;
}

// Ranges are half-open, and a '\n' belongs to none. With advances of 10 and a width of 45, "aa
// bbb" overflows at the second b (40 + 10). The line ends after the space as {0, 3}, the first b
// is carried over, and the rest becomes {3, 6}.
void TextLayout::BreakLines(float maxWidth, bool wrap) {
    _ranges.clear();
    const int n = static_cast<int>(_items.size());
    int lineStart = 0;
    int breakAt = -1;  // first item after the last run of spaces
    float x = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Item& it = _items[i];
        if (it.codePoint == U'\n') {
            _ranges.push_back({lineStart, i});
            lineStart = i + 1;
            breakAt = -1;
            x = 0.0f;
            continue;
        }
        // A space never starts a wrap, however far x has gone, so a whole run of spaces stays on
        // the line it ends.
        if (it.space) {
            x += it.advance;
            breakAt = i + 1;
            continue;
        }
        // The test i > lineStart gives each wrapped line at least one item, even in a rect of zero
        // width. Marks without an advance stay with the character before them.
        if (wrap && it.advance > 0.0f && x + it.advance > maxWidth + kFitSlack && i > lineStart) {
            if (breakAt > lineStart && breakAt <= i) {
                _ranges.push_back({lineStart, breakAt});
                lineStart = breakAt;
                x = 0.0f;
                // The items between the break and i now open the new line, so their widths are
                // added up afresh.
                for (int k = lineStart; k < i; ++k) x += _items[k].advance;
            }
            // Tested again because the carried part may still be too wide. With a width of 25, "i
            // " taking 4 and each m 10, "i mmm" overflows at the last m: {0, 2} is pushed, then 20
            // + 10 is still too much and {2, 4} follows.
            if (x + it.advance > maxWidth + kFitSlack && i > lineStart) {
                // One word wider than the rect: break inside it.
                _ranges.push_back({lineStart, i});
                lineStart = i;
                x = 0.0f;
            }
            breakAt = -1;
        }
        x += it.advance;
    }
    // Pushed even when empty, so "" still gives one line and "ab\n" gives a second, empty one.
    // Populate counts on at least one range for the block's height.
    _ranges.push_back({lineStart, n});
}

bool TextLayout::Populate(std::string_view text, const TextLayoutSettings& s) {
    Clear();
    if (s.font == nullptr || s.fontSize < 1) return false;
    Font& font = *s.font;
    _scale = static_cast<float>(s.fontSize);
    Decode(text, font);
    // A rebuild of the atlas on the way leaves earlier glyphs without their
    // place; once more finds them all resident unless this text alone
    // overfills the atlas.
    const std::uint32_t generation = font.AtlasGeneration();
    bool stale = false;
    // Glyphs without a bitmap are skipped, as they need no place in the atlas.
    for (const Item& it : _items) stale = stale || (it.glyph != nullptr && it.glyph->hasBitmap && it.glyph->atlasGeneration != generation);
    if (stale) Decode(text, font);

    BreakLines(s.rect.width, s.horizontalOverflow == HorizontalWrapMode::Wrap);

    const float ascent = font.Ascent() * _scale;
    const float descent = font.Descent() * _scale;
    const float lineHeight = font.LineHeight() * _scale * s.lineSpacing;
    const int lineCount = static_cast<int>(_ranges.size());
    _height = ascent - descent + lineHeight * static_cast<float>(lineCount - 1);
    float top = s.rect.yMax();
    switch (Row(s.alignment)) {
        case 1: top = s.rect.center().y + _height * 0.5f; break;
        case 2: top = s.rect.yMin() + _height; break;
        default: break;
    }

    // Edge smoothing: half the field's change over one drawn pixel.
    const float drawnPerAtlasPixel = _scale * std::max(s.pixelsPerUnit, 0.0001f) / static_cast<float>(Font::kBaseSize);
    const float smoothing = Mathf::Clamp(0.5f * Font::kFieldPerPixel / drawnPerAtlasPixel, 0.001f, 0.5f);
    const Color32 color(s.color);
    // Read again because the second Decode may have rebuilt the atlas too.
    const std::uint32_t atlasNow = font.AtlasGeneration();

    _width = 0.0f;
    for (int li = 0; li < lineCount; ++li) {
        const Range r = _ranges[li];
        TextLineInfo line;
        // A line after a final '\n' has no items, so it starts at the end of the text.
        line.sourceIndex = r.begin < static_cast<int>(_items.size()) ? _items[r.begin].sourceIndex
                                                                      : static_cast<int>(text.size());
        line.firstChar = static_cast<int>(_chars.size());
        line.width = RangeWidth(r.begin, r.end);
        line.baseline = top - ascent - lineHeight * static_cast<float>(li);
        line.top = ascent;
        line.height = lineHeight;
        _width = std::max(_width, line.width);
        float x = s.rect.xMin();
        switch (Column(s.alignment)) {
            case 1: x = s.rect.center().x - line.width * 0.5f; break;
            case 2: x = s.rect.xMax() - line.width; break;
            default: break;
        }
        for (int i = r.begin; i < r.end; ++i) {
            const Item& it = _items[i];
            const FontGlyph* g = it.glyph;
            // A glyph from an older atlas gets no quad, as its uvs no longer match, but it still
            // moves the pen and keeps its caret stop.
            if (g != nullptr && !it.space && g->hasBitmap && g->atlasGeneration == atlasNow) {
                TextCharInfo c;
                // Counts quads and not items, so spaces leave no gap: the c in "ab c" starts at
                // vertex 8.
                c.vertexIndex = static_cast<int>(_chars.size()) * 4;
                c.sourceIndex = it.sourceIndex;
                c.sourceLength = it.sourceLength;
                c.codePoint = it.codePoint;
                c.line = li;
                const float x0 = x + g->left * _scale;
                const float x1 = x0 + g->width * _scale;
                const float y1 = line.baseline + g->top * _scale;
                const float y0 = y1 - g->height * _scale;
                c.corners[0] = {x0, y0};
                c.corners[1] = {x0, y1};
                c.corners[2] = {x1, y1};
                c.corners[3] = {x1, y0};
                c.uvs[0] = {g->u0, g->v0, smoothing, 0.0f};
                c.uvs[1] = {g->u0, g->v1, smoothing, 0.0f};
                c.uvs[2] = {g->u1, g->v1, smoothing, 0.0f};
                c.uvs[3] = {g->u1, g->v0, smoothing, 0.0f};
                c.color = color;
                _chars.push_back(c);
            }
            _stops.push_back({it.sourceIndex, li, x});
            x += it.advance;
        }
        // After the line's last character (before a break or the end).
        _stops.push_back({r.end < static_cast<int>(_items.size()) ? _items[r.end].sourceIndex : static_cast<int>(text.size()),
                          li, x});
        // On a line with nothing visible this is 0, and firstChar is then the index the next quad
        // would get, possibly one past the last.
        line.charCount = static_cast<int>(_chars.size()) - line.firstChar;
        _lines.push_back(line);
    }
    return true;
}

}  // namespace Engine
