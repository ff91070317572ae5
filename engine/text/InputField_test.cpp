// The one-line text field over whole frames: presses through the event
// system, text and IME input through the text-input service, keys through
// the keyboard, and the value-changed and end-edit events it raises.
#include "engine/text/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Engine {
namespace {

// A 300 x 100 screen with one field and one other thing to press, driven only through queued
// input. The helpers queue events and then call Step, so a test sees a result only after the frame
// that handled it has run.
class InputFieldTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        std::string error;
        // The font comes before the scene: Text::Subscribe returns early when there is no font,
        // and then neither the font's material nor its rebuild event gets connected.
        ASSERT_NE(Testing::UseBuildFont(&error), nullptr) << error;
        Render::FrameRenderer::DefaultUIMaterial();
        Screen::SetSize(300, 100);
        EngineFixture::SetUp();
        Input::AddMouse();
        Input::AddKeyboard();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        SceneObject* c = SceneObject::Create("Canvas", nullptr, true, true);
        c->AddComponent<Canvas>();
        // The field over the left 200 x 40, something else to press on the right.
        SceneObject* f = Place(SceneObject::Create("Nickname", c->GetTransform(), true, true), {0, 0}, {200, 40});
        f->AddComponent<Image>();
        field = f->AddComponent<InputField>();
        SceneObject* label = Place(SceneObject::Create("Text", f->GetTransform(), true, true), {0, 0}, {200, 40});
        text = label->AddComponent<Text>();
        // The label covers the whole field, so its raycasts are off and a press lands on the
        // field's own Image.
        text->raycastTarget = false;
        field->SetTextComponent(text);
        Place(SceneObject::Create("Elsewhere", c->GetTransform(), true, true), {250, 0}, {50, 40})
            ->AddComponent<Image>();
        // Each raise is copied into a vector, so a test sees the text as it was at that moment and
        // in the order of the events.
        field->onValueChanged.Add(Delegate::Of(this, [this](const std::string& v) { changes.push_back(v); }));
        field->onEndEdit.Add(Delegate::Of(this, [this](const std::string& v) { ends.push_back(v); }, 1));
        Step();
    }

    // The text-input service is static state shared by the tests. It is reset last, so that what
    // the field does to it while the scene is torn down does not reach the next test either.
    void TearDown() override {
        EngineFixture::TearDown();
        TextInput::Reset();
    }

    // With anchors and pivot all at the lower-left corner, pos is the distance from the parent's
    // lower-left corner and size is the plain size: {250, 0} with {50, 40} covers x 250 to 300.
    static SceneObject* Place(SceneObject* o, Vector2 pos, Vector2 size) {
        RectTransform* rt = o->GetRectTransform();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return o;
    }

    // Button down and up get a frame each. Two calls at one spot follow each other within a few
    // frames, which can count as a double click.
    void Press(Vector2 at) {
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(MouseButton::Left, true);
        Step();
        Input::QueueMouseButton(MouseButton::Left, false);
        Step();
    }

    // The key is released again in a frame of its own, so two calls in a row are two strokes and
    // not one held key. Modifiers are queued directly instead, to stay down across several
    // strokes.
    void Key1(Key k) {
        Input::QueueKey(k, true);
        Step();
        Input::QueueKey(k, false);
        Step();
    }

    // The string arrives as one commit and not as key strokes, so it makes one insertion and one
    // value change however long it is.
    void Type(std::string_view s) {
        TextInput::QueueCommit(s);
        Step();
    }

    InputField* field = nullptr;
    Text* text = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingIntoAPressedField) {
    // Set without notifying, so that changes holds only what the typing causes.
    field->SetTextWithoutNotify("old");
    Press({50, 20});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(TextInput::IsActive());
    // The edit starts with everything selected: typing replaces it.
    Type("n");
    Type("ew");
    EXPECT_EQ(field->text(), "new");
    EXPECT_EQ(text->GetText(), "new");
    EXPECT_EQ(changes, (std::vector<std::string>{"n", "new"}));
    Key1(Key::Backspace);
    EXPECT_EQ(field->text(), "ne");
    Key1(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TextInput::IsActive());
    // Raised once, with the text as it stood after the Backspace.
    EXPECT_EQ(ends, (std::vector<std::string>{"ne"}));
    // Typing after the edit ended reaches nothing.
    Type("zz");
    EXPECT_EQ(field->text(), "ne");
}

TEST_F(InputFieldTest, ImeCompositionShowsUntilCommitted) {
    Press({50, 20});
    TextInput::QueueComposition("ni", 2);
    Step();
    // A composition is only shown by the label; the field's own text stays empty until the commit.
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(text->GetText(), "ni");
    // A new composition replaces the earlier one instead of adding to it.
    // TextEditBuffer::SetComposition takes the cursor as a byte offset, so 3 is the end of this
    // one three-byte character.
    TextInput::QueueComposition("\xE4\xBD\xA0", 3);
    Step();
    EXPECT_EQ(text->GetText(), "\xE4\xBD\xA0");
    Type("\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(field->text(), "\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(text->GetText(), field->text());
    // Only the commit counts as a change; the two compositions before it raised nothing.
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InputFieldTest, SelectionByShiftArrowsIsReplaced) {
    field->SetTextWithoutNotify("hello");
    Press({50, 20});
    Key1(Key::DownArrow);  // to the end, nothing selected
    Input::QueueKey(Key::LeftShift, true);
    Step();
    Key1(Key::LeftArrow);
    Key1(Key::LeftArrow);
    Input::QueueKey(Key::LeftShift, false);
    Step();
    // The anchor stays at 5 while the caret goes 5, 4, 3, which selects bytes 3 to 5. Typing "p!"
    // over them turns "hello" into "help!".
    EXPECT_EQ(field->buffer().SelectedText(), "lo");
    Type("p!");
    EXPECT_EQ(field->text(), "help!");
}

TEST_F(InputFieldTest, CharacterLimitAndMultiByteCaret) {
    field->SetCharacterLimit(4);
    Press({50, 20});
    Type("\xC3\xA9t\xC3\xA9s");  // "étés": 4 characters, 6 bytes
    // The four characters already fill the limit, so there is no room left and the insertion is
    // cut to nothing.
    Type("x");
    EXPECT_EQ(field->text(), "\xC3\xA9t\xC3\xA9s");
    Key1(Key::LeftArrow);
    Key1(Key::LeftArrow);
    // The caret starts at byte 6, steps over the one-byte "s" to 5 and over the two-byte "é" to 3.
    // Backspace then removes the "t" at byte 2.
    EXPECT_EQ(field->buffer().Caret(), 3u);
    Key1(Key::Backspace);
    EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9s");
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(InputFieldTest, EndEditIsRaisedWithoutAChange) {
    field->SetTextWithoutNotify("Snake");
    struct Row {
        const char* how;
        std::vector<std::string> ends;
    } rows[] = {{"enter", {"Snake"}}, {"escape", {"Snake"}}, {"press elsewhere", {"Snake"}}};
    for (const Row& r : rows) {
        // Both vectors are emptied for each row, because the rows share one field and its
        // listeners.
        ends.clear();
        changes.clear();
        Press({50, 20});
        ASSERT_TRUE(field->isFocused()) << r.how;
        if (std::string(r.how) == "enter") Key1(Key::Enter);
        if (std::string(r.how) == "escape") Key1(Key::Escape);
        if (std::string(r.how) == "press elsewhere") Press({270, 20});
        EXPECT_FALSE(field->isFocused()) << r.how;
        EXPECT_EQ(ends, r.ends) << r.how;
        EXPECT_TRUE(changes.empty()) << r.how;
        // Away from the field, so that the next press starts a new edit.
        Press({270, 20});
    }
}

TEST_F(InputFieldTest, EscapePutsBackTheOldText) {
    field->SetTextWithoutNotify("Snake");
    Press({50, 20});
    Type("Viper");
    Key1(Key::Escape);
    EXPECT_EQ(field->text(), "Snake");
    // Putting the old text back is a change of its own, so it is raised after "Viper" and before
    // the end-edit event.
    EXPECT_EQ(changes, (std::vector<std::string>{"Viper", "Snake"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Snake"}));
}

TEST_F(InputFieldTest, ClipboardCopyAndPaste) {
    field->SetTextWithoutNotify("abc");
    Press({50, 20});
    Input::QueueKey(Key::LeftCtrl, true);
    Step();
    Key1(Key::C);
    // Moves the caret to the end and drops the selection. Otherwise the paste would replace the
    // selected "abc" with itself and the text would stay "abc".
    Key1(Key::DownArrow);
    Key1(Key::V);
    Input::QueueKey(Key::LeftCtrl, false);
    Step();
    EXPECT_EQ(TextInput::GetClipboard(), "abc");
    EXPECT_EQ(field->text(), "abcabc");
}

TEST_F(InputFieldTest, DragAndDoubleClickSelect) {
    field->SetTextWithoutNotify("aaaa bbbb");
    Press({100, 20});
    ASSERT_TRUE(field->isFocused());
    Step(30);  // not a double click
    // Pressed again: the caret at the left edge, then dragged to the right.
    Input::QueueMouseMove({1, 20});
    Input::QueueMouseButton(MouseButton::Left, true);
    Step();
    EXPECT_EQ(field->buffer().Caret(), 0u);
    Input::QueueMouseMove({150, 20});
    Step();
    // The press left the anchor at 0 and the drag moves only the caret, so the selection grows to
    // the whole text as the pointer nears the right edge.
    Input::QueueMouseMove({199, 20});
    Step();
    Input::QueueMouseButton(MouseButton::Left, false);
    Step();
    EXPECT_EQ(field->buffer().SelectedText(), "aaaa bbbb");
    Step(30);
    // A double click on the second word takes just that word.
    const auto stops = text->Layout().CaretStops();
    // Index 7 is the highest one read below, hence at least 8 stops.
    ASSERT_GE(stops.size(), 8u);
    // The middle of the second "b". The stop's x serves as a screen position because the label's
    // pivot and lower-left corner lie at the screen's origin.
    const float x = (stops[6].x + stops[7].x) * 0.5f;
    for (int i = 0; i < 2; ++i) {
        Input::QueueMouseMove({x, 20});
        Input::QueueMouseButton(MouseButton::Left, true);
        Step();
        Input::QueueMouseButton(MouseButton::Left, false);
        Step();
    }
    EXPECT_EQ(field->buffer().SelectedText(), "bbbb");
}

}  // namespace
}  // namespace Engine
