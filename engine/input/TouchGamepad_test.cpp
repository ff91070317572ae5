// Touches, gamepads and focus loss as the frame applies queued events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class TouchGamepadTest : public Testing::EngineFixture {
protected:
    // Dereferences the current touchscreen, so a test must call Input::AddTouchscreen() first.
    static const Touchscreen& Screen() { return *Touchscreen::current(); }
};

struct TouchEvent {
    std::int64_t id;
    TouchPhase phase;
    Vector2 position;
};

// The delta covers the whole frame: from where the finger was at the last step, or from where it
// went down if that was in this frame.
struct TouchSeen {
    std::int64_t id;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

TEST_F(TouchGamepadTest, TouchesKeepTheirIdsPhasesAndDeltasFrameByFrame) {
    Input::AddTouchscreen();
    struct Frame {
        std::vector<TouchEvent> events;
        std::vector<TouchSeen> expected;
    };
    // Finger 7 goes from (10, 20) through (15, 20) to (18, 24) in the second frame, so its delta
    // is (8, 4), not the (3, 4) of the last move. Finger 4 goes down at (5, 5) and lifts at (6, 5)
    // in one frame, which gives (1, 0).
    const std::vector<Frame> frames = {
        {{{7, TouchPhase::Began, {10, 20}}, {3, TouchPhase::Began, {100, 50}}},
         {{7, TouchPhase::Began, {10, 20}, {0, 0}}, {3, TouchPhase::Began, {100, 50}, {0, 0}}}},
        // Two moves in one frame add up; the other finger is still.
        {{{7, TouchPhase::Moved, {15, 20}}, {7, TouchPhase::Moved, {18, 24}}},
         {{7, TouchPhase::Moved, {18, 24}, {8, 4}}, {3, TouchPhase::Stationary, {100, 50}, {0, 0}}}},
        // A lift shows for its frame, then the finger goes.
        {{{3, TouchPhase::Ended, {101, 50}}},
         {{7, TouchPhase::Stationary, {18, 24}, {0, 0}}, {3, TouchPhase::Ended, {101, 50}, {1, 0}}}},
        // Moves and lifts of fingers that are not down are dropped.
        {{{3, TouchPhase::Moved, {0, 0}}, {9, TouchPhase::Ended, {0, 0}}},
         {{7, TouchPhase::Stationary, {18, 24}, {0, 0}}}},
        // A finger down and up within one frame is seen once, as lifted.
        {{{4, TouchPhase::Began, {5, 5}}, {4, TouchPhase::Ended, {6, 5}}},
         {{7, TouchPhase::Stationary, {18, 24}, {0, 0}}, {4, TouchPhase::Ended, {6, 5}, {1, 0}}}},
        {{}, {{7, TouchPhase::Stationary, {18, 24}, {0, 0}}}},
    };
    // All frames run on the same touchscreen, so each one starts from the fingers the previous one
    // left down and the order of the table matters.
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        for (const TouchEvent& e : frames[f].events) Input::QueueTouch(e.id, e.phase, e.position);
        Step();
        const auto touches = Screen().touches();
        // Stops the test on a wrong count, since the loop below indexes the expected list by the
        // position of the touch.
        ASSERT_EQ(touches.size(), frames[f].expected.size());
        for (std::size_t i = 0; i < touches.size(); ++i) {
            const TouchSeen& want = frames[f].expected[i];
            EXPECT_EQ(touches[i].id, want.id);
            EXPECT_EQ(touches[i].phase, want.phase);
            EXPECT_FLOAT_EQ(touches[i].position.x, want.position.x);
            EXPECT_FLOAT_EQ(touches[i].position.y, want.position.y);
            EXPECT_FLOAT_EQ(touches[i].delta.x, want.delta.x);
            EXPECT_FLOAT_EQ(touches[i].delta.y, want.delta.y);
            // Compares addresses: Find must point into the same storage that touches() shows, not
            // at a copy.
            EXPECT_EQ(Screen().Find(want.id), &touches[i]);
        }
    }
}

TEST_F(TouchGamepadTest, TouchesPastTheLimitAndNonFinitePositionsAreDropped) {
    Input::AddTouchscreen();
    // Queues three fingers more than the limit, all before a single step.
    for (std::int64_t id = 0; id < static_cast<std::int64_t>(Touchscreen::kMaxTouches) + 3; ++id) {
        Input::QueueTouch(id, TouchPhase::Began, {1, 1});
    }
    // Finger 0 went down at (1, 1) earlier in the queue, so this move names a known finger and
    // only its NaN can get it dropped.
    Input::QueueTouch(0, TouchPhase::Moved, {std::nanf(""), 1});
    Step();
    EXPECT_EQ(Screen().touches().size(), Touchscreen::kMaxTouches);
    EXPECT_FLOAT_EQ(Screen().Find(0)->position.x, 1.0f);
    // Ids count up from 0, so kMaxTouches is the first id past the limit: the earliest fingers are
    // kept and later ones do not push them out.
    EXPECT_EQ(Screen().Find(static_cast<std::int64_t>(Touchscreen::kMaxTouches)), nullptr);
}

TEST_F(TouchGamepadTest, StickDeadZoneIsRadialAndRescaled) {
    struct Case {
        Vector2 raw;
        Vector2 expected;
    };
    // Each axis is about 0.071, so the vector's length is 0.1, below the zone's 0.15.
    const float diag = 0.1f / std::sqrt(2.0f);  // inside the zone on both axes at once
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{0.15f, 0}, {0, 0}},
        {{diag, diag}, {0, 0}},
        {{0.575f, 0}, {0.5f, 0}},
        {{0, -1}, {0, -1}},
        {{1, 1}, {1 / std::sqrt(2.0f), 1 / std::sqrt(2.0f)}},  // a square pad's corner reads length 1
        {{std::nanf(""), 0.5f}, {0, 0}},
        {{INFINITY, 0}, {0, 0}},
    };
    // Lengths above 0.15 are stretched to start at zero: 0.575 gives (0.575 - 0.15) / 0.85 = 0.5,
    // and 1 stays 1. EXPECT_NEAR fails on a NaN result, so the non-finite rows also prove that
    // none leaks through.
    for (const Case& c : cases) {
        const Vector2 v = ApplyRadialDeadZone(c.raw);
        SCOPED_TRACE(std::to_string(c.raw.x) + "," + std::to_string(c.raw.y));
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    }
}

TEST_F(TouchGamepadTest, GamepadsComeAndGoAndTheLastUsedIsCurrent) {
    EXPECT_EQ(Gamepad::current(), nullptr);
    Input::AddGamepad(4);
    Input::AddGamepad(9);
    Input::AddGamepad(4);  // already there
    // The repeated add of 4 neither makes a second pad nor takes the current place back from 9.
    ASSERT_EQ(Gamepad::all().size(), 2u);
    EXPECT_EQ(Gamepad::current()->id(), 9);

    // Input on pad 4 is what makes it current at the step, although 9 was added later.
    Input::QueueGamepadAxis(4, GamepadAxis::LeftStickY, 0.8f);
    Input::QueueGamepadButton(4, GamepadButton::South, true);
    Input::QueueGamepadButton(77, GamepadButton::South, true);  // no such pad
    Step();
    Gamepad* four = Gamepad::Find(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(Gamepad::current(), four);
    EXPECT_NEAR(four->leftStick().y, (0.8f - 0.15f) / 0.85f, 1e-5f);
    EXPECT_TRUE(four->buttonSouth().wasPressedThisFrame());
    // The press stays with the pad it was queued for.
    EXPECT_FALSE(Gamepad::Find(9)->buttonSouth().isPressed());

    // Adding and removing act at once, without a step; with the current pad gone, the remaining
    // one takes its place.
    Input::RemoveGamepad(4);
    EXPECT_EQ(Gamepad::Find(4), nullptr);
    EXPECT_EQ(Gamepad::current()->id(), 9);
    Input::RemoveGamepad(9);
    EXPECT_EQ(Gamepad::current(), nullptr);
    EXPECT_TRUE(Gamepad::all().empty());
}

TEST_F(TouchGamepadTest, FocusLossReleasesEverythingHeld) {
    Input::AddKeyboard();
    Input::AddMouse();
    Input::AddTouchscreen();
    Input::AddGamepad(1);
    Input::QueueKey(Key::LeftShift, true);
    Input::QueueMouseButton(MouseButton::Left, true);
    Input::QueueTouch(5, TouchPhase::Began, {10, 10});
    Input::QueueGamepadButton(1, GamepadButton::South, true);
    Input::QueueGamepadAxis(1, GamepadAxis::LeftStickX, 1.0f);
    // Everything has to be held before focus goes, so the presses get a step of their own. Queued
    // together with the loss, press and release would fall in one frame and the test would not
    // show that held state is let go.
    Step();
    Input::QueueFocusLost();
    Step();
    EXPECT_TRUE((*Keyboard::current())[Key::LeftShift].wasReleasedThisFrame());
    EXPECT_FALSE((*Keyboard::current())[Key::LeftShift].isPressed());
    EXPECT_TRUE(Mouse::current()->leftButton().wasReleasedThisFrame());
    EXPECT_TRUE(Gamepad::current()->buttonSouth().wasReleasedThisFrame());
    EXPECT_FLOAT_EQ(Gamepad::current()->leftStick().x, 0.0f);
    // A canceled finger is still listed for the frame of the loss, so readers can see how it
    // ended; the next step removes it.
    ASSERT_EQ(Screen().touches().size(), 1u);
    EXPECT_EQ(Screen().touches()[0].phase, TouchPhase::Canceled);
    Step();
    EXPECT_TRUE(Screen().touches().empty());
}

}  // namespace
}  // namespace Engine
