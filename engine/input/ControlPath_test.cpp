// Control paths: what they name and what they read.
#include "engine/input/ControlPath.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

// Only the keyboard, mouse and touchscreen are added here. Pads are left to the tests that need
// them, so a test can also read a gamepad path with no pad connected.
class ControlPathTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::AddKeyboard();
        Input::AddMouse();
        Input::AddTouchscreen();
    }
};

TEST_F(ControlPathTest, PathsMatchWithoutCaseAndUnknownOnesFail) {
    struct Case {
        const char* path;
        bool known;
        ControlKind kind;
    };
    // The kind column counts only for known paths; rows that must fail fill it with Button as a
    // filler.
    const Case cases[] = {
        {"<Keyboard>/w", true, ControlKind::Button},
        {"<keyboard>/W", true, ControlKind::Button},
        {"<Keyboard>/upArrow", true, ControlKind::Button},
        {"<Keyboard>/1", true, ControlKind::Button},
        {"<Keyboard>/digit1", true, ControlKind::Button},
        {"<Keyboard>/shift", true, ControlKind::Button},
        {"<Keyboard>/SPACE", true, ControlKind::Button},
        {"<Mouse>/leftButton", true, ControlKind::Button},
        {"<Mouse>/position", true, ControlKind::Vector2},
        {"<Gamepad>/leftStick", true, ControlKind::Vector2},
        {"<Gamepad>/leftstick/X", true, ControlKind::Axis},
        {"<Gamepad>/buttonSouth", true, ControlKind::Button},
        {"<Touchscreen>/press", true, ControlKind::Button},
        {"<Touchscreen>/position", true, ControlKind::Vector2},
        {"<Keyboard>/none", false, ControlKind::Button},
        {"<Keyboard>/", false, ControlKind::Button},
        {"<Joystick>/trigger", false, ControlKind::Button},
        {"Keyboard/w", false, ControlKind::Button},
        {"<Gamepad>/rightStick", false, ControlKind::Button},
        {"", false, ControlKind::Button},
    };
    for (const Case& c : cases) {
        // The trace adds the path to any failure message, since all rows share the same
        // assertions.
        SCOPED_TRACE(c.path);
        const auto control = InputControl::Parse(c.path);
        ASSERT_EQ(control.has_value(), c.known);
        if (control) {
            EXPECT_EQ(control->kind(), c.kind);
        }
    }
}

TEST_F(ControlPathTest, ShiftIsPressedWhileEitherShiftKeyIsHeld) {
    const auto shift = *InputControl::Parse("<Keyboard>/shift");
    struct Case {
        bool left;
        bool right;
    };
    // Both keys are queued in each round, so a case doesn't depend on what the previous one left
    // held. Going from {true, false} to {false, true} also swaps the held key within one step, and
    // shift must stay pressed.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        Input::QueueKey(Key::LeftShift, c.left);
        Input::QueueKey(Key::RightShift, c.right);
        Step();
        EXPECT_EQ(shift.IsPressed(), c.left || c.right) << c.left << c.right;
    }
}

TEST_F(ControlPathTest, GamepadPathsReadThePadPushedFurthest) {
    const auto stick = *InputControl::Parse("<Gamepad>/leftStick");
    const auto y = *InputControl::Parse("<Gamepad>/leftStick/y");
    const auto south = *InputControl::Parse("<Gamepad>/buttonSouth");
    EXPECT_EQ(stick.Magnitude(), 0.0f);  // no pad
    Input::AddGamepad(1);
    Input::AddGamepad(2);
    // Pad 1's stick has length 1 and pad 2's has 0.5, so pad 1 must win although pad 2 sent the
    // later events. The south button is down only on pad 2, which shows that each control picks
    // its own pad.
    Input::QueueGamepadAxis(1, GamepadAxis::LeftStickY, -1.0f);
    Input::QueueGamepadAxis(2, GamepadAxis::LeftStickX, 0.5f);
    Input::QueueGamepadButton(2, GamepadButton::South, true);
    Step();
    EXPECT_FLOAT_EQ(stick.ReadVector().y, -1.0f);
    EXPECT_FLOAT_EQ(y.ReadValue(), -1.0f);
    EXPECT_FLOAT_EQ(y.Magnitude(), 1.0f);
    EXPECT_TRUE(south.IsPressed());
}

TEST_F(ControlPathTest, TouchPressFollowsTheFingers) {
    const auto press = *InputControl::Parse("<Touchscreen>/press");
    const auto position = *InputControl::Parse("<Touchscreen>/position");
    Input::QueueTouch(3, TouchPhase::Began, {40, 60});
    Step();
    EXPECT_TRUE(press.IsPressed());
    EXPECT_FLOAT_EQ(position.ReadVector().y, 60.0f);
    // Input::Update keeps a lifted finger in the touch list, marked Ended, for the frame of its
    // lift. Press must read as up in that same frame, not one frame later.
    Input::QueueTouch(3, TouchPhase::Ended, {40, 60});
    Step();
    EXPECT_FALSE(press.IsPressed());
}

}  // namespace
}  // namespace Engine
