// Option labels: name, a space, the current entry; a value without an entry
// shows the first; clicks cycle round; terms label the name and plain buttons.
#include "shell/menu/SwitchableButton.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "shell/terms/TermService.h"

namespace Shell {
namespace {


// Builds one switch per test on a scene object with a text beside it; the tests read the label
// from text and reach the button through the pointer Make returns.
class SwitchableButtonTest : public Engine::Testing::EngineFixture {
protected:
    // object is still null when a test stops before Make, as a failed AddTable assertion would do.
    // The object goes before the terms are reset, and the engine fixture is torn down last.
    void TearDown() override {
        if (object != nullptr) Engine::DestroyImmediate(object);
        TermService::ResetStatic();
        EngineFixture::TearDown();
    }
    // Sets the text and the name term before SetActive(true), so both are in place when the object
    // is activated. Only the latest object is remembered for TearDown, so call this once per test.
    SwitchableButton* Make(const std::string& nameTerm = "") {
        object = Engine::SceneObject::Create("Switch", nullptr, false, true);
        text = object->AddComponent<Engine::Text>();
        auto* button = object->AddComponent<SwitchableButton>();
        button->_text = Engine::Ref<Engine::Text>(text);
        button->_nameLocalizationId = nameTerm;
        object->SetActive(true);
        return button;
    }
    Engine::SceneObject* object = nullptr;
    Engine::Text* text = nullptr;
};

TEST_F(SwitchableButtonTest, ShowsTheNameAndTheActivatedEntry) {
    SwitchableButton* mode = Make();
    mode->SetName("CONTROL -");
    mode->AddValue(1, "ARROW");
    mode->AddValue(2, "CLASSIC");
    mode->AddValue(3, "FLOATING");
    struct Row {
        int value;
        const char* label;
    };
    // 0 (the joystick) has no entry: the first entry shows.
    for (const Row row : {Row{2, "CONTROL - CLASSIC"}, Row{3, "CONTROL - FLOATING"}, Row{1, "CONTROL - ARROW"},
                          Row{0, "CONTROL - ARROW"}, Row{9, "CONTROL - ARROW"}}) {
        mode->ActivateIndex(row.value);
        EXPECT_EQ(text->GetText(), row.label) << "value " << row.value;
    }
    // Clicks go round the entries.
    mode->ActivateIndex(2);
    // From CLASSIC the clicks follow the order in which the entries were added, and the step from
    // FLOATING to ARROW is the wrap from last to first.
    for (const char* label : {"CONTROL - FLOATING", "CONTROL - ARROW", "CONTROL - CLASSIC"}) {
        mode->OnClick();
        EXPECT_EQ(text->GetText(), label);
    }
    // No entries: the name alone, and a click changes nothing.
    mode->Clear();
    mode->ActivateIndex(1);
    EXPECT_EQ(text->GetText(), "CONTROL -");
    mode->OnClick();
    EXPECT_EQ(text->GetText(), "CONTROL -");
}

TEST_F(SwitchableButtonTest, TermsNameTheSwitchAndLabelTextButtons) {
    ASSERT_TRUE(TermService::AddTable("en", R"({"SOUNDS": "Sounds"})", "en.json"));
    SwitchableButton* sound = Make("SOUNDS");
    EXPECT_EQ(sound->ButtonName(), "Sounds");
    sound->AddValue(1, "on");
    // Added second but with the value 0, so ActivateIndex(0) giving "off" shows that the argument
    // is matched against the value, not the position.
    sound->AddValue(0, "off");
    sound->ActivateIndex(0);
    EXPECT_EQ(text->GetText(), "Sounds off");

    // The fixture does not know this second object, so the test destroys it itself at the end.
    Engine::SceneObject* plain = Engine::SceneObject::Create("Plain", nullptr, false, true);
    Engine::Text* label = plain->AddComponent<Engine::Text>();
    auto* button = plain->AddComponent<TextButton>();
    button->_label = Engine::Ref<Engine::Text>(label);
    button->_textLocalizationId = "SOUNDS";
    plain->SetActive(true);
    EXPECT_EQ(label->GetText(), "Sounds");
    // A text set by code replaces the one that came from the term.
    button->SetText("Buy");
    EXPECT_EQ(label->GetText(), "Buy");
    Engine::DestroyImmediate(plain);
}

}  // namespace
}  // namespace Shell
