// Keyboard and mouse state as the frame applies queued events.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

// Checks how queued events turn into device state. Each test starts without devices and adds what
// it needs, queues events, and calls Step, which applies them and runs one frame. Reads between
// queueing and stepping still show the previous frame. The flags for going down or up belong to
// the frame that applied the event, while the pressed state lasts until a later event changes it.
class InputTest : public Testing::EngineFixture {};

// The three are independent: a press and release within one frame leaves pressed false with both
// others true.
struct Flags {
    bool pressed;
    bool wentDown;
    bool wentUp;
};

struct KeyEvent {
    Key key;
    bool down;
};

struct FrameCase {
    std::vector<KeyEvent> events;  // queued before the frame
    Flags expected;                // of Key::Space after it
};

struct SequenceCase {
    const char* name;
    std::vector<FrameCase> frames;
};

TEST_F(InputTest, KeyStatesFollowTheEventsOfEachFrame) {
    const std::vector<SequenceCase> cases = {
        {"press and release in one frame",
         {{{{Key::Space, true}, {Key::Space, false}}, {false, true, true}}, {{}, {false, false, false}}}},
        {"held across frames",
         {{{{Key::Space, true}}, {true, true, false}},
          {{}, {true, false, false}},
          {{}, {true, false, false}},
          {{{Key::Space, false}}, {false, false, true}},
          {{}, {false, false, false}}}},
        {"a repeat of a held key is no new press",
         {{{{Key::Space, true}}, {true, true, false}},
          {{{Key::Space, true}}, {true, false, false}},
          {{{Key::Space, false}, {Key::Space, false}}, {false, false, true}}}},
        {"released and pressed again in one frame",
         {{{{Key::Space, true}}, {true, true, false}}, {{{Key::Space, false}, {Key::Space, true}}, {true, true, true}}}},
        {"other keys leave it alone",
         {{{{Key::A, true}, {Key::Delete, true}, {Key::Menu, true}}, {false, false, false}}}},
    };
    for (const SequenceCase& c : cases) {
        // A fresh keyboard keeps the cases apart. One of them ends with Space still held, and the
        // next would otherwise begin with the key down.
        Input::RemoveKeyboard();
        Input::AddKeyboard();
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            for (const KeyEvent& e : c.frames[f].events) Input::QueueKey(e.key, e.down);
            // Nothing changes until the frame applies the queue.
            const ButtonControl& space = (*Keyboard::current())[Key::Space];
            // Read after queueing but before the step, so it must equal the pressed state expected
            // of the frame before. The first frame has none to compare with.
            const bool before = space.isPressed();
            Step();
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(f));
            EXPECT_EQ(space.isPressed(), c.frames[f].expected.pressed);
            EXPECT_EQ(space.wasPressedThisFrame(), c.frames[f].expected.wentDown);
            EXPECT_EQ(space.wasReleasedThisFrame(), c.frames[f].expected.wentUp);
            if (f > 0) {
                EXPECT_EQ(before, c.frames[f - 1].expected.pressed);
            }
        }
    }
}

// Counts the frames in which its Update and LateUpdate saw a key go down.
class KeyWatcher : public Behaviour {
    SA_COMPONENT(KeyWatcher, "Tests.KeyWatcher", Behaviour)

public:
    int seenInUpdate = 0;
    int seenInLateUpdate = 0;

protected:
    void Update() override { seenInUpdate += Seen() ? 1 : 0; }
    void LateUpdate() override { seenInLateUpdate += Seen() ? 1 : 0; }

private:
    // The null check is needed because the watcher also runs in a test that has no keyboard during
    // its first frame.
    static bool Seen() {
        const Keyboard* keyboard = Keyboard::current();
        return keyboard != nullptr && (*keyboard)[Key::Delete].wasPressedThisFrame();
    }
};

TEST_F(InputTest, AFrameFlagHoldsForTheWholeFrameAndOnlyThatFrame) {
    Input::AddKeyboard();
    auto* watcher = SceneObject::Create("Watcher")->AddComponent<KeyWatcher>();
    Step();
    // Queued between frames, as the host does after polling the window.
    Input::QueueKey(Key::Delete, true);
    // The key stays down for all four frames, so a flag that followed the held state would count 4
    // and not 1.
    Step(4);
    EXPECT_EQ(watcher->seenInUpdate, 1);
    EXPECT_EQ(watcher->seenInLateUpdate, 1);
    EXPECT_TRUE((*Keyboard::current())[Key::Delete].isPressed());
    // The key is already down, so a new press needs a release first. Both land in one frame and
    // still count as a press: the total goes from 1 to 2 and stays there for the other two frames.
    Input::QueueKey(Key::Delete, false);
    Input::QueueKey(Key::Delete, true);
    Step(3);
    EXPECT_EQ(watcher->seenInUpdate, 2);
}

TEST_F(InputTest, HeadlessHasNoDevicesUntilOneIsAdded) {
    EXPECT_EQ(Keyboard::current(), nullptr);
    EXPECT_EQ(Mouse::current(), nullptr);
    auto* watcher = SceneObject::Create("Watcher")->AddComponent<KeyWatcher>();
    Input::QueueKey(Key::Delete, true);
    Input::QueueMouseButton(MouseButton::Left, true);
    // This step empties the queue while there is no device to take the events.
    Step();
    EXPECT_EQ(watcher->seenInUpdate, 0);
    // Events for a missing device are dropped, not kept for a later one.
    Input::AddKeyboard();
    Input::AddMouse();
    // Would apply the earlier events if they had been kept, so the checks below mean something
    // only after it.
    Step();
    EXPECT_FALSE((*Keyboard::current())[Key::Delete].isPressed());
    EXPECT_FALSE(Mouse::current()->leftButton().isPressed());
    EXPECT_EQ(watcher->seenInUpdate, 0);
    // Removing a device forgets its keys.
    Input::QueueKey(Key::Delete, true);
    Step();
    Input::RemoveKeyboard();
    EXPECT_EQ(Keyboard::current(), nullptr);
    Input::AddKeyboard();
    EXPECT_FALSE((*Keyboard::current())[Key::Delete].isPressed());
}

TEST_F(InputTest, MousePositionButtonsAndWheel) {
    Input::AddMouse();
    // Within one frame the last move wins, giving (30, 40), while wheel events add up: 0 + 0.5
    // across and 1 + 2 = 3 along y.
    Input::QueueMouseMove({10.0f, 20.0f});
    Input::QueueMouseButton(MouseButton::Right, true);
    Input::QueueMouseMove({30.0f, 40.0f});
    Input::QueueMouseScroll({0.0f, 1.0f});
    Input::QueueMouseScroll({0.5f, 2.0f});
    Step();
    const Mouse& mouse = *Mouse::current();
    EXPECT_EQ(mouse.position().x, 30.0f);
    EXPECT_EQ(mouse.position().y, 40.0f);
    EXPECT_EQ(mouse.scroll().x, 0.5f);
    EXPECT_EQ(mouse.scroll().y, 3.0f);
    EXPECT_TRUE(mouse.rightButton().wasPressedThisFrame());
    EXPECT_FALSE(mouse.leftButton().isPressed());
    EXPECT_FALSE(mouse.middleButton().isPressed());
    Step();
    // The wheel is a per-frame delta; the position and a held button stay.
    EXPECT_EQ(mouse.scroll().x, 0.0f);
    EXPECT_EQ(mouse.scroll().y, 0.0f);
    EXPECT_EQ(mouse.position().x, 30.0f);
    EXPECT_TRUE(mouse.rightButton().isPressed());
    EXPECT_FALSE(mouse.rightButton().wasPressedThisFrame());
    Input::QueueMouseButton(MouseButton::Right, false);
    Step();
    EXPECT_TRUE(mouse.rightButton().wasReleasedThisFrame());
}

TEST_F(InputTest, KeysOutsideTheEnumReadAsNeverPressed) {
    Input::AddKeyboard();
    // 250 and 9 lie beyond their enums, and Count is the size of the key array, so one past its
    // last valid index. Events for them have to be dropped before they are used as an index.
    Input::QueueKey(static_cast<Key>(250), true);
    Input::QueueKey(Key::Count, true);
    Input::QueueKey(Key::None, true);
    Input::QueueMouseButton(static_cast<MouseButton>(9), true);
    Step();
    const Keyboard& keyboard = *Keyboard::current();
    EXPECT_FALSE(keyboard[static_cast<Key>(250)].isPressed());
    EXPECT_FALSE(keyboard[Key::None].wasPressedThisFrame());
    // Looks at every real key, so that a bad event which landed on some other key would show up.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) EXPECT_FALSE(keyboard[static_cast<Key>(k)].isPressed());
    EXPECT_STREQ(KeyName(Key::Digit0), "Digit0");
    EXPECT_STREQ(KeyName(Key::Menu), "Menu");
    EXPECT_STREQ(KeyName(static_cast<Key>(250)), "None");
}

TEST_F(InputTest, TheEarliestStartupStageKeepsDevicesAndDropsTheirState) {
    // The window adds its devices before the runtime starts; a restart of the
    // statics must not take them away, only what was pressed.
    Input::AddKeyboard();
    Input::QueueKey(Key::W, true);
    Step();
    // Left in the queue on purpose: W stands for state already applied and A for an event still
    // waiting, and the reset has to drop both.
    Input::QueueKey(Key::A, true);
    runtime().ResetStatics();
    ASSERT_NE(Keyboard::current(), nullptr);
    // Without this step A would read as up even if its event had survived the reset.
    Step();
    EXPECT_FALSE((*Keyboard::current())[Key::W].isPressed());
    EXPECT_FALSE((*Keyboard::current())[Key::A].isPressed());
}

}  // namespace
}  // namespace Engine
