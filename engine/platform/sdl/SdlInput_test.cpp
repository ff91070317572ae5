// SDL's keyboard and mouse events as the input queue receives them.
#include "engine/platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/PlatformArguments.h"
#include "engine/testing/EngineTest.h"

namespace Engine::Platform {
namespace {

// Input is driven through static calls, so its state is shared between tests; it is reset on both
// sides of each one. The devices are added up front because the tests dereference the current
// keyboard, mouse and touchscreen.
class SdlInputTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Input::Reset();
        Input::AddKeyboard();
        Input::AddMouse();
        Input::AddTouchscreen();
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }

    // The rest of the event stays zero. QueueSdlInputEvent tells press from release by the type,
    // not by key.state.
    static SDL_Event KeyEvent(SDL_Scancode scancode, bool down, int repeat = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = static_cast<Uint8>(repeat);
        e.key.keysym.scancode = scancode;
        return e;
    }
};

TEST_F(SdlInputTest, ScancodesNameEveryKey) {
    struct Case {
        SDL_Scancode scancode;
        Key key;
    };
    // Both ends of each run mapped by offset are listed, so a range that is off by one shows up.
    // The keypad 5 stands for real keys without an engine name.
    const Case cases[] = {
        {SDL_SCANCODE_A, Key::A},         {SDL_SCANCODE_Z, Key::Z},           {SDL_SCANCODE_1, Key::Digit1},
        {SDL_SCANCODE_9, Key::Digit9},    {SDL_SCANCODE_0, Key::Digit0},      {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},     {SDL_SCANCODE_DELETE, Key::Delete}, {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_UP, Key::UpArrow},  {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RALT, Key::RightAlt}, {SDL_SCANCODE_APPLICATION, Key::Menu},
        {SDL_SCANCODE_KP_5, Key::None},   {SDL_SCANCODE_UNKNOWN, Key::None},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
    // Every key of the enum is reachable from some scancode.
    std::set<Key> reached;
    // A set is used because two scancodes may give the same key, as APPLICATION and MENU both give
    // Key::Menu.
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const Key k = KeyFromScancode(static_cast<SDL_Scancode>(s));
        if (k != Key::None) reached.insert(k);
    }
    // Key::None is counted in Key::Count but never inserted, hence the one less. A key added to
    // the enum without a scancode fails here.
    EXPECT_EQ(reached.size(), static_cast<std::size_t>(Key::Count) - 1);
}

TEST_F(SdlInputTest, KeyEventsSkipAutoRepeat) {
    const SdlSurfaceSize size{1280, 720, 1280, 720};
    EXPECT_TRUE(QueueSdlInputEvent(KeyEvent(SDL_SCANCODE_DELETE, true), size));
    // Queued events show on the devices only after Update, so each step queues first and then
    // updates.
    Input::Update();
    // The reference is kept across the later updates, so the same control is watched through
    // press, hold and release.
    const ButtonControl& del = (*Keyboard::current())[Key::Delete];
    EXPECT_TRUE(del.wasPressedThisFrame());
    // Held: the system's repeats are not presses.
    QueueSdlInputEvent(KeyEvent(SDL_SCANCODE_DELETE, true, 1), size);
    Input::Update();
    EXPECT_TRUE(del.isPressed());
    EXPECT_FALSE(del.wasPressedThisFrame());
    QueueSdlInputEvent(KeyEvent(SDL_SCANCODE_DELETE, false), size);
    QueueSdlInputEvent(KeyEvent(SDL_SCANCODE_KP_5, true), size);  // no name: ignored
    Input::Update();
    EXPECT_TRUE(del.wasReleasedThisFrame());
    EXPECT_FALSE(del.isPressed());

    // Its window event code is left zero, which is not a focus loss, so nothing is queued and the
    // event is left to the display.
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(QueueSdlInputEvent(other, size));
}

TEST_F(SdlInputTest, MouseEventsInScreenPixelsFromTheBottomLeft) {
    // A high-dpi window: 640 x 360 coordinates, 1280 x 720 pixels.
    const SdlSurfaceSize size{640, 360, 1280, 720};
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 20;
    QueueSdlInputEvent(motion, size);
    Input::Update();
    const Mouse& mouse = *Mouse::current();
    // Two pixels per coordinate: x is 10 * 2 = 20 and y is 720 - 20 * 2 = 680.
    EXPECT_EQ(mouse.position().x, 20.0f);
    EXPECT_EQ(mouse.position().y, 680.0f);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // Differs from the earlier motion position, so the assertion on the position proves that the
    // press itself moves the pointer.
    press.button.x = 320;
    press.button.y = 0;
    QueueSdlInputEvent(press, size);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.preciseY = 1.0f;
    QueueSdlInputEvent(wheel, size);
    Input::Update();
    // The press lands where it happened, the top edge here.
    EXPECT_EQ(mouse.position().x, 640.0f);
    EXPECT_EQ(mouse.position().y, 720.0f);
    EXPECT_TRUE(mouse.leftButton().wasPressedThisFrame());
    // "Natural" scrolling reports flipped values: undone, so y is away from the user.
    EXPECT_EQ(mouse.scroll().y, -1.0f);

    // An all-zero size takes the early return, which avoids the division by the window's width.
    EXPECT_EQ(SdlMouseToScreen(5, 5, SdlSurfaceSize{}).x, 5.0f);  // no size yet: taken as pixels
}

TEST_F(SdlInputTest, FingersInScreenPixelsAndTouchMadeMouseEventsDropped) {
    const SdlSurfaceSize size{640, 360, 1280, 720};
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 42;
    // A quarter across and a quarter down: x is 0.25 * 1280 = 320 and y is (1 - 0.25) * 720 = 540.
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.25f;
    EXPECT_TRUE(QueueSdlInputEvent(down, size));
    // The mouse events SDL makes from the same touch.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    // The finger's own spot in window coordinates, 0.25 * 640 and 0.25 * 360. Had the event got
    // through, the mouse would stand at x 320 instead of the 0 checked below.
    motion.motion.x = 160;
    motion.motion.y = 90;
    EXPECT_TRUE(QueueSdlInputEvent(motion, size));
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.which = SDL_TOUCH_MOUSEID;
    press.button.button = SDL_BUTTON_LEFT;
    EXPECT_TRUE(QueueSdlInputEvent(press, size));
    Input::Update();
    const auto touches = Touchscreen::current()->touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].id, 42);
    EXPECT_EQ(touches[0].position.x, 320.0f);
    EXPECT_EQ(touches[0].position.y, 540.0f);  // y up: a quarter from the top
    EXPECT_FALSE(Mouse::current()->leftButton().isPressed());
    EXPECT_EQ(Mouse::current()->position().x, 0.0f);

    // Copying the earlier event keeps finger id 42, so the move and the lift belong to the same
    // touch.
    SDL_Event move = down;
    move.type = SDL_FINGERMOTION;
    move.tfinger.y = 0.5f;
    QueueSdlInputEvent(move, size);
    SDL_Event up = move;
    up.type = SDL_FINGERUP;
    QueueSdlInputEvent(up, size);
    Input::Update();
    // The move and the lift fall into one update; the touch is still listed then, with the later
    // phase.
    EXPECT_EQ(Touchscreen::current()->touches()[0].phase, TouchPhase::Ended);
    // The finger went from y 540 to (1 - 0.5) * 720 = 360, which is -180 with y up. The lift at
    // the same place adds nothing.
    EXPECT_EQ(Touchscreen::current()->touches()[0].delta.y, -180.0f);
}

TEST_F(SdlInputTest, TouchFromMouseSwitchesOnSdlsMouseMadeTouches) {
    std::vector<std::string> errors;
    const std::vector<std::string_view> none = {"--headless"};
    EXPECT_FALSE(ParsePlatformArguments(none, errors).touchFromMouse);
    const std::vector<std::string_view> args = {"--arena", "--touch-from-mouse"};
    const PlatformArguments parsed = ParsePlatformArguments(args, errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_TRUE(parsed.touchFromMouse);
    // Starts from off, so that only ApplyPlatformArguments can have switched the hint on.
    SetSdlMouseTouchEvents(false);
    ApplyPlatformArguments(parsed);
    // The default passed is the opposite of the expected answer, here and in the last check, so a
    // hint that was never set would fail both.
    EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE));
    SetSdlMouseTouchEvents(false);
    EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_TRUE));
}

// No key-up event is sent for D; the release has to come from the focus loss alone.
TEST_F(SdlInputTest, FocusLossReleasesHeldKeys) {
    const SdlSurfaceSize size{1280, 720, 1280, 720};
    QueueSdlInputEvent(KeyEvent(SDL_SCANCODE_D, true), size);
    Input::Update();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(QueueSdlInputEvent(focus, size));  // the display reports it too
    Input::Update();
    EXPECT_TRUE((*Keyboard::current())[Key::D].wasReleasedThisFrame());
}

// Full deflection must give exactly 1 or -1 although SDL's range is uneven. The last case negates
// zero, and -0.0f still compares equal to 0.0f.
TEST_F(SdlInputTest, StickAxesFlipToYUp) {
    EXPECT_EQ(SdlAxisToStick(SDL_CONTROLLER_AXIS_LEFTX, 32767), 1.0f);
    EXPECT_EQ(SdlAxisToStick(SDL_CONTROLLER_AXIS_LEFTX, -32768), -1.0f);
    EXPECT_EQ(SdlAxisToStick(SDL_CONTROLLER_AXIS_LEFTY, -32768), 1.0f);  // pushed up
    EXPECT_EQ(SdlAxisToStick(SDL_CONTROLLER_AXIS_LEFTY, 0), 0.0f);
}

// A game controller through SDL's own virtual joystick: added, moved,
// pressed and removed as a real one would be.
TEST_F(SdlInputTest, VirtualControllerArrivesMovesAndLeaves) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const SdlSurfaceSize size{1280, 720, 1280, 720};
    // One frame of input: SDL reads the controllers and posts their changes as events, the events
    // are queued, and Update applies them.
    const auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) QueueSdlInputEvent(e, size);
        Input::Update();
    };
    // The axis and button counts cover SDL's controller enums, so the enum values can serve as raw
    // indexes in the calls below.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    ASSERT_EQ(Gamepad::all().size(), 1u);
    Gamepad* pad = Gamepad::current();
    ASSERT_NE(pad, nullptr);

    // SDL finds a joystick by instance id only while it is open, so this also shows that the added
    // event opened it and that the gamepad carries that id.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(pad->id());
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    pump();
    EXPECT_NEAR(Gamepad::current()->leftStick().x, 1.0f, 1e-4f);
    EXPECT_TRUE(Gamepad::current()->buttonSouth().wasPressedThisFrame());
    // A small push stays inside the dead zone; pushed up reads y up.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    // 3000 / 32767 is about 0.09, yet the stick has to read exactly 0.
    pump();
    EXPECT_EQ(Gamepad::current()->leftStick().x, 0.0f);
    // Centred again, so the next reading comes from the vertical axis alone.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pump();
    EXPECT_GT(Gamepad::current()->leftStick().y, 0.99f);

    // Detaching goes by device index, while the removed event that follows names the instance id.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    pump();
    EXPECT_TRUE(Gamepad::all().empty());
    // The removed event has already emptied the map in a passing run. Closing comes before the
    // subsystem quits because any controller still open needs it.
    CloseSdlGameControllers();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace Engine::Platform
