// The GUI pass: labels recorded per pass, callbacks added and removed around
// it, a label drawn headless and read back, and a warm pass without
// allocation.
#include "engine/text/GUI.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/Utf8.h"
#include "engine/render/FrameRenderer.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/HeadlessGraphics.h"
#include "engine/testing/TestFont.h"
#include "engine/text/Font.h"

namespace Engine {
namespace {

constexpr int kW = 96;
constexpr int kH = 64;

class GUITest : public Testing::EngineTest {
protected:
    void SetUp() override {
        std::string error;
        font = Testing::UseBuildFont(&error);
        ASSERT_NE(font, nullptr) << error;
        GUI::Install();
    }
    void TearDown() override {
        for (int id : ids) GUI::RemoveOnGUI(id);
        EngineTest::TearDown();
    }
    void Add(std::function<void()> f) { ids.push_back(GUI::AddOnGUI(std::move(f))); }

    Font* font = nullptr;
    std::vector<int> ids;
};

TEST_F(GUITest, LabelsOfThePassAreRecorded) {
    GUIStyle style;
    style.normal.textColor = Color(0.0f, 0.0f, 0.5f, 1.0f);
    style.alignment = TextAnchor::MiddleRight;
    int frame = 0;
    Add([&] {
        GUI::Label({1, 2, 300, 20}, "first", style);
        if (frame == 0) GUI::Label({0, 30, 10, 10}, "only once", GUIStyle{});
    });
    GUI::RunPass();
    auto labels = GUI::FrameLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "first");
    EXPECT_EQ(labels[0].screenRect.y, 2.0f);
    EXPECT_EQ(labels[0].screenRect.width, 300.0f);
    EXPECT_EQ(labels[0].textColor.b, 0.5f);
    EXPECT_EQ(labels[0].alignment, TextAnchor::MiddleRight);
    EXPECT_EQ(labels[1].fontSize, GUIStyle::kDefaultFontSize);
    EXPECT_EQ(labels[1].textColor.a, 1.0f);  // black by default
    EXPECT_EQ(labels[1].textColor.r, 0.0f);

    ++frame;
    GUI::RunPass();
    labels = GUI::FrameLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "first");
}

// A callback that throws is logged and the others still run; one removed
// during the pass is skipped; one added during it runs from the next pass.
TEST_F(GUITest, CallbacksChangingDuringAPass) {
    ExpectError("Exception in GUI.OnGUI: broken overlay");
    int lateRuns = 0;
    int removedRuns = 0;
    int removedId = 0;
    Add([] { throw std::runtime_error("broken overlay"); });
    Add([&] {
        GUI::Label({0, 0, 10, 10}, "survivor", GUIStyle{});
        GUI::RemoveOnGUI(removedId);
        if (lateRuns == 0 && ids.size() == 3) Add([&] { ++lateRuns; });
    });
    removedId = GUI::AddOnGUI([&] { ++removedRuns; });
    ids.push_back(removedId);
    GUI::RunPass();
    ASSERT_EQ(GUI::FrameLabels().size(), 1u);
    EXPECT_EQ(GUI::FrameLabels()[0].text, "survivor");
    EXPECT_EQ(removedRuns, 0);
    EXPECT_EQ(lateRuns, 0);
    GUI::RunPass();
    EXPECT_EQ(lateRuns, 1);
}

TEST_F(GUITest, LabelOutsideAPassIsIgnored) {
    GUI::RunPass();
    GUI::Label({0, 0, 10, 10}, "stray", GUIStyle{});
    EXPECT_TRUE(GUI::FrameLabels().empty());
}

class GUIDrawTest : public GUITest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_NE(Testing::HeadlessDisplay(kW, kH, &error), nullptr) << error;
        GUITest::SetUp();
    }
    // One frame with the GUI pass; the screen's pixels, rows from the top.
    std::vector<std::array<int, 4>> Frame() {
        auto& fr = Render::FrameRenderer::Instance();
        fr.BeginFrame(kW, kH);
        GUI::RunPass();
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(fr.ReadScreenPixels(0, 0, kW, kH, rgba));
        fr.EndFrame();
        std::vector<std::array<int, 4>> px(static_cast<std::size_t>(kW * kH));
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const std::size_t from = (static_cast<std::size_t>(kH - 1 - y) * kW + static_cast<std::size_t>(x)) * 4;
                px[static_cast<std::size_t>(y * kW + x)] = {rgba[from], rgba[from + 1], rgba[from + 2], rgba[from + 3]};
            }
        }
        return px;
    }
};

// Red "HI" at (8, 6) from the top-left: red pixels inside the text's box
// below the label's top edge, nothing but black outside it.
TEST_F(GUIDrawTest, LabelDrawsItsGlyphsInScreenPixelsFromTheTopLeft) {
    GUIStyle style;
    style.fontSize = 24;
    style.normal.textColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    Add([&] { GUI::Label({8, 6, 80, 40}, "HI", style); });
    TextLayout layout;
    TextLayoutSettings s;
    s.font = font;
    s.fontSize = 24;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    ASSERT_TRUE(layout.Populate("HI", s));
    const float left = 8.0f;
    const float top = 6.0f;
    const float right = left + layout.Width();
    const float bottom = top + (font->Ascent() - font->Descent()) * 24.0f;

    const auto px = Frame();
    int red = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const auto& p = px[static_cast<std::size_t>(y * kW + x)];
            const bool inside = x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1;
            if (!inside) {
                ASSERT_TRUE(p[0] == 0 && p[1] == 0 && p[2] == 0) << "drawn outside the label at " << x << "," << y;
            } else if (p[0] >= 200 && p[1] <= 40 && p[2] <= 40) {
                ++red;
            }
            EXPECT_LE(p[1], 2) << "only red is drawn";
        }
    }
    // Two capitals at 24 pixels cover well over a hundred pixels.
    EXPECT_GT(red, 100);
    // Capitals start below the ascent line: the first rows stay empty.
    for (int x = 0; x < kW; ++x) EXPECT_EQ(px[static_cast<std::size_t>(7 * kW + x)][0], 0) << x;
}

// A glyph rasterised between frames (after draws that bound other texture
// units) reaches the atlas on the GPU and is drawn.
TEST_F(GUIDrawTest, GlyphsAddedBetweenFramesAreDrawn) {
    GUIStyle style;
    style.fontSize = 30;
    style.normal.textColor = Color::White();
    std::string text = "A";
    Add([&] { GUI::Label({10, 10, 80, 40}, text, style); });
    (void)Frame();
    // Find a character not yet in the atlas: its upload happens here, outside a frame.
    char32_t fresh = 0;
    for (char32_t c = 0x0410; c < 0x0500 && fresh == 0; ++c) {
        const int before = font->GlyphsInAtlas();
        if (font->HasCharacter(c)) (void)font->GetGlyph(c);
        if (font->GlyphsInAtlas() > before) fresh = c;
    }
    ASSERT_NE(fresh, 0u);
    text.clear();
    Utf8::AppendUtf8(text, fresh);
    const auto px = Frame();
    int lit = 0;
    for (const auto& p : px) lit += p[0] > 128 ? 1 : 0;
    EXPECT_GT(lit, 20) << "U+" << std::hex << static_cast<unsigned>(fresh);
}

TEST_F(GUIDrawTest, WarmPassAllocatesNothing) {
    GUIStyle style;
    style.fontSize = 12;
    style.normal.textColor = Color::White();
    int n = 0;
    std::string text;
    text.reserve(64);
    Add([&] {
        text = n % 2 == 0 ? "16.66 ms (60 fps)\n0.0166" : "33.33 ms (30 fps)\n0.0333";
        GUI::Label({0, 0, kW, 12}, text, style);
        GUI::Label({0, 40, kW, 12}, "second label", style);
    });
    for (n = 0; n < 3; ++n) (void)Frame();
    auto& fr = Render::FrameRenderer::Instance();
    Testing::AllocationScope scope;
    for (n = 0; n < 10; ++n) {
        fr.BeginFrame(kW, kH);
        GUI::RunPass();
        fr.EndFrame();
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_GE(fr.FrameStats().drawCalls, 1);
    EXPECT_LE(fr.FrameStats().drawCalls, 1) << "both labels in one batch";
}

}  // namespace
}  // namespace Engine
