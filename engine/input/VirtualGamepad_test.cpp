// The on-screen controls' gamepad: its writers, its paths and its frames.
#include "engine/input/VirtualGamepad.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class VirtualGamepadTest : public Testing::EngineFixture {
protected:
    static const Gamepad* Pad() { return Gamepad::Find(VirtualGamepad::kId); }
};

TEST_F(VirtualGamepadTest, ExistsWhileAnyWriterIsEnabled) {
    EXPECT_EQ(Pad(), nullptr);
    EXPECT_FALSE(VirtualGamepad::WriteValue("<Gamepad>/buttonSouth", 1.0f));  // no pad yet
    VirtualGamepad::AddWriter();  // the joystick
    VirtualGamepad::AddWriter();  // the boost button
    ASSERT_NE(Pad(), nullptr);
    EXPECT_EQ(Gamepad::current(), Pad());
    VirtualGamepad::RemoveWriter();
    EXPECT_NE(Pad(), nullptr);
    VirtualGamepad::RemoveWriter();
    EXPECT_EQ(Pad(), nullptr);
    VirtualGamepad::RemoveWriter();  // unmatched: nothing happens
    EXPECT_EQ(VirtualGamepad::writerCount(), 0);
    VirtualGamepad::AddWriter();
    EXPECT_NE(Pad(), nullptr);
}

TEST_F(VirtualGamepadTest, WritesByPathReachThePadAtTheNextInputStep) {
    VirtualGamepad::AddWriter();
    struct Case {
        const char* path;
        bool vector;
        float x;
        float y;
        bool accepted;
    };
    const Case cases[] = {
        {"<Gamepad>/leftStick", true, 1.0f, 0.0f, true},
        {"<gamepad>/LEFTSTICK", true, 0.0f, 1.0f, true},
        {"<Gamepad>/buttonSouth", false, 1.0f, 0, true},
        {"<Gamepad>/buttonsouth", false, 0.4f, 0, true},
        {"<Gamepad>/leftStick", false, 1.0f, 0, false},   // a stick takes a vector
        {"<Gamepad>/buttonSouth", true, 1.0f, 0, false},  // a button takes a value
        {"<Gamepad>/rightStick", true, 1.0f, 0, false},
        {"", false, 1.0f, 0, false},
        {"<Gamepad>/leftStick", true, std::nanf(""), 0, false},
        {"<Gamepad>/leftStick", true, 0, INFINITY, false},
        {"<Gamepad>/buttonSouth", false, std::nanf(""), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const bool ok = c.vector ? VirtualGamepad::WriteVector(c.path, {c.x, c.y})
                                 : VirtualGamepad::WriteValue(c.path, c.x);
        EXPECT_EQ(ok, c.accepted);
    }
    // Nothing shows before the input step.
    EXPECT_EQ(Pad()->leftStick().y, 0.0f);
    EXPECT_FALSE(Pad()->buttonSouth().isPressed());
    Step();
    // The last accepted writes hold; the refused ones left them alone.
    EXPECT_FLOAT_EQ(Pad()->leftStick().x, 0.0f);
    EXPECT_FLOAT_EQ(Pad()->leftStick().y, 1.0f);
    // 1 then 0.4 in one frame: pressed and released within it.
    EXPECT_FALSE(Pad()->buttonSouth().isPressed());
    EXPECT_TRUE(Pad()->buttonSouth().wasPressedThisFrame());
    EXPECT_TRUE(Pad()->buttonSouth().wasReleasedThisFrame());

    VirtualGamepad::WriteValue("<Gamepad>/buttonSouth", 0.5f);  // the press point
    Step();
    EXPECT_TRUE(Pad()->buttonSouth().isPressed());
}

}  // namespace
}  // namespace Engine
