// Text setters over shared variables: the format, the added number, the
// count-up tween, and what happens without a variable or a text component.
#include "shared_data/variables/SharedVarTextSetter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "shared_data/variables/SharedVars.h"

namespace SharedDataSystem {
namespace {

using Variables::Generated::SharedVars;

constexpr std::uint32_t PlayerLevelId = 636716016u;
constexpr std::uint32_t UnknownId = 12345u;

// The generic setter as the editor would make one for ints.
class IntTextSetter : public GenericSharedVarTextSetter<int> {
    SA_COMPONENT(IntTextSetter, "Tests.SharedData.IntTextSetter", Engine::Behaviour)
};

class TextSetterTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        SharedVars::ResetStatics();
        EngineFixture::SetUp();
        SharedVars::_InitVars();
        level().SetValue(3);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        SharedVars::ResetStatics();
    }
    static SharedGenericVar<int>& level() { return SharedVars::Persistent::PlayerLevel; }

    // An inactive rect object with a text (unless told not to) and a setter
    // of the variable; the caller configures the setter, then activates.
    template <typename Setter>
    Setter* Make(std::uint32_t id = PlayerLevelId, bool withText = true) {
        root = Engine::SceneObject::Create("Hud", nullptr, true, true);
        object = Engine::SceneObject::Create("Counter", root->GetTransform(), false, true);
        if (withText) text = object->AddComponent<Engine::Text>();
        auto* setter = object->AddComponent<Setter>();
        setter->SetValue(SharedVarRef(id));
        return setter;
    }

    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* object = nullptr;
    Engine::Text* text = nullptr;
};

TEST_F(TextSetterTest, FormatShowsTheValueAndFollowsChanges) {
    auto* setter = Make<IntTextSetter>();
    setter->SetTextFormat("x{0}");
    object->SetActive(true);
    EXPECT_EQ(text->GetText(), "x3");
    level().SetValue(4);
    EXPECT_EQ(text->GetText(), "x4");
    // Disabled, it no longer listens; enabled again, it catches up at once.
    setter->SetEnabled(false);
    level().SetValue(5);
    EXPECT_EQ(text->GetText(), "x4");
    setter->SetEnabled(true);
    EXPECT_EQ(text->GetText(), "x5");
}

TEST_F(TextSetterTest, AddToFinalValueWithoutAnimation) {
    level().SetValue(5);
    auto* setter = Make<TextSetterSharedVarInt>();
    setter->_addToFinalValue = Framework::ToggleInt(100, true);
    object->SetActive(true);
    EXPECT_EQ(text->GetText(), "105");
    EXPECT_EQ(setter->GetFinalValue(), 105);
    level().SetValue(6);
    EXPECT_EQ(text->GetText(), "106");
}

// The sum does not wrap around past the int range.
TEST_F(TextSetterTest, FinalValueSaturates) {
    level().SetValue(2147483600);
    auto* setter = Make<TextSetterSharedVarInt>();
    setter->_addToFinalValue = Framework::ToggleInt(100, true);
    object->SetActive(true);
    EXPECT_EQ(text->GetText(), "2147483647");
}

// Default count-up settings: from 0 to the final value over one second,
// linearly, restarted by every change.
TEST_F(TextSetterTest, CountUpRunsFromZeroToTheNewValue) {
    level().SetValue(10);
    auto* setter = Make<TextSetterSharedVarInt>();
    setter->_lerpValue = true;
    object->SetActive(true);
    Step(70, 1.0f / 60.0f);
    EXPECT_EQ(text->GetText(), "10");

    level().SetValue(20);
    Step(2, 1.0f / 60.0f);
    int last = 0;
    EXPECT_LT(std::stoi(text->GetText()), 2) << "counts from 0 again";
    for (int i = 0; i < 70; ++i) {
        Step(1, 1.0f / 60.0f);
        const int shown = std::stoi(text->GetText());
        EXPECT_EQ(shown, static_cast<int>(20.0 * std::min(static_cast<double>(setter->Progress()), 1.0)));
        EXPECT_GE(shown, last);
        last = shown;
    }
    EXPECT_EQ(text->GetText(), "20");
    EXPECT_EQ(setter->InterpolatedValue(), 20);
}

TEST_F(TextSetterTest, CountUpShowsTheHalfWayValueAtHalfTime) {
    level().SetValue(10);
    auto* setter = Make<TextSetterSharedVarInt>();
    setter->_lerpValue = true;
    object->SetActive(true);
    Step(90, 1.0f / 60.0f);
    level().SetValue(20);
    // Steps of 1/64 s add up exactly: stop when half the second has passed.
    Step(1, 0.0f);
    float shownAtHalf = -1.0f;
    for (int i = 0; i < 200 && shownAtHalf < 0.0f; ++i) {
        Step(1, 1.0f / 64.0f);
        if (setter->Progress() >= 0.5f) {
            EXPECT_EQ(setter->Progress(), 0.5f);
            shownAtHalf = std::stof(text->GetText());
        }
    }
    EXPECT_EQ(shownAtHalf, 10.0f);
}

TEST_F(TextSetterTest, SetValueForceEndsTheCountUp) {
    level().SetValue(40);
    auto* setter = Make<TextSetterSharedVarInt>();
    setter->_lerpValue = true;
    setter->_addToFinalValue = Framework::ToggleInt(2, true);
    object->SetActive(true);
    Step(3, 0.1f);
    EXPECT_NE(text->GetText(), "42");
    setter->SetValueForce();
    EXPECT_EQ(text->GetText(), "42");
    EXPECT_EQ(setter->InterpolatedValue(), 42);
    // StartAnimate shows its start at once and counts up again.
    setter->StartAnimate(30);
    EXPECT_EQ(text->GetText(), "30");
    Step(30, 0.1f);
    EXPECT_EQ(text->GetText(), "42");
}

TEST_F(TextSetterTest, MissingVariableIsReportedAndShowsNothing) {
    ExpectError("Variable is null. SceneObject 'Hud/Counter'");
    ExpectError("[GenericSharedVarTextSetter] OnEnable, variable is null. SceneObject 'Counter'");
    ExpectError("[GenericSharedVarTextSetter] OnDisable, variable is null. SceneObject 'Counter'");
    auto* setter = Make<TextSetterSharedVarInt>(UnknownId);
    setter->_lerpValue = true;
    object->SetActive(true);
    Step(5);
    EXPECT_EQ(text->GetText(), "");
    // No tween was made: forcing or restarting it does nothing.
    setter->StartAnimate(3);
    EXPECT_EQ(text->GetText(), "3");
    setter->SetEnabled(false);
}

TEST_F(TextSetterTest, MissingTextComponentShowsNothing) {
    auto* setter = Make<TextSetterSharedVarInt>(PlayerLevelId, false);
    setter->_lerpValue = true;
    object->SetActive(true);
    level().SetValue(8);
    Step(70, 1.0f / 60.0f);
    setter->SetValueForce();
    EXPECT_EQ(setter->InterpolatedValue(), 8);
}

}  // namespace
}  // namespace SharedDataSystem
