/*
 * Checks a type reference that is built from a type, left empty or read back from JSON, then the
 * frame-rate overlay's layout, drawing and hiding. The reference tests are plain ones, while the
 * overlay tests run on an engine fixture and move time on with Step. Label checks compare the
 * meter's own accessors with the labels recorded by the GUI pass, so both the computed and the
 * drawn state are covered.
 */
#include "framework/utils/GameStateReference.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/runtime/Application.h"
#include "engine/testing/EngineFixture.h"
#include "engine/text/GUI.h"
#include "framework/utils/HudFPSMeter.h"

namespace {

// Two distinct types, so that a reference to one can be shown to differ from the other.
class SomeState : public Engine::Object {
    SA_TYPE(SomeState, "Tests.Framework.SomeState", Engine::Object)
};
class OtherState : public Engine::Object {
    SA_TYPE(OtherState, "Tests.Framework.OtherState", Engine::Object)
};

TEST(GameStateReferenceTest, ResolvesByQualifiedName) {
    const Engine::TypeInfo& some = Engine::TypeOf<SomeState>();
    GameStateReference a = &some;
    GameStateReference b;
    b.SetType(&some);
    EXPECT_TRUE(a == &some);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == &Engine::TypeOf<OtherState>());
    // The cast selects the overload taking a type pointer, which rejects null before it compares
    // anything.
    EXPECT_FALSE(a == static_cast<const Engine::TypeInfo*>(nullptr));
    EXPECT_TRUE(a.Valid());
    EXPECT_EQ(a.GetHashCode(), std::hash<std::string>{}(some.QualifiedName()));
    EXPECT_EQ(a.ToString(), some.QualifiedName());

    GameStateReference none;
    EXPECT_EQ(none.SystemType(), nullptr);
    EXPECT_FALSE(none.Valid());
    EXPECT_EQ(none.GetHashCode(), 0u);

    // Nullable can be stored and resolved like other types; only Valid() turns it down.
    GameStateReference nullable = &Engine::TypeInfo::Nullable();
    EXPECT_EQ(nullable.SystemType(), &Engine::TypeInfo::Nullable());
    EXPECT_FALSE(nullable.Valid());
}

TEST(GameStateReferenceTest, ReadBackFromSettingsJson) {
    GameStateReference ref = &Engine::TypeOf<OtherState>();
    const auto written = Engine::Json::ToText(ref);
    ASSERT_TRUE(written.ok);
    GameStateReference back;
    ASSERT_TRUE(Engine::Json::ReadOver(written.text, back).Ok());
    EXPECT_EQ(back.SystemType(), &Engine::TypeOf<OtherState>());

    // A name that matches no type still reads without error, because only the string is stored.
    // Resolving it then gives null, so settings that name a removed type load as an invalid
    // reference.
    GameStateReference gone;
    ASSERT_TRUE(Engine::Json::ReadOver(R"({"_assemblyQualifiedName":"Tests.Framework.Removed, Game"})", gone).Ok());
    EXPECT_EQ(gone.SystemType(), nullptr);
    EXPECT_FALSE(gone.Valid());
}

// The meter draws through the GUI pass of the render stage, which records
// its labels also without GL.
class HudFPSMeterTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        // The process-wide drawing objects exist before the live-object count.
        Engine::Graphics::Attach(nullptr);
        Engine::GUI::Install();
        EngineFixture::SetUp();
    }
    // Puts the render stage into the runtime; its GUI pass is what calls the meter's OnGUI during
    // Step.
    void Register(Engine::Runtime& rt) override { Engine::Graphics::Install(rt); }
};

TEST_F(HudFPSMeterTest, SteadyFramesSettleTheLabel) {
    Engine::Screen::SetSize(1280, 720);
    Engine::SceneObject* o = Engine::SceneObject::Create("Fps");
    auto* meter = o->AddComponent<HudFPSMeter>();
    EXPECT_TRUE(meter->Visible());
    // Each frame closes a tenth of the gap to the real frame time, so after 300 frames the
    // remaining error of about 0.9^300 is negligible.
    Step(300, 1.0f / 60.0f);
    const std::string text = meter->Text();
    // 1000 / 60 = 16.666 is cut, not rounded, to 16.66. The rate is cut as well, so a smoothed
    // time a hair above 1/60 s shows 59, and both values are accepted.
    EXPECT_EQ(text.rfind("16.66 ms (", 0), 0u) << text;
    EXPECT_TRUE(text.find("59 fps)") != std::string::npos || text.find("60 fps)") != std::string::npos) << text;
    EXPECT_EQ(meter->LabelRect().x, 0.0f);
    EXPECT_EQ(meter->LabelRect().width, 1280.0f);
    // 2 % of 720 is 14.4, which is truncated to a font size of 14.
    EXPECT_NEAR(meter->LabelRect().height, 14.4f, 1e-4f);
    EXPECT_EQ(meter->FontSize(), 14);

    meter->ToggleVisible();
    EXPECT_FALSE(meter->Visible());
    // -123.9 is cut towards zero to -123; rounding down would give -1.24.
    EXPECT_EQ(HudFPSMeter::Truncate(-1.239f, 2), -1.23f);
}

TEST_F(HudFPSMeterTest, LabelIsDrawnInTheTopLeftCornerWhileVisible) {
    Engine::Screen::SetSize(1280, 720);
    Engine::SceneObject* o = Engine::SceneObject::Create("Fps");
    auto* meter = o->AddComponent<HudFPSMeter>();
    Step(10);
    auto labels = Engine::GUI::FrameLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, meter->Text());
    EXPECT_EQ(labels[0].screenRect.x, 0.0f);
    EXPECT_EQ(labels[0].screenRect.y, 0.0f);
    EXPECT_EQ(labels[0].screenRect.width, 1280.0f);
    EXPECT_EQ(labels[0].fontSize, 14);
    EXPECT_EQ(labels[0].alignment, Engine::TextAnchor::UpperLeft);
    EXPECT_EQ(labels[0].textColor.b, 0.5f);
    EXPECT_EQ(labels[0].textColor.r, 0.0f);

    meter->ToggleVisible();
    Step();
    EXPECT_TRUE(Engine::GUI::FrameLabels().empty());
    meter->ToggleVisible();
    Step();
    EXPECT_EQ(Engine::GUI::FrameLabels().size(), 1u);
    // Disabling removes the GUI callback, so nothing is drawn although the meter still counts as
    // visible.
    meter->SetEnabled(false);
    Step();
    EXPECT_TRUE(Engine::GUI::FrameLabels().empty());
    meter->SetEnabled(true);
    Engine::Destroy(o);
    Step(2);
    EXPECT_TRUE(Engine::GUI::FrameLabels().empty());
}

TEST_F(HudFPSMeterTest, NoShowFlagsInProductionDisablesItself) {
    // Created inactive so that the flags are set before OnEnable reads them.
    Engine::SceneObject* o = Engine::SceneObject::Create("Fps", nullptr, false);
    auto* meter = o->AddComponent<HudFPSMeter>();
    meter->alwaysShow = false;
    // Either way the debug condition is false: a development build has the flag off, and another
    // build ignores the flag.
    meter->debugAlwaysShow = Engine::Application::IsDevelopmentBuild() ? false : true;
    meter->showInProduction = false;
    o->SetActive(true);
    EXPECT_FALSE(meter->IsEnabled());
    EXPECT_FALSE(meter->Visible());
}

}  // namespace
