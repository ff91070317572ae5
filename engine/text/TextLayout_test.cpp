// Layout with the game's font: line breaks, wrapping, alignment offsets, line
// spacing, per-character records, UTF-8 edge cases, atlas rebuilds, and no
// allocation once warm.
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Utf8.h"
#include "engine/render/Texture.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TestFont.h"
#include "engine/text/Font.h"

namespace Engine {
namespace {

class TextLayoutTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        std::string error;
        font = Testing::UseBuildFont(&error);
        ASSERT_NE(font, nullptr) << error;
    }

    TextLayoutSettings Settings(float width = 1000.0f, float height = 100.0f) {
        TextLayoutSettings s;
        s.font = font;
        s.fontSize = 20;
        s.rect = {0.0f, 0.0f, width, height};
        return s;
    }
    float Advance(char32_t c) { return font->GetGlyph(c).advance * 20.0f; }
    float Width(std::string_view text) {
        float w = 0.0f;
        std::size_t pos = 0;
        while (pos < text.size()) w += Advance(Utf8::DecodeNext(text, pos));
        return w;
    }
    std::vector<int> LineStarts(const TextLayout& l) {
        std::vector<int> starts;
        for (const auto& line : l.Lines()) starts.push_back(line.sourceIndex);
        return starts;
    }

    Font* font = nullptr;
    TextLayout layout;
};

TEST_F(TextLayoutTest, FontMetricsAndGlyphs) {
    EXPECT_GT(font->Ascent(), 0.5f);
    EXPECT_LT(font->Descent(), 0.0f);
    EXPECT_GT(font->LineHeight(), font->Ascent() - font->Descent() - 1e-6f);
    const FontGlyph& m = font->GetGlyph(U'M');
    EXPECT_FALSE(m.missing);
    EXPECT_TRUE(m.hasBitmap);
    EXPECT_GT(m.advance, 0.5f);
    EXPECT_EQ(m.atlasGeneration, font->AtlasGeneration());
    EXPECT_GT(m.u1, m.u0);
    EXPECT_GT(m.v1, m.v0);
    EXPECT_FALSE(font->GetGlyph(U' ').hasBitmap);
    EXPECT_GT(font->GetGlyph(U' ').advance, 0.0f);
    ASSERT_NE(font->AtlasTexture(), nullptr);
    EXPECT_EQ(font->AtlasTexture()->GetFormat(), TextureFormat::Alpha8);
    EXPECT_EQ(font->AtlasTexture()->Width(), Font::kAtlasSize);
}

// Where lines start, for hard breaks, wrapping at spaces, breaking inside a
// word wider than the rect, and no wrapping at all.
TEST_F(TextLayoutTest, LineBreaks) {
    const float m = Advance(U'm');
    const float aaaBbb = Width("aaa bbb");
    struct Case {
        const char* name;
        std::string text;
        float width;
        bool wrap;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {"empty", "", 1000.0f, true, {0}},
        {"one line", "abc", 1000.0f, true, {0}},
        {"hard break", "ab\ncd", 1000.0f, true, {0, 3}},
        {"trailing break", "ab\n", 1000.0f, true, {0, 3}},
        {"empty lines", "\n\n", 1000.0f, true, {0, 1, 2}},
        {"wrap at space", "aaa bbb ccc", aaaBbb + 1.0f, true, {0, 8}},
        {"trailing spaces hang", "aaa bbb   ccc", aaaBbb + 1.0f, true, {0, 10}},
        {"exact fit", "aaa bbb", aaaBbb, true, {0}},
        {"long word", "mmmmmm", 2.5f * m, true, {0, 2, 4}},
        {"word after space too long", "a mmmm", 2.5f * m, true, {0, 2, 4}},
        {"zero width", "abc", 0.0f, true, {0, 1, 2}},
        {"overflow", "aaa bbb ccc", 10.0f, false, {0}},
        {"overflow keeps hard breaks", "aaa\nbbb", 10.0f, false, {0, 4}},
    };
    for (const Case& c : cases) {
        TextLayoutSettings s = Settings(c.width);
        s.horizontalOverflow = c.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
        ASSERT_TRUE(layout.Populate(c.text, s)) << c.name;
        EXPECT_EQ(LineStarts(layout), c.starts) << c.name;
        EXPECT_EQ(layout.LineCount(), static_cast<int>(c.starts.size())) << c.name;
    }
    // A wrapped line's width leaves out its trailing space.
    TextLayoutSettings s = Settings(aaaBbb + 1.0f);
    ASSERT_TRUE(layout.Populate("aaa bbb ccc", s));
    EXPECT_NEAR(layout.Lines()[0].width, aaaBbb, 1e-3f);
    EXPECT_NEAR(layout.Width(), aaaBbb, 1e-3f);
}

// A wrapped line fits the width also when spaces end it under a zero-width
// character (here U+034F): the mark hangs past the edge with the spaces
// instead of making them count.
TEST_F(TextLayoutTest, SpacesUnderAZeroWidthMarkHangPastTheEdge) {
    const float aaa = Width("aaa");
    ASSERT_TRUE(layout.Populate("aaa      \xCD\x8F", Settings(aaa + 1.0f)));
    EXPECT_EQ(layout.LineCount(), 1);
    EXPECT_NEAR(layout.Lines()[0].width, aaa, 1e-3f);
    EXPECT_EQ(layout.VisibleCharacterCount(), 3);

    // As the fuzz target found it: size 8, width 18, tabs, a NUL and bad UTF-8.
    TextLayoutSettings s = Settings(18.0f);
    s.fontSize = 8;
    ASSERT_TRUE(layout.Populate(std::string("\t\tLL\t\t\t\t\t\t\t\0\xCDL\t\t\t\t\t\t\xCD\x8F", 22), s));
    EXPECT_EQ(layout.LineCount(), 2);
    for (const auto& line : layout.Lines()) EXPECT_LE(line.width, 18.0f) << "line at byte " << line.sourceIndex;
}

// Every anchor step moves each line by half of its free width, and the block
// by half of the free height.
TEST_F(TextLayoutTest, AlignmentOffsets) {
    const std::string text = "Hello\nWorld!";
    TextLayoutSettings s = Settings(300.0f, 200.0f);
    s.rect = {10.0f, 20.0f, 300.0f, 200.0f};
    ASSERT_TRUE(layout.Populate(text, s));
    const std::vector<TextCharInfo> upperLeft(layout.Characters().begin(), layout.Characters().end());
    const float width0 = layout.Lines()[0].width;
    const float width1 = layout.Lines()[1].width;
    const float height = layout.Height();
    ASSERT_EQ(upperLeft.size(), 11u);
    // Upper left: the first baseline sits one ascent below the top.
    EXPECT_NEAR(layout.Lines()[0].baseline, 220.0f - font->Ascent() * 20.0f, 1e-3f);
    EXPECT_NEAR(height, (font->Ascent() - font->Descent() + font->LineHeight()) * 20.0f, 1e-3f);

    for (int a = 0; a < 9; ++a) {
        s.alignment = static_cast<TextAnchor>(a);
        ASSERT_TRUE(layout.Populate(text, s));
        const int col = a % 3;
        const int row = a / 3;
        const float dy = -static_cast<float>(row) * (200.0f - height) * 0.5f;
        const auto chars = layout.Characters();
        ASSERT_EQ(chars.size(), upperLeft.size());
        for (std::size_t i = 0; i < chars.size(); ++i) {
            const float lineWidth = chars[i].line == 0 ? width0 : width1;
            const float dx = static_cast<float>(col) * (300.0f - lineWidth) * 0.5f;
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(chars[i].corners[k].x, upperLeft[i].corners[k].x + dx, 1e-3f) << "anchor " << a;
                EXPECT_NEAR(chars[i].corners[k].y, upperLeft[i].corners[k].y + dy, 1e-3f) << "anchor " << a;
            }
        }
    }
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
    for (float spacing : {1.0f, 2.0f, 0.5f}) {
        TextLayoutSettings s = Settings();
        s.lineSpacing = spacing;
        ASSERT_TRUE(layout.Populate("a\nb\nc", s));
        ASSERT_EQ(layout.LineCount(), 3);
        const float step = font->LineHeight() * 20.0f * spacing;
        EXPECT_NEAR(layout.Lines()[0].baseline - layout.Lines()[1].baseline, step, 1e-3f);
        EXPECT_NEAR(layout.Lines()[1].baseline - layout.Lines()[2].baseline, step, 1e-3f);
    }
}

// Visible characters only (spaces and breaks have no quad); vertex indices
// count four per quad; colour and source bytes are kept.
TEST_F(TextLayoutTest, CharacterRecords) {
    TextLayoutSettings s = Settings();
    s.color = Color(1.0f, 0.5f, 0.0f, 1.0f);
    ASSERT_TRUE(layout.Populate("ab c\nd", s));
    const auto chars = layout.Characters();
    ASSERT_EQ(chars.size(), 4u);
    const int sources[] = {0, 1, 3, 5};
    const int lines[] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < chars.size(); ++i) {
        EXPECT_EQ(chars[i].vertexIndex, static_cast<int>(i) * 4);
        EXPECT_EQ(chars[i].sourceIndex, sources[i]);
        EXPECT_EQ(chars[i].line, lines[i]);
        EXPECT_EQ(chars[i].color.r, 255);
        EXPECT_EQ(chars[i].color.g, 128);
        EXPECT_EQ(chars[i].color.b, 0);
        // Bottom-left, top-left, top-right, bottom-right.
        EXPECT_LT(chars[i].corners[0].y, chars[i].corners[1].y);
        EXPECT_LT(chars[i].corners[1].x, chars[i].corners[2].x);
        EXPECT_EQ(chars[i].corners[0].x, chars[i].corners[1].x);
        EXPECT_EQ(chars[i].corners[2].y, chars[i].corners[1].y);
        EXPECT_GT(chars[i].uvs[0].z, 0.0f);
    }
    // The pen moves by the advances: 'c' starts where "ab " ends.
    EXPECT_NEAR(chars[2].corners[0].x - chars[0].corners[0].x,
                Width("ab ") - (font->GetGlyph(U'a').left - font->GetGlyph(U'c').left) * 20.0f, 1e-3f);
    EXPECT_EQ(layout.Lines()[1].firstChar, 3);
    EXPECT_EQ(layout.Lines()[1].charCount, 1);
}

// Multi-byte characters, ill-formed bytes, characters the font lacks and
// control characters: each lays out without a crash, as the rules say.
TEST_F(TextLayoutTest, Utf8EdgeCases) {
    const FontGlyph& replacement = font->GetGlyph(0xFFFD);
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> codePoints;  // of the visible characters
        std::vector<int> lengths;
    };
    const Case cases[] = {
        {"multi-byte", "\xC3\xA9\xE2\x82\xAC\xC3\x9F", {0xE9, 0x20AC, 0xDF}, {2, 3, 2}},
        {"lone continuation", "a\x80z", {U'a', 0xFFFD, U'z'}, {1, 1, 1}},
        {"truncated at the end", "a\xE2\x82", {U'a', 0xFFFD}, {1, 2}},
        {"overlong", "\xC0\xAF", {0xFFFD, 0xFFFD}, {1, 1}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}, {1, 1, 1}},
        {"missing in the font", "\xF4\x8F\xBF\xBD", {0x10FFFD}, {4}},
        {"controls are invisible", std::string("a\0\x01\x7F" "b", 5), {U'a', U'b'}, {1, 1}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(layout.Populate(c.text, Settings())) << c.name;
        const auto chars = layout.Characters();
        ASSERT_EQ(chars.size(), c.codePoints.size()) << c.name;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            EXPECT_EQ(chars[i].codePoint, c.codePoints[i]) << c.name << " #" << i;
            EXPECT_EQ(chars[i].sourceLength, c.lengths[i]) << c.name << " #" << i;
        }
    }
    // A missing character is drawn with the replacement glyph's picture.
    EXPECT_FALSE(font->HasCharacter(0x10FFFD));
    EXPECT_EQ(&font->GetGlyph(0x10FFFD), &replacement);
    ASSERT_TRUE(layout.Populate("\xF4\x8F\xBF\xBD", Settings()));
    EXPECT_EQ(layout.Characters()[0].uvs[0].x, replacement.u0);
    EXPECT_EQ(layout.Characters()[0].uvs[2].y, replacement.v1);
}

TEST_F(TextLayoutTest, NoFontOrSizeLaysOutNothing) {
    TextLayoutSettings s = Settings();
    s.font = nullptr;
    EXPECT_FALSE(layout.Populate("abc", s));
    EXPECT_EQ(layout.VisibleCharacterCount(), 0);
    s = Settings();
    s.fontSize = 0;
    EXPECT_FALSE(layout.Populate("abc", s));
    EXPECT_EQ(layout.LineCount(), 0);
}

// Filling the atlas starts a fresh one: the generation moves on, listeners
// hear of it, and a layout afterwards has every glyph in the new atlas.
TEST_F(TextLayoutTest, FullAtlasIsRebuilt) {
    const std::uint32_t generation = font->AtlasGeneration();
    int rebuilt = 0;
    int token = 0;
    font->textureRebuilt.Add(Delegate::Of(&token, [&rebuilt] { ++rebuilt; }));
    for (char32_t c = 0x21; c < 0x3000 && font->AtlasGeneration() == generation; ++c) {
        if (font->HasCharacter(c)) (void)font->GetGlyph(c);
    }
    font->textureRebuilt.Remove(Delegate::Of(&token, [&rebuilt] { ++rebuilt; }));
    ASSERT_NE(font->AtlasGeneration(), generation) << "the font's glyphs all fit in one atlas";
    EXPECT_EQ(rebuilt, 1);
    ASSERT_TRUE(layout.Populate("Hello", Settings()));
    for (const auto& c : layout.Characters()) {
        EXPECT_EQ(font->GetGlyph(c.codePoint).atlasGeneration, font->AtlasGeneration());
    }
    EXPECT_EQ(layout.VisibleCharacterCount(), 5);
}

TEST_F(TextLayoutTest, LayingOutAgainAllocatesNothing) {
    TextLayoutSettings s = Settings(120.0f);
    s.alignment = TextAnchor::MiddleCenter;
    const std::string a = "12.34 ms (81 fps)\n0.0166";
    const std::string b = "99.99 ms (10 fps)\n0.1000";
    ASSERT_TRUE(layout.Populate(a, s));
    ASSERT_TRUE(layout.Populate(b, s));
    Testing::AllocationScope scope;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(layout.Populate(i % 2 == 0 ? a : b, s));
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
}  // namespace Engine
