// The frame-rate meter's Delete-key toggle.
#include "framework/utils/HudFPSMeter.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Engine::Input;
using Engine::Key;

class HudFPSMeterToggleTest : public Engine::Testing::EngineFixture {
protected:
    HudFPSMeter* AddMeter() { return Engine::SceneObject::Create("Fps")->AddComponent<HudFPSMeter>(); }
};

TEST_F(HudFPSMeterToggleTest, EachPressOfDeleteTogglesOnce) {
    Input::AddKeyboard();
    HudFPSMeter* meter = AddMeter();
    Step();
    ASSERT_TRUE(meter->Visible());
    Input::QueueKey(Key::Delete, true);
    Step();
    EXPECT_FALSE(meter->Visible());
    // Held down: no further toggles.
    Step(5);
    EXPECT_FALSE(meter->Visible());
    Input::QueueKey(Key::Delete, false);
    Step();
    EXPECT_FALSE(meter->Visible());
    // A tap inside one frame still counts.
    Input::QueueKey(Key::Delete, true);
    Input::QueueKey(Key::Delete, false);
    Step();
    EXPECT_TRUE(meter->Visible());
    // Other keys, the Menu key among them, do nothing.
    Input::QueueKey(Key::Menu, true);
    Input::QueueKey(Key::Backspace, true);
    Step();
    EXPECT_TRUE(meter->Visible());
}

TEST_F(HudFPSMeterToggleTest, WithoutAKeyboardItStaysAsItIs) {
    HudFPSMeter* meter = AddMeter();
    Input::QueueKey(Key::Delete, true);
    Step(3);
    EXPECT_TRUE(meter->Visible());
}

}  // namespace
