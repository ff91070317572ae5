/*
 * Checks the sizer against a real font, comparing rects with what the text itself reports instead
 * of fixed pixel sizes. Each test builds a box with a text child through Box, whose activation
 * already triggers the first sizing, so expectations can follow without a frame. Step runs frames
 * where the late pass or the layout has to take part. The cases cover both axes, the default
 * maximum, a single axis, the skip for unchanged text and a parent layout group.
 */
#include "ui/RichTextAutoSizer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace Framework::UI::RichText {
namespace {

using Engine::Vector2;
using Mode = RichTextAutoSizer::Mode;

// Gives each test a fresh canvas; text points to the label made by the latest Box call.
class RichTextAutoSizerTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here ends SetUp and keeps the test body from running, so canvas is not
        // used while null.
        ASSERT_NE(Engine::Testing::UseBuildFont(&error), nullptr) << error;
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Screen::SetSize(800, 600);
        EngineFixture::SetUp();
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
    }

    // A box (the sizer's rect) with a centred text child; the sizer is added
    // inactive so the caller sets it up before it first sizes.
    RichTextAutoSizer* Box(std::string_view value, Mode axes, Vector2 padding, Vector2 size = {300, 100}) {
        Engine::SceneObject* box = Engine::SceneObject::Create("Box", canvas->GetTransform(), false, true);
        box->GetRectTransform()->SetSizeDelta(size);
        Engine::SceneObject* label = Engine::SceneObject::Create("Label", box->GetTransform(), true, true);
        label->GetRectTransform()->SetSizeDelta(size);
        text = label->AddComponent<Engine::Text>();
        text->SetFontSize(24);
        text->SetText(value);
        auto* sizer = box->AddComponent<RichTextAutoSizer>();
        sizer->textComponent = text;
        sizer->controlAxes = axes;
        sizer->padding = padding;
        // Activation runs OnEnable, which sizes at once; the text, axes and padding must be set
        // before this line.
        box->SetActive(true);
        return sizer;
    }

    static Vector2 Size(const Engine::RectTransform& rt) { return {rt.GetRect().width, rt.GetRect().height}; }

    Engine::Canvas* canvas = nullptr;
    Engine::Text* text = nullptr;
};

TEST_F(RichTextAutoSizerTest, BothAxesFitThePreferredSizePlusPadding) {
    RichTextAutoSizer* s = Box("New challenge", Mode::Both, {20, 10});
    // The same two steps as Resize: the unwrapped width first, then the height at that width. A
    // limit of 0 passed to GetPreferredValues means no wrapping.
    const Vector2 pref = text->GetPreferredValues(text->GetPreferredValues(0).x);
    ASSERT_GT(pref.x, 0.0f);
    EXPECT_EQ(Size(*s->rectTransform()), pref + Vector2(20, 10)) << "own rect: text + padding";
    EXPECT_EQ(Size(text->GetRectTransform()), Vector2(pref.x + 20, pref.y)) << "text rect: the width with padding";
    EXPECT_FLOAT_EQ(s->preferredWidth(), pref.x + 20);
    EXPECT_FLOAT_EQ(s->minHeight(), pref.y + 10);

    // A new text resizes in the same frame's late pass.
    text->SetText("New challenge unlocked");
    // LateUpdate sees that the text differs from the last one measured and sizes again, with no
    // call to ForceUpdate.
    Step();
    EXPECT_FLOAT_EQ(s->rectTransform()->GetRect().width, text->GetPreferredValues(0).x + 20);
}

TEST_F(RichTextAutoSizerTest, TheDefaultMaximumWidthIs1000AndTheHeightWrapsThere) {
    // The space gives the line a place to break; 160 wide letters exceed the 1000 limit, which the
    // next check confirms.
    RichTextAutoSizer* s = Box(std::string(120, 'W') + " " + std::string(40, 'W'), Mode::Both, {20, 0});
    ASSERT_GT(text->GetPreferredValues(0).x, 1000.0f);
    // The limit holds for the text alone and padding is added afterwards: 1000 + 20 = 1020. The
    // height is therefore measured at 1000, not at 1020.
    EXPECT_FLOAT_EQ(s->rectTransform()->GetRect().width, 1020.0f);
    EXPECT_FLOAT_EQ(s->rectTransform()->GetRect().height, text->GetPreferredValues(1000.0f).y);
    EXPECT_GT(text->GetPreferredValues(1000.0f).y, text->GetPreferredValues(5000.0f).y) << "wrapped";
}

TEST_F(RichTextAutoSizerTest, VerticalOnlyKeepsTheWidthAndWrapsAtIt) {
    // The width is not controlled, so both width limits become 120 - 0 = 120 and the text wraps
    // there.
    RichTextAutoSizer* s = Box("one two three four five six seven eight nine ten", Mode::Vertical, {0, 6}, {120, 30});
    EXPECT_FLOAT_EQ(s->rectTransform()->GetRect().width, 120.0f);
    EXPECT_FLOAT_EQ(s->rectTransform()->GetRect().height, text->GetPreferredValues(120.0f).y + 6);
    // The text's own rect gets the height without the 6 of padding that the box has.
    EXPECT_FLOAT_EQ(text->GetRectTransform().GetRect().height, text->GetPreferredValues(120.0f).y);
    EXPECT_FLOAT_EQ(s->preferredWidth(), 0.0f) << "an uncontrolled axis reports nothing";
}

TEST_F(RichTextAutoSizerTest, AnUnchangedTextWithoutDirtyDoesNothingEvenThroughForceUpdate) {
    RichTextAutoSizer* s = Box("Hat", Mode::Horizontal, {0, 0});
    Step();
    const float fitted = s->rectTransform()->GetRect().width;
    // Squeezing the rect by hand makes a later sizing visible: 10 stays only if Resize returned
    // early.
    s->rectTransform()->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, 10.0f);
    s->ForceUpdate();
    EXPECT_FLOAT_EQ(s->rectTransform()->GetRect().width, 10.0f) << "same text, not dirty";
    text->SetText("Hats");
    // The text now differs from the stored "Hat", which is enough to get past the early return.
    s->ForceUpdate();
    EXPECT_GT(s->rectTransform()->GetRect().width, fitted) << "a new text sizes at once";
    // The layout's horizontal pass marks it dirty: sized again afterwards.
    s->SetLayoutHorizontal();
    s->rectTransform()->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, 10.0f);
    // The text is still "Hats", so only the mark set by SetLayoutHorizontal makes this call
    // measure.
    s->ForceUpdate();
    EXPECT_GT(s->rectTransform()->GetRect().width, fitted);
}

TEST_F(RichTextAutoSizerTest, ALayoutGroupReadsItsSizes) {
    Engine::SceneObject* list = Engine::SceneObject::Create("List", canvas->GetTransform(), true, true);
    list->GetRectTransform()->SetSizeDelta({600, 400});
    auto* group = list->AddComponent<Engine::VerticalLayoutGroup>();
    // With child control on, the group sets the child's size from the layout getters; with
    // expansion off, spare room in the 600 by 400 list does not enlarge it.
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandHeight(false);
    group->SetChildForceExpandWidth(false);
    RichTextAutoSizer* s = Box("Challenge", Mode::Both, {20, 10});
    s->GetTransform()->SetParent(list->GetTransform(), false);
    s->SetDirty();
    // SetDirty may put its request off to the next frame, and the second frame leaves room for
    // that.
    Step(2);
    // Minimum and preferred height agree here, both the text height plus 10, so the group has a
    // single height to choose.
    EXPECT_FLOAT_EQ(s->rectTransform()->GetRect().height, text->GetPreferredValues(text->GetPreferredValues(0).x).y + 10);
}

}  // namespace
}  // namespace Framework::UI::RichText
