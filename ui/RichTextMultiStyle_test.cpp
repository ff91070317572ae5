/*
 * Runs RichTextMultiStyle on a real canvas and checks what its child texts hold after a stepped
 * frame. The fixture builds a canvas with one main text and the component on the same object; a
 * test then adds children, changes the main text or an entry's switches, calls Step() and reads
 * the child. The step matters because a canvas text is synced just before drawing and not inside
 * the setters.
 */
#include "ui/RichTextMultiStyle.h"

#include <gtest/gtest.h>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/ui/Canvas.h"

namespace Framework::UI::RichText {
namespace {

using Engine::FontStyles;

class RichTextMultiStyleTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        std::string error;
        // A failed ASSERT ends SetUp and gtest then skips the test body, so the pointers below are
        // not used while still null.
        ASSERT_NE(Engine::Testing::UseBuildFont(&error), nullptr) << error;
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Screen::SetSize(800, 600);
        EngineFixture::SetUp();
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
        Engine::SceneObject* o = Engine::SceneObject::Create("Title", canvas->GetTransform(), true, true);
        o->GetRectTransform()->SetSizeDelta({300, 60});
        main = o->AddComponent<Engine::Text>();
        main->SetText("MEME");
        main->SetFontSize(30);
        multi = o->AddComponent<RichTextMultiStyle>();
    }

    // The returned reference points into the vector, so it holds only until entries are added or
    // removed.
    RichTextMultiStyle::ChildTextEntry& AddChild() {
        multi->ChildStyles().push_back(multi->AddChildText());
        return multi->ChildStyles().back();
    }

    Engine::Canvas* canvas = nullptr;
    Engine::Text* main = nullptr;
    RichTextMultiStyle* multi = nullptr;
};

TEST_F(RichTextMultiStyleTest, AChildFollowsTheMainTextBeforeTheCanvasesDraw) {
    auto& entry = AddChild();
    Engine::Text* child = entry.textField.Get();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetSceneObject()->Name(), "Child");
    EXPECT_EQ(child->GetRectTransform().AnchorMax(), (Engine::Vector2{1, 1})) << "stretched over the parent";
    // The text is already there before a frame has run, because AddChildText() returns a synced
    // child.
    EXPECT_EQ(child->GetText(), "MEME");
    EXPECT_EQ(child->GetFontSize(), 30);
    EXPECT_FALSE(child->raycastTarget);

    main->SetText("WASTED");
    main->SetColor(Engine::Color(1, 0, 0, 1));
    main->SetAlignment(Engine::TextAnchor::MiddleCenter);
    Step();
    EXPECT_EQ(child->GetText(), "WASTED");
    EXPECT_EQ(child->GetColor(), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(child->GetAlignment(), Engine::TextAnchor::MiddleCenter);

    // Switched-off groups stay the child's own; the offset places it.
    entry.copyProperties.color = false;
    entry.copyProperties.fontSize = false;
    entry.offset = ToggleVector3(Engine::Vector3{3, -3, 0});
    // Black differs from the green given to the main text next, so a colour that was still copied
    // would show.
    child->SetColor(Engine::Color(0, 0, 0, 1));
    main->SetColor(Engine::Color(0, 1, 0, 1));
    main->SetFontSize(40);
    Step();
    EXPECT_EQ(child->GetColor(), Engine::Color(0, 0, 0, 1));
    EXPECT_EQ(child->GetFontSize(), 30);
    EXPECT_EQ(child->GetTransform()->LocalPosition(), (Engine::Vector3{3, -3, 0}));
}

TEST_F(RichTextMultiStyleTest, TheStyleMaskCopiesOnlyItsFlags) {
    auto& entry = AddChild();
    entry.copyProperties.style = FontStyles::Bold;
    Engine::Text* child = entry.textField.Get();
    child->SetFontStyle(FontStyles::Italic);
    main->SetFontStyle(FontStyles::Bold | FontStyles::Underline);
    Step();
    EXPECT_EQ(child->GetFontStyle(), FontStyles::Bold | FontStyles::Italic) << "bold from the main, italic its own";
    // Bold is in the mask, so losing it on the main text must clear it on the child too; underline
    // is outside the mask and is not passed on.
    main->SetFontStyle(FontStyles::Underline);
    Step();
    EXPECT_EQ(child->GetFontStyle(), FontStyles::Italic);
}

TEST_F(RichTextMultiStyleTest, OldSwitchesCarryOverOnceAndADeletedChildIsSkipped) {
    RichTextMultiStyle::ChildTextEntry entry;
    entry.copyColor = false;
    Engine::SceneObject* o = Engine::SceneObject::Create("Shadow", main->GetTransform(), true, true);
    entry.textField = Engine::Ref<Engine::Text>(o->AddComponent<Engine::Text>());
    multi->ChildStyles().push_back(entry);
    auto& second = AddChild();
    multi->SetDirty();
    Step();
    EXPECT_TRUE(multi->ChildStyles()[0].copyProperties._internalCopiedOldProperties);
    EXPECT_FALSE(multi->ChildStyles()[0].copyProperties.color);
    multi->ChildStyles()[0].copyColor = true;
    // The main text has not changed since the last step, so without the flag no sync would run and
    // the check below would prove nothing.
    multi->SetDirty();
    Step();
    EXPECT_FALSE(multi->ChildStyles()[0].copyProperties.color) << "carried over once only";

    Engine::DestroyImmediate(o);
    main->SetText("REKT");
    Step();
    EXPECT_EQ(second.textField.Get()->GetText(), "REKT") << "the others still sync";
    multi->RemoveChildText(multi->ChildStyles()[1]);
    // The destroyed shadow's entry is still listed: syncing skips it but does not drop it.
    EXPECT_EQ(multi->ChildStyles().size(), 1u);
}

}  // namespace
}  // namespace Framework::UI::RichText
