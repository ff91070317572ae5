// The on-screen controls driven through their touch zone, frame by frame: the
// zone's double taps, the joystick's limits and behaviours, the button's
// frames and gating, the screen-centre joystick, the tutorials and the
// scheme choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arena/world/WorldTestDoubles.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualGamepad.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "gameplay/controls/ControlsSettings.h"
#include "gameplay/controls/ControlsTutorial.h"
#include "gameplay/controls/DesktopScreenCenterJoystick.h"
#include "gameplay/controls/GameInput.h"
#include "gameplay/controls/InputControls.h"
#include "gameplay/controls/TutorialTouchZone.h"
#include "gameplay/controls/UITouchZone.h"
#include "gameplay/controls/VirtualButton.h"
#include "gameplay/controls/VirtualJoystick.h"

namespace Framework::Input {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

// Names a vector control, while kSouth names a button that takes a single value; the tests cover
// both kinds of write.
constexpr const char* kStick = "<Gamepad>/leftStick";
constexpr const char* kSouth = "<Gamepad>/buttonSouth";

// Gives each test a 1280 x 720 screen, one canvas and one touch zone on it that all controls
// share. Down, Drag and Up call the zone directly, so the zone's own events fire at once, while a
// control reacts when the next Step runs its LateUpdate.
class ControlsFixture : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Puts the screen centre at {640, 360}, the position and expected value in many of the
        // cases below.
        Engine::Screen::SetSize(1280, 720);
        // The tutorial tests steer and boost with keys.
        Engine::Input::AddKeyboard();
        SceneObject* o = SceneObject::Create("Canvas", nullptr, true, true);
        canvas = o->AddComponent<Engine::Canvas>();
        zone = UITouchZone::InstantiateOrFind(*o);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The dpi is global and one test sets it to 400. Zero is not usable, so later zones fall
        // back to 200.
        Engine::Screen::SetDpi(0.0f);
    }

    // A control configured before it wakes, at a screen position.
    template <typename T, typename Setup>
    T* Make(Vector3 at, Setup setup) {
        // Created inactive, so Awake and OnEnable run at SetActive(true), after the zone and the
        // settings are in place. Woken earlier, the control would wire itself with no zone and
        // empty paths.
        SceneObject* o = SceneObject::Create(T::StaticType().Name(), canvas->GetTransform(), false, true);
        o->GetTransform()->SetPosition(at);
        T* c = o->AddComponent<T>();
        c->SetTouchZone(zone);
        setup(*c);
        o->SetActive(true);
        return c;
    }

    Engine::PointerEventData& Pointer(int id, Vector2 at, Engine::InputButton button = Engine::InputButton::Left) {
        // One event object serves every call, so a returned reference holds its values just until
        // the next call. That also checks that the controls copy what they need.
        data = Engine::PointerEventData();
        data.pointerId = id;
        data.position = at;
        data.button = button;
        return data;
    }
    void Down(int id, Vector2 at) { zone->OnPointerDown(Pointer(id, at)); }
    void Drag(int id, Vector2 at) { zone->OnDrag(Pointer(id, at)); }
    void Up(int id, Vector2 at) { zone->OnPointerUp(Pointer(id, at)); }

    // May be null, since the virtual pad can go when its last writer does.
    static const Engine::Gamepad* Pad() { return Engine::Gamepad::Find(Engine::VirtualGamepad::kId); }

    Engine::Canvas* canvas = nullptr;
    UITouchZone* zone = nullptr;
    Engine::PointerEventData data;
};

// --- the touch zone ----------------------------------------------------------

class TouchZoneTest : public ControlsFixture {
protected:
    // The clock is set before the down because the zone times double taps from one down to the
    // next; the up just frees the zone for the next tap.
    void Tap(double at, Vector2 where) {
        Engine::Time::SetRealTimeSinceStart(at);
        Down(0, where);
        Up(0, where);
    }
};

// At 400 dpi one centimetre is 400 / 2.54 = 157.48 pixels. The pairs of taps are placed so that
// time, distance or a used-up pair decides the result on its own.
TEST_F(TouchZoneTest, DoubleTapsNeedBothTimeAndDistance) {
    Engine::Screen::SetDpi(400.0f);
    // The zone was enabled before the dpi was set; switching it off and on makes it work out its
    // distance again.
    zone->SetEnabled(false);
    zone->SetEnabled(true);
    EXPECT_NEAR(zone->DoubleTapActivationDistancePixels(), 157.48f, 0.01f);
    int doubles = 0;
    zone->onDoubleTap.Add(Engine::Delegate::Of(this, [&] { ++doubles; }));
    // Comes to 78.74 pixels, half of the allowed distance.
    const float halfCm = 0.5f / 2.54f * 400.0f;
    Tap(10.0, {100, 100});
    Tap(10.25, {100 + halfCm, 100});
    EXPECT_EQ(doubles, 1) << "0.25 s and 0.5 cm apart";
    // Only 0.2 s after the second tap and in the same place, so time and distance would both allow
    // it; the count stays at 1 because that tap already closed a pair.
    Tap(10.45, {100 + halfCm, 100});
    EXPECT_EQ(doubles, 1) << "a third tap starts a new pair";
    Tap(20.0, {100, 100});
    // In the same place but 0.35 s later, beyond the delay of 0.3 s.
    Tap(20.35, {100, 100});
    EXPECT_EQ(doubles, 1) << "0.35 s apart";
    Tap(30.0, {100, 100});
    // 0.1 s is soon enough, but 2 x 78.74 + 1 = 158.48 pixels is just over the limit of 157.48.
    Tap(30.1, {100 + 2 * halfCm + 1, 100});
    EXPECT_EQ(doubles, 1) << "more than 1 cm apart";
}

TEST_F(TouchZoneTest, DpiThatIsNotUsableCountsAs200) {
    struct Case {
        float dpi;
        int used;
    };
    // 0.5 is positive and finite but has no whole part, so it falls back as well, and 160.9 shows
    // that the fraction is cut off, not rounded.
    for (const Case& c : {Case{0.0f, 200}, Case{-5.0f, 200}, Case{NAN, 200}, Case{INFINITY, 200}, Case{0.5f, 200},
                          Case{160.9f, 160}}) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(UITouchZone::UsableDpi(c.dpi), c.used);
    }
}

TEST_F(TouchZoneTest, OnlyAllowedButtonsAndTheHeldPointerCount) {
    zone->_interactWithMouseButton = UITouchZone::MouseButton::Left;
    std::vector<std::string> seen;
    zone->onDown.Add(Engine::Delegate::Of(this, [&] { seen.push_back("down"); }, 1));
    zone->onUp.Add(Engine::Delegate::Of(this, [&] { seen.push_back("up"); }, 2));
    // The mask allows the left button alone, so this down neither fires onDown nor takes hold of
    // the zone.
    zone->OnPointerDown(Pointer(Engine::kMouseRightId, {10, 10}, Engine::InputButton::Right));
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(zone->Active());
    Down(0, {10, 10});
    Down(1, {50, 50});  // a second finger while one is held
    Up(1, {50, 50});
    // A single "down" shows that the second finger neither started a touch nor ended the first
    // one's.
    EXPECT_EQ(seen, (std::vector<std::string>{"down"}));
    EXPECT_EQ(zone->TouchId(), 0);
    Up(0, {10, 10});
    // A real up clears the id, unlike the deactivation in the next test.
    EXPECT_EQ(zone->TouchId(), -1);
}

// The pause makes the zone send an up of its own. Exactly one entry with id 4 shows that the right
// pointer is named and that resuming does not send another.
TEST_F(TouchZoneTest, PauseWhileHeldDeliversOneUpWithTheHeldId) {
    std::vector<int> ups;
    zone->OnPointerUpHandler.Add(Engine::Delegate::Of(this, [&](Engine::PointerEventData& e) { ups.push_back(e.pointerId); }));
    Down(4, {10, 10});
    runtime().SetPaused(true);
    Step();
    runtime().SetPaused(false);
    Step();
    EXPECT_EQ(ups, std::vector<int>{4});
    EXPECT_FALSE(zone->Active());
    EXPECT_EQ(zone->TouchId(), 4) << "the id stays after a deactivation";
}

// --- the joystick ------------------------------------------------------------

class JoystickTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        Step();  // the canvas lays itself out over the screen first
    }
    // Builds a stick at the screen centre with a knob and a ring as children. The setup runs last,
    // so a test can override what is set here. The radius comes to 70 pixels in these tests, which
    // makes a drag of 35 half way.
    VirtualJoystick* Stick(std::function<void(VirtualJoystick&)> setup = {}) {
        return Make<VirtualJoystick>({640, 360, 0}, [&](VirtualJoystick& j) {
            j._controlPath = kStick;
            SceneObject* knob = SceneObject::Create("Knob", j.GetTransform(), true, true);
            j._knob = static_cast<Engine::RectTransform*>(knob->GetTransform());
            SceneObject* ring = SceneObject::Create("Ring", j.GetTransform(), true, true);
            j._background = static_cast<Engine::RectTransform*>(ring->GetTransform());
            if (setup) setup(j);
        });
    }
    static float KnobX(const VirtualJoystick* j) { return j->Knob()->Position().x; }
    static float RingX(const VirtualJoystick* j) { return j->Background()->Position().x; }
    // Shown and Hidden are not opposites: with one of the two objects on and the other off, both
    // are false, so a half-switched state fails either check.
    static bool Shown(const VirtualJoystick* j) {
        return j->KnobSceneObject()->ActiveSelf() && j->BackgroundSceneObject()->ActiveSelf();
    }
    static bool Hidden(const VirtualJoystick* j) {
        return !j->KnobSceneObject()->ActiveSelf() && !j->BackgroundSceneObject()->ActiveSelf();
    }
};

TEST_F(JoystickTest, LimitsShapeTheAxisTheDistanceAndTheKnob) {
    using J = VirtualJoystick;
    struct Case {
        const char* what;
        J::MoveLimitType limit;
        bool limitOn, border, normalize;
        Vector2 drag;
        Vector2 axis;
        float distance, normalized;
        float knobX;
    };
    // Every row presses at {640, 360} with a radius of 70. LimitValues cuts the distance of a 140
    // pixel drag to 70 but lets the knob go to 640 + 140 = 780; LimitGraphics does the reverse,
    // with distance 140, normalized 2 and the knob at 710. On the border, a drag of 35 still puts
    // the knob at 710. Without a limit the axis is the raw {30, 40}, and both distances read 50.
    // Without normalizing, 35 / 70 gives 0.5. A tiny drag has a zero axis but keeps its distance.
    const std::vector<Case> cases = {
        {"limit values", J::MoveLimitType::LimitValues, true, false, true, {140, 0}, {1, 0}, 70, 1, 780},
        {"limit graphics", J::MoveLimitType::LimitGraphics, true, false, true, {140, 0}, {1, 0}, 140, 2, 710},
        {"knob on the border", J::MoveLimitType::LimitValues, true, true, true, {35, 0}, {1, 0}, 35, 0.5f, 710},
        {"raw offset", J::MoveLimitType::LimitValues, false, false, false, {30, 40}, {30, 40}, 50, 50, 670},
        {"scaled by the radius", J::MoveLimitType::LimitValues, true, false, false, {35, 0}, {0.5f, 0}, 35, 0.5f, 675},
        {"inside the axis dead zone", J::MoveLimitType::LimitValues, true, false, true, {0.0005f, 0}, {0, 0}, 0.0005f,
         0.0005f / 70, 640.0005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualJoystick* j = Stick([&](VirtualJoystick& s) {
            s._moveLimitType = c.limit;
            s._limitMovementRadius = c.limitOn;
            s._knobOnBorder = c.border;
            s._normalizeAxis = c.normalize;
        });
        Down(0, {640, 360});
        Drag(0, {640 + c.drag.x, 360 + c.drag.y});
        // One step is enough, because the down and the drag are queued and handled in order in the
        // same frame.
        Step();
        EXPECT_NEAR(j->Axis().x, c.axis.x, 1e-5f);
        EXPECT_NEAR(j->Axis().y, c.axis.y, 1e-5f);
        EXPECT_NEAR(j->Distance(), c.distance, 1e-4f);
        EXPECT_NEAR(j->DistanceNormalized(), c.normalized, 1e-5f);
        EXPECT_NEAR(j->KnobTargetPosition().x, c.knobX, 1e-3f);
        Up(0, {640, 360});
        Step();
        // Removed before the next row, whose stick takes over the shared zone.
        Engine::DestroyImmediate(j->GetSceneObject());
    }
}

TEST_F(JoystickTest, TheAxisReachesTheStickNextFrameAndAnUpKeepsIt) {
    VirtualJoystick* j = Stick();
    Down(0, {640, 360});
    Drag(0, {700, 360});
    Step();
    // The first step handles the touch and writes the pad; the pad's stick shows the value at the
    // next input step.
    Step();
    ASSERT_NE(Pad(), nullptr);
    EXPECT_FLOAT_EQ(Pad()->rawLeftStick().x, 1.0f);
    Up(0, {700, 360});
    Step();
    // Letting go resets the pad's stick and not the joystick's own Axis(), so a reader of Axis()
    // has to check whether the stick is active.
    EXPECT_FLOAT_EQ(j->Axis().x, 1.0f) << "the axis keeps its last value";
    Step();
    EXPECT_FLOAT_EQ(Pad()->rawLeftStick().x, 0.0f) << "the control goes back to its default";
}

// A drag of 100 from x 300 goes 30 past the radius of 70, so the origin is pulled along to 330.
// Dragging back to 365 then leaves 365 - 330 = 35; against the old origin it would be 65.
TEST_F(JoystickTest, DynamicDragsItsOriginAlongPastTheRadius) {
    VirtualJoystick* j = Stick([](VirtualJoystick& s) { s._behaviour = VirtualJoystick::PositionBehaviour::Dynamic; });
    Down(0, {300, 300});
    Drag(0, {400, 300});
    Step();
    EXPECT_NEAR(j->CanvasTouchPosition().x, 330.0f, 1e-4f);
    EXPECT_NEAR(j->Distance(), 70.0f, 1e-4f);
    Drag(0, {365, 300});
    Step();
    EXPECT_NEAR(j->Distance(), 35.0f, 1e-4f) << "measured from the moved origin";
    // Still 1 at half distance, because the axis is normalized.
    EXPECT_NEAR(j->Axis().x, 1.0f, 1e-6f);
}

// The zone drops the second down while pointer 0 is held and the drag because its id differs. A
// leak would show as an origin at 900 or a distance above 0.
TEST_F(JoystickTest, ASecondFingerIsIgnored) {
    VirtualJoystick* j = Stick([](VirtualJoystick& s) { s._behaviour = VirtualJoystick::PositionBehaviour::Floating; });
    Down(0, {300, 300});
    Down(1, {900, 300});
    Drag(1, {900, 500});
    Step();
    EXPECT_NEAR(j->CanvasTouchPosition().x, 300.0f, 1e-4f);
    EXPECT_EQ(j->Distance(), 0.0f);
}

TEST_F(JoystickTest, AZeroCanvasScaleNeverWritesANonFiniteAxis) {
    VirtualJoystick* j = Stick([](VirtualJoystick& s) {
        s._moveLimitType = VirtualJoystick::MoveLimitType::LimitGraphics;
        // Normalizing is off so that the axis is not brought to unit length first, which could
        // hide a bad number.
        s._normalizeAxis = false;
    });
    canvas->scaleFactor = 0.0f;
    Down(0, {640, 360});
    Drag(0, {700, 360});
    Step();
    Step();
    EXPECT_TRUE(std::isfinite(j->Axis().x));
    // The normalized distance has to fall back to 0 instead of becoming infinite or NaN.
    EXPECT_EQ(j->DistanceNormalized(), 0.0f);
    EXPECT_TRUE(std::isfinite(Pad()->rawLeftStick().x));
}

TEST_F(JoystickTest, InstantKnobOffsetMovesTheOriginBackAndPointsTheAxisAlongIt) {
    using B = VirtualJoystick::PositionBehaviour;
    using L = VirtualJoystick::MoveLimitType;
    struct Case {
        const char* what;
        B behaviour;
        L limit;
        float canvasScale;
        Vector2 offset;
        Vector2 origin;  // after the call
        float ringX;
        Vector2 axis;
        float distance;
        Vector2 knobTarget;
    };
    // The touch is at {300, 300}. The origin moves back by the offset, 300 - 35 = 265, so that the
    // finger ends up at the knob. An offset of 140 moves it to 160 under LimitValues but is cut to
    // 70 under LimitGraphics, giving 230. With fixed graphics the ring stays at 640 and the knob
    // goes to 360 + 35 = 395. At canvas scale 2, 35 units are 70 pixels, so the origin is 230.
    const std::vector<Case> cases = {
        {"floating", B::Floating, L::LimitValues, 1, {35, 0}, {265, 300}, 265, {1, 0}, 35, {300, 300}},
        {"dynamic", B::Dynamic, L::LimitValues, 1, {0, -35}, {300, 335}, 300, {0, -1}, 35, {300, 300}},
        {"limit values: the offset is not cut", B::Floating, L::LimitValues, 1, {140, 0}, {160, 300}, 160, {1, 0}, 70,
         {300, 300}},
        {"limit graphics: cut to the radius", B::Floating, L::LimitGraphics, 1, {140, 0}, {230, 300}, 230, {1, 0}, 70,
         {300, 300}},
        {"fixed graphics: the ring stays", B::FixedGraphics, L::LimitValues, 1, {0, 35}, {300, 265}, 640, {0, 1}, 35,
         {640, 395}},
        {"canvas scale 2", B::Floating, L::LimitValues, 2, {35, 0}, {230, 300}, 230, {1, 0}, 70, {300, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas->scaleFactor = c.canvasScale;
        VirtualJoystick* j = Stick([&](VirtualJoystick& s) {
            s._behaviour = c.behaviour;
            s._moveLimitType = c.limit;
        });
        // No finger is down yet, so this call must change nothing.
        j->InstantSetKnobAndOffsetBackground({50, 0});
        EXPECT_EQ(j->Axis().x, 0.0f) << "only while active";
        Down(0, {300, 300});
        // The joystick becomes active when the queued down is handled, and the offset call below
        // depends on that.
        Step();
        j->InstantSetKnobAndOffsetBackground(c.offset);
        EXPECT_NEAR(j->CanvasTouchPosition().x, c.origin.x, 1e-3f);
        EXPECT_NEAR(j->CanvasTouchPosition().y, c.origin.y, 1e-3f);
        EXPECT_NEAR(RingX(j), c.ringX, 1e-3f);
        EXPECT_NEAR(j->Axis().x, c.axis.x, 1e-5f);
        EXPECT_NEAR(j->Axis().y, c.axis.y, 1e-5f);
        EXPECT_NEAR(j->Distance(), c.distance, 1e-3f);
        EXPECT_NEAR(j->KnobTargetPosition().x, c.knobTarget.x, 1e-3f);
        EXPECT_NEAR(j->KnobTargetPosition().y, c.knobTarget.y, 1e-3f);
        Up(0, {300, 300});
        Step();
        Engine::DestroyImmediate(j->GetSceneObject());
    }
    // The last row left the scale at 2, and the check below uses plain pixels.
    canvas->scaleFactor = 1.0f;
    // FixedAll measures from the control itself: the origin stays.
    VirtualJoystick* fixed = Stick();
    Down(0, {300, 300});
    Step();
    fixed->InstantSetKnobAndOffsetBackground({35, 0});
    EXPECT_NEAR(fixed->CanvasTouchPosition().x, 300.0f, 1e-3f);
    // The finger at {300, 300} is far to the left of the control at {640, 360}, so the distance
    // sits at its limit of 70 and x is negative, although the offset pointed right.
    EXPECT_NEAR(fixed->Distance(), 70.0f, 1e-3f);
    EXPECT_LT(fixed->Axis().x, 0.0f);
}

// While held, the knob covers 65% of the remaining way in each frame: 300 + 70 x 0.65 = 345.5,
// then 300 + 70 x (1 - 0.35 x 0.35) = 361.4. After the release its way back depends on time
// instead.
TEST_F(JoystickTest, TheKnobFollowsByAFixedShareWhileHeldAndReturnsByTimeAfter) {
    VirtualJoystick* j = Stick([](VirtualJoystick& s) {
        s._behaviour = VirtualJoystick::PositionBehaviour::Floating;
        s._knobReturnMode = VirtualJoystick::KnobReturnType::Smooth;
        s._knobReturnSpeed = 10.0f;
    });
    const float dt = 0.1f;
    Down(0, {300, 300});
    Step(1, dt);
    EXPECT_NEAR(KnobX(j), 300.0f, 1e-3f) << "the knob starts at the touch";
    Drag(0, {370, 300});
    Step(1, dt);
    EXPECT_NEAR(KnobX(j), 300.0f + 70.0f * 0.65f, 1e-3f);
    // A frame five times as long as the one before; a follow scaled by time would get further than
    // this.
    Step(1, 0.5f);
    EXPECT_NEAR(KnobX(j), 300.0f + 70.0f * (1.0f - 0.35f * 0.35f), 1e-3f) << "not scaled by the frame time";
    // The way still to go back, about 61.4 pixels; the two steps after the release leave half and
    // then a quarter of it.
    const float before = KnobX(j) - 300.0f;
    Up(0, {370, 300});
    Step(1, dt);
    // Back towards the origin by 1 - 2^(-dt x speed) = a half per 0.1 s.
    EXPECT_NEAR(KnobX(j) - 300.0f, before * 0.5f, 1e-3f);
    Step(1, dt);
    EXPECT_NEAR(KnobX(j) - 300.0f, before * 0.25f, 1e-3f);
}

TEST_F(JoystickTest, GraphicsHideAfterTheirDelayAndFade) {
    struct Case {
        // Each row is judged by the frame in which both graphics are first off. A delay of 1 s
        // takes 32 frames of 1/32 s and a fade of 0.125 s takes 4, which gives 36 together. With
        // neither, the graphics go in the release frame itself, frame 1.
        const char* what;
        ToggleFloat delay;
        ToggleFloat fade;
        bool alwaysVisible;
        int framesToHidden;  // counting the release frame; 0: never
    };
    // Frames of 1/32 s, so the sums are exact.
    const float dt = 1.0f / 32.0f;
    const std::vector<Case> cases = {
        {"delay, then fade", {1.0f, true}, {0.125f, true}, false, 36},
        {"fade only", {1.0f, false}, {0.125f, true}, false, 4},
        {"delay only", {1.0f, true}, {0.125f, false}, false, 32},
        {"at once", {1.0f, false}, {0.125f, false}, false, 1},
        {"always visible", {1.0f, true}, {0.125f, true}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualJoystick* j = Stick([&](VirtualJoystick& s) {
            s._delayBeforeHide = c.delay;
            s._smoothHide = c.fade;
            s._graphicsAlwaysVisible = c.alwaysVisible;
        });
        Down(0, {640, 360});
        Step(1, dt);
        EXPECT_TRUE(Shown(j));
        Up(0, {640, 360});
        std::vector<float> alpha;
        int hiddenAt = 0;
        // The limit of 80 frames lies well past the slowest row, so an always visible stick ends
        // the loop with hiddenAt at 0.
        for (int f = 1; f <= 80 && hiddenAt == 0; ++f) {
            Step(1, dt);
            alpha.push_back(j->CanvasGroup()->alpha);
            if (Hidden(j)) hiddenAt = f;
        }
        EXPECT_EQ(hiddenAt, c.framesToHidden);
        // alpha[hiddenAt - 3] belongs to frame hiddenAt - 2, with two of the four fade frames
        // done: for 36 that is frame 34 and an alpha of 0.5. The check on hiddenAt keeps the index
        // from going below zero.
        if (c.fade.enabled && hiddenAt >= 3) {
            EXPECT_FLOAT_EQ(alpha[static_cast<std::size_t>(hiddenAt - 3)], 0.5f) << "half way through the fade";
        }
        Engine::DestroyImmediate(j->GetSceneObject());
    }
}

TEST_F(JoystickTest, TheStartUpDelayShowsTheGraphicsFirst) {
    const float dt = 1.0f / 32.0f;
    VirtualJoystick* plain = Stick();
    EXPECT_TRUE(Hidden(plain)) << "no start-up delay: hidden from the start";
    VirtualJoystick* j = Stick([](VirtualJoystick& s) { s._delayBeforeStartupHide = {2.0f, true}; });
    EXPECT_TRUE(Shown(j));
    // 2 s are 64 frames of 1/32 s, so the graphics still show after 63 and go with the next one.
    Step(63, dt);
    EXPECT_TRUE(Shown(j));
    Step(1, dt);
    EXPECT_TRUE(Hidden(j));
}

TEST_F(JoystickTest, VisibilitySettersRefreshTheGraphics) {
    VirtualJoystick* j = Stick([](VirtualJoystick& s) { s._smoothHide = {0.5f, true}; });
    j->SetGraphicsVisible(true);
    EXPECT_TRUE(Shown(j));
    // Checked without a step: this setter hides the graphics at once, although a fade of 0.5 s is
    // set.
    j->SetGraphicsVisible(false);
    EXPECT_TRUE(Hidden(j));
    j->SetGraphicsAlwaysVisible(true);
    EXPECT_TRUE(Hidden(j)) << "nothing shows while the graphics may not be shown at all";
    j->SetGraphicsVisible(true);
    EXPECT_TRUE(Shown(j));
    Down(0, {640, 360});
    Step();
    Up(0, {640, 360});
    // 40 default steps of 1/60 s are about 0.67 s, longer than the fade, so staying shown is not a
    // matter of timing.
    Step(40);
    EXPECT_TRUE(Shown(j)) << "always visible";
    j->SetGraphicsAlwaysVisible(false);
    Down(0, {640, 360});
    Step();
    Up(0, {640, 360});
    // Six steps of 0.05 s are 0.3 s and end inside the fade of 0.5 s, with the alpha somewhere
    // between.
    Step(6, 0.05f);  // part of the fade
    ASSERT_LT(j->CanvasGroup()->alpha, 1.0f);
    j->SetSmoothGraphicsHide({0.5f, false});
    EXPECT_EQ(j->CanvasGroup()->alpha, 1.0f) << "no fade: the group is opaque again";
}

// Deactivating the joystick resets its output and hides its graphics but leaves the zone alone.
// Fixed rings are at the control, x 640, while floating and dynamic ones stay at the touch, x 600.
// The drag goes straight up, so a dynamic origin moves in y and the expected x holds.
TEST_F(JoystickTest, DeactivateLetsGoAndKeepsTheZoneWired) {
    using B = VirtualJoystick::PositionBehaviour;
    struct Case {
        B behaviour;
        float ringX;  // after the deactivation
    };
    for (const Case& c : {Case{B::FixedAll, 640}, Case{B::FixedGraphics, 640}, Case{B::Floating, 600},
                          Case{B::Dynamic, 600}}) {
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        VirtualJoystick* j = Stick([&](VirtualJoystick& s) { s._behaviour = c.behaviour; });
        j->Deactivate();  // not active: nothing
        Down(0, {600, 300});
        Drag(0, {600, 420});
        Step();
        Step();
        ASSERT_TRUE(j->Active());
        EXPECT_GT(Pad()->rawLeftStick().y, 0.5f);
        j->Deactivate();
        EXPECT_FALSE(j->Active());
        EXPECT_TRUE(Hidden(j));
        EXPECT_NEAR(RingX(j), c.ringX, 1e-3f);
        Step();
        EXPECT_EQ(Pad()->rawLeftStick().y, 0.0f) << "the control is back at its default";
        EXPECT_EQ(zone->TouchId(), 0) << "the zone still holds the finger";
        // The zone still holds pointer 0 and would refuse the new finger, so this up has to come
        // first.
        Up(0, {600, 420});
        Down(1, {400, 300});
        Step();
        EXPECT_TRUE(j->Active()) << "still wired to its zone";
        Up(1, {400, 300});
        Step();
        Engine::DestroyImmediate(j->GetSceneObject());
    }
}

TEST_F(JoystickTest, AChangeOfTheControlsRectBringsTheGraphicsBack) {
    struct Case {
        const char* what;
        std::function<void(VirtualJoystick&)> change;
        float homeX;
    };
    // After a floating touch the graphics rest at x 300. A change of size brings them to the
    // control's unchanged centre at 640, and a move brings them to its new place at 500.
    const std::vector<Case> cases = {
        {"resized", [](VirtualJoystick& j) { j.GetRectTransform()->SetSizeDelta({240, 240}); }, 640},
        {"moved", [](VirtualJoystick& j) { j.GetTransform()->SetPosition({500, 360, 0}); }, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualJoystick* j = Stick([](VirtualJoystick& s) {
            s._behaviour = VirtualJoystick::PositionBehaviour::Floating;
            s._graphicsAlwaysVisible = true;
        });
        Down(0, {300, 300});
        Step();
        Up(0, {300, 300});
        // A few idle frames show that the graphics do not drift home by themselves, so the return
        // below is due to the change.
        Step(3);
        EXPECT_NEAR(RingX(j), 300.0f, 1e-3f) << "a floating ring stays where it was touched";
        EXPECT_NEAR(KnobX(j), 300.0f, 1e-3f);
        c.change(*j);
        Step();
        EXPECT_NEAR(RingX(j), c.homeX, 1e-3f);
        EXPECT_NEAR(KnobX(j), c.homeX, 1e-3f);
        Engine::DestroyImmediate(j->GetSceneObject());
    }
}

// A pause releases the joystick and also the zone. Unlike Deactivate, it sends a floating ring
// back to the control, from 300 to 640.
TEST_F(JoystickTest, APauseWhileHeldLetsGoOnceAndKeepsTheAxis) {
    VirtualJoystick* j = Stick([](VirtualJoystick& s) { s._behaviour = VirtualJoystick::PositionBehaviour::Floating; });
    Down(0, {300, 300});
    Drag(0, {300, 400});
    Step(2);
    ASSERT_TRUE(j->Active());
    runtime().SetPaused(true);
    Step();
    EXPECT_FALSE(j->Active());
    EXPECT_TRUE(Hidden(j));
    EXPECT_NEAR(RingX(j), 640.0f, 1e-3f) << "the graphics went back";
    EXPECT_NEAR(j->Axis().y, 1.0f, 1e-6f);
    runtime().SetPaused(false);
    // Gives the zone's up time to be handled and the pad time to read the default.
    Step(2);
    EXPECT_FALSE(zone->Active()) << "the zone let go too";
    EXPECT_EQ(Pad()->rawLeftStick().y, 0.0f) << "its up put the control back to its default";
    // The new id shows that neither the zone nor the joystick still waits for pointer 0.
    Down(1, {500, 300});
    Step();
    EXPECT_TRUE(j->Active()) << "a new touch takes it again";
}

// The second down comes 0.1 s after the first at the same spot, so it makes a pair. JustDoubleTap
// holds for the frame that handles it, while DoubleTapPressed and the south button last until the
// up.
TEST_F(JoystickTest, ADoubleTapHoldsTheDoubleTapPathWhileTheTouchLasts) {
    VirtualJoystick* j = Stick([](VirtualJoystick& s) {
        s._behaviour = VirtualJoystick::PositionBehaviour::Floating;
        s._doubleTapControlPath = kSouth;
    });
    Engine::Time::SetRealTimeSinceStart(3.0);
    Down(0, {300, 300});
    Up(0, {300, 300});
    Step();
    EXPECT_FALSE(j->DoubleTapPressed());
    Engine::Time::SetRealTimeSinceStart(3.1);
    Down(0, {300, 300});
    Step();
    EXPECT_TRUE(j->JustDoubleTap());
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        Step();
        EXPECT_FALSE(j->JustDoubleTap()) << "only in the frame of the tap";
        EXPECT_TRUE(j->DoubleTapPressed());
        EXPECT_TRUE(Pad()->buttonSouth().isPressed());
    }
    Up(0, {300, 300});
    // The first step handles the up and the second lets the pad read the released button.
    Step(2);
    EXPECT_FALSE(j->DoubleTapPressed());
    EXPECT_FALSE(Pad()->buttonSouth().isPressed());
}

// --- the button --------------------------------------------------------------

class ButtonTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        Step();  // the canvas lays itself out over the screen first
    }
};

// The pad lags one step behind the button: Down() is true after the first step, and the pad shows
// the press from the next one. The release works the same way.
TEST_F(ButtonTest, OneIsWrittenInEveryHeldFrameAndResetInTheReleaseFrame) {
    VirtualButton* b = Make<VirtualButton>({1200, 100, 0}, [](VirtualButton& v) { v._controlPath = kSouth; });
    Down(0, {1200, 100});
    Step();
    EXPECT_TRUE(b->Down());
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        Step();
        EXPECT_TRUE(Pad()->buttonSouth().isPressed());
        EXPECT_TRUE(b->Pressed());
        EXPECT_FALSE(b->Down());
    }
    Up(0, {1200, 100});
    Step();
    EXPECT_TRUE(b->Up());
    Step();
    EXPECT_FALSE(Pad()->buttonSouth().isPressed());
    // A late synthetic up after the release does nothing.
    b->Queue(VirtualControlBase::InputEventType::Up, PointerRecord{});
    Step();
    EXPECT_FALSE(b->Up());
}

// The button keeps its own flag for Boost and changes it on single-action notifications. The test
// therefore brings the real state and the flag apart and back together.
TEST_F(ButtonTest, GatingFollowsSingleActionsOnly) {
    Gameplay::GameInput tutorial;
    VirtualButton* b = Make<VirtualButton>({1200, 100, 0}, [](VirtualButton& v) {
        v._controlPath = kSouth;
        v._inputActions = {Gameplay::GameInput::kBoostId};
    });
    // Reads Pressed() between the down and the up and then releases, so each call starts with a
    // free zone.
    const auto press = [&] {
        Down(0, {1200, 100});
        Step();
        const bool pressed = b->Pressed();
        Up(0, {1200, 100});
        Step();
        return pressed;
    };
    EXPECT_FALSE(press()) << "every listed action is off";
    tutorial.Player().Enable();
    tutorial.Player().Boost().Disable();
    tutorial.Player().Enable();  // the whole map again: not a single-action change
    // Boost itself is on again through the map, but the last single change the button heard was
    // the Disable, so its flag is still false.
    EXPECT_FALSE(press());
    tutorial.Player().Boost().Disable();
    // This one is a single-action change, so the flag turns true and the press goes through.
    tutorial.Player().Boost().Enable();
    EXPECT_TRUE(press());
}

TEST_F(ButtonTest, DisablingWhileHeldReleasesTheControlAndStopsTheGating) {
    Gameplay::GameInput tutorial;
    // Enabled before the button wakes, so the button has to find it in the list of enabled actions
    // and not through a notification.
    tutorial.Player().Boost().Enable();
    VirtualButton* b = Make<VirtualButton>({1200, 100, 0}, [](VirtualButton& v) {
        v._controlPath = kSouth;
        v._inputActions = {Gameplay::GameInput::kBoostId};
    });
    Down(0, {1200, 100});
    Step(2);
    ASSERT_TRUE(Pad()->buttonSouth().isPressed());
    b->SetEnabled(false);
    Step();
    // Disabling switches the holder off, which withdraws the writer; both outcomes mean that the
    // button is no longer held.
    EXPECT_TRUE(Pad() == nullptr || !Pad()->buttonSouth().isPressed()) << "released, or the pad went with its writer";
    Up(0, {1200, 100});
    Step();
    // Off, it hears no action changes; on again, it reads the enabled actions afresh.
    tutorial.Player().Boost().Disable();
    b->SetEnabled(true);
    Down(0, {1200, 100});
    Step();
    EXPECT_FALSE(b->Pressed()) << "its only action is off";
    Up(0, {1200, 100});
    Step();
    // Enabled while the button is on, which shows that it listens again after being switched back
    // on.
    tutorial.Player().Boost().Enable();
    Down(0, {1200, 100});
    Step();
    EXPECT_TRUE(b->Pressed());
}

// The press is forwarded to the child buttons collected in Awake. One child is active by then and
// the other is not, so the second has to stay untouched even though it is shown before the press.
TEST_F(ButtonTest, ChildButtonsShowThePressAndClickOnTheRelease) {
    Engine::Button* child = nullptr;
    Engine::Button* hidden = nullptr;
    int clicks = 0;
    int hiddenClicks = 0;
    VirtualButton* b = Make<VirtualButton>({1200, 100, 0}, [&](VirtualButton& v) {
        v._controlPath = kSouth;
        child = SceneObject::Create("Look", v.GetTransform(), true, true)->AddComponent<Engine::Button>();
        hidden = SceneObject::Create("Off", v.GetTransform(), false, true)->AddComponent<Engine::Button>();
    });
    child->onClick.Add(Engine::Delegate::Of(this, [&] { ++clicks; }, 1));
    hidden->onClick.Add(Engine::Delegate::Of(this, [&] { ++hiddenClicks; }, 2));
    hidden->GetSceneObject()->SetActive(true);  // shown after the button woke: not one of its children buttons
    Down(0, {1200, 100});
    Step();
    EXPECT_TRUE(child->IsPressed());
    EXPECT_TRUE(child->IsHighlighted());
    EXPECT_FALSE(hidden->IsPressed());
    Step(2);
    // The click belongs to the release; holding for more frames must not produce one.
    EXPECT_EQ(clicks, 0);
    Up(0, {1200, 100});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_FALSE(child->IsPressed());
    EXPECT_FALSE(child->IsHighlighted());

    // A pause while held lets the child go without a click; the zone's late up changes nothing.
    Down(0, {1200, 100});
    Step();
    ASSERT_TRUE(child->IsPressed());
    runtime().SetPaused(true);
    Step();
    runtime().SetPaused(false);
    Step();
    EXPECT_FALSE(b->Pressed());
    EXPECT_FALSE(child->IsPressed());
    // Still 1 from the first release: the pause forwards an up and an exit but no click.
    EXPECT_EQ(clicks, 1);
    Step();
    EXPECT_FALSE(Pad()->buttonSouth().isPressed());
}

TEST_F(ButtonTest, FeedbackObjectsShowHideAndFollowTheTouch) {
    SceneObject* glow = nullptr;      // the object to activate: spawns at and follows the touch
    SceneObject* ring = nullptr;      // shown while pressed, at the touch
    SceneObject* idle = nullptr;      // hidden while pressed
    SceneObject* doubleTap = nullptr;  // shown only by a double tap
    // With a scale of 2 the offsets count double: {0, 10} lifts glow from touch y 80 to 100, and
    // {5, 0} puts ring at 1150 + 10 = 1160.
    canvas->scaleFactor = 2.0f;
    Step();
    VirtualButton* b = Make<VirtualButton>({1200, 100, 0}, [&](VirtualButton& v) {
        v._controlPath = kSouth;
        glow = SceneObject::Create("Glow", v.GetTransform(), true, true);
        ring = SceneObject::Create("Ring", v.GetTransform(), false, true);
        idle = SceneObject::Create("Idle", v.GetTransform(), false, true);
        doubleTap = SceneObject::Create("Double", v.GetTransform(), false, true);
        v._activateObjectOnPressed = true;
        v._objectToActivate = glow;
        v._activeObjectSpawnAtTouch = true;
        v._activeObjectFollowTouch = true;
        v._activeObjectFollowTouchOffset = {0, 10};
        // Ring appears at the touch and follows it, idle disappears while pressed, and doubleTap
        // appears at the touch on a double tap but does not follow.
        v._doActionObjectsData = {
            {ring, true, false, true, true, {5, 0}},
            {idle, false, false, false, false, {}},
            {doubleTap, true, true, true, false, {}},
        };
    });
    const auto at = [](SceneObject* o) { return Vector2{o->GetTransform()->Position().x, o->GetTransform()->Position().y}; };
    EXPECT_FALSE(glow->ActiveSelf()) << "hidden until pressed";
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_TRUE(idle->ActiveSelf()) << "the unpressed look";
    EXPECT_FALSE(doubleTap->ActiveSelf());

    Engine::Time::SetRealTimeSinceStart(10.0);
    Down(0, {1150, 80});
    Step();
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_FLOAT_EQ(at(glow).x, 1150.0f);
    EXPECT_FLOAT_EQ(at(glow).y, 100.0f) << "the offset times the canvas scale";
    EXPECT_TRUE(ring->ActiveSelf());
    EXPECT_FLOAT_EQ(at(ring).x, 1160.0f);
    EXPECT_FALSE(idle->ActiveSelf());
    EXPECT_FALSE(doubleTap->ActiveSelf()) << "a single press";
    // Both following objects keep their scaled offsets: glow goes to {1100, 60 + 20} and ring to x
    // 1100 + 10.
    Drag(0, {1100, 60});
    Step();
    EXPECT_FLOAT_EQ(at(glow).x, 1100.0f);
    EXPECT_FLOAT_EQ(at(glow).y, 80.0f);
    EXPECT_FLOAT_EQ(at(ring).x, 1110.0f);
    Up(0, {1100, 60});
    Step();
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_TRUE(idle->ActiveSelf());

    Engine::Time::SetRealTimeSinceStart(10.1);
    // 0.1 s after the first down and about 36 pixels from it; one centimetre is 78.7 pixels even
    // at the fallback of 200 dpi, so this counts as a double tap.
    Down(0, {1120, 60});
    Step();
    EXPECT_TRUE(b->JustDoubleTap());
    EXPECT_TRUE(doubleTap->ActiveSelf());
    EXPECT_FLOAT_EQ(at(doubleTap).x, 1120.0f);
    Up(0, {1120, 60});
    Step();
    EXPECT_FALSE(doubleTap->ActiveSelf());
    EXPECT_FALSE(b->DoubleTapPressed());

    // The press look without a touch, and back.
    b->EmulatePressVisualState();
    EXPECT_TRUE(ring->ActiveSelf());
    EXPECT_FALSE(idle->ActiveSelf());
    EXPECT_FALSE(doubleTap->ActiveSelf());
    b->EmulateUnPressVisualState();
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_TRUE(idle->ActiveSelf());
}

// --- the screen-centre joystick ----------------------------------------------

TEST_F(ControlsFixture, ScreenCentreJoystickWritesTheUnitDirectionFromTheCentre) {
    // The object stands at the origin on purpose: directions are measured from the screen centre,
    // not from the control.
    auto* c = Make<DesktopScreenCenterJoystick>({0, 0, 0}, [](DesktopScreenCenterJoystick& j) { j._controlPath = kStick; });
    struct Case {
        Vector2 at;
        Vector2 written;
    };
    // 240 pixels above the centre gives {0, 1} and 300 to the left gives {-1, 0}, so the length
    // does not matter. Exactly at the centre there is no direction, and zero is written.
    for (const Case& k : {Case{{640, 360}, {0, 0}}, Case{{640, 600}, {0, 1}}, Case{{340, 360}, {-1, 0}}}) {
        SCOPED_TRACE(::testing::Message() << k.at.x << "," << k.at.y);
        Down(0, k.at);
        Step();
        Step();
        EXPECT_NEAR(Pad()->rawLeftStick().x, k.written.x, 1e-6f);
        EXPECT_NEAR(Pad()->rawLeftStick().y, k.written.y, 1e-6f);
        Up(0, k.at);
        Step();
    }
    EXPECT_TRUE(c->ShouldReactToRaycast());
}

TEST_F(ControlsFixture, ScreenCentreJoystickDoubleTapModeHoldsItsPathUntilTheUp) {
    constexpr const char* kDoublePath = "<Gamepad>/buttonSouth";
    auto* c = Make<DesktopScreenCenterJoystick>({0, 0, 0}, [&](DesktopScreenCenterJoystick& j) {
        j._controlPath = kStick;
        j._doubleTapControlPath = kDoublePath;
    });
    Engine::Time::SetRealTimeSinceStart(5.0);
    // The down, the up and the steps after them form a complete first tap, which by itself must
    // not start the mode.
    Down(0, {640, 600});
    Up(0, {640, 600});
    Step(2);
    EXPECT_FALSE(c->DoubleTapMode());
    EXPECT_FALSE(Pad()->buttonSouth().isPressed()) << "one tap";
    Engine::Time::SetRealTimeSinceStart(5.2);
    // 0.2 s after the first down at the same place, inside the delay of 0.3 s.
    Down(0, {640, 600});
    Step();
    EXPECT_TRUE(c->DoubleTapMode());
    EXPECT_FALSE(c->ShouldReactToRaycast()) << "no raycasts in the double-tap mode";
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        Step();
        EXPECT_TRUE(Pad()->buttonSouth().isPressed()) << "written in every frame of the mode";
        EXPECT_NEAR(Pad()->rawLeftStick().y, 1.0f, 1e-6f) << "and it still steers";
    }
    Up(0, {640, 600});
    // One step ends the mode and the next shows the defaults on the pad.
    Step(2);
    EXPECT_FALSE(c->DoubleTapMode());
    EXPECT_TRUE(c->ShouldReactToRaycast());
    EXPECT_FALSE(Pad()->buttonSouth().isPressed());
    EXPECT_EQ(Pad()->rawLeftStick().y, 0.0f);
}

TEST_F(ControlsFixture, ScreenCentreJoystickAddsItsHandlersBesideTheOthers) {
    // A stick owning the zone, and the centre joystick added beside it: both hear the touch.
    VirtualJoystick* stick = Make<VirtualJoystick>({200, 200, 0}, [](VirtualJoystick& j) {
        j._behaviour = VirtualJoystick::PositionBehaviour::Floating;
    });
    auto* centre = Make<DesktopScreenCenterJoystick>({0, 0, 0}, [](DesktopScreenCenterJoystick& j) { j._controlPath = kStick; });
    Down(0, {640, 100});
    Step();
    EXPECT_TRUE(stick->Active());
    // Direction() is the raw offset, 100 - 360 = -260, and not the unit vector written to the pad.
    EXPECT_EQ(centre->Direction().y, -260.0f);
    Up(0, {640, 100});
    Step();
    centre->GetSceneObject()->SetActive(false);  // removes only its own handlers
    Down(0, {640, 100});
    Step();
    EXPECT_TRUE(stick->Active());
    Up(0, {640, 100});
    Step();
}

TEST_F(ControlsFixture, EmulatedMouseClickPressesAndReleasesFarOffScreen) {
    CustomOnScreenButton::EmulateMouseClick();  // no mouse: nothing queued, nothing breaks
    Step();
    Engine::Input::AddMouse();
    // Starts from a visible place, so the far position at the end must come from the emulated
    // click.
    Engine::Input::QueueMouseMove({100, 100});
    Step();
    CustomOnScreenButton::EmulateMouseClick();
    Step();
    const Engine::Mouse* mouse = Engine::Mouse::current();
    ASSERT_NE(mouse, nullptr);
    // Press and release arrive in the same input step, so both edges are seen in this frame
    // although the button ends up released.
    EXPECT_TRUE(mouse->leftButton().wasPressedThisFrame());
    EXPECT_TRUE(mouse->leftButton().wasReleasedThisFrame());
    EXPECT_FALSE(mouse->leftButton().isPressed());
    EXPECT_EQ(mouse->position().x, 1000000.0f);
    EXPECT_EQ(mouse->position().y, 1000000.0f);
}

// --- the tutorials -----------------------------------------------------------

class TutorialTest : public ControlsFixture {
protected:
    // Built inactive, so the group and both icons are assigned before the zone wakes.
    Gameplay::TutorialTouchZone* HintZone(const char* name) {
        SceneObject* o = SceneObject::Create(name, canvas->GetTransform(), false, true);
        auto* group = o->AddComponent<Engine::CanvasGroup>();
        auto* z = o->AddComponent<Gameplay::TutorialTouchZone>();
        z->canvasGroup = group;
        z->_moveIcon = SceneObject::Create("Move", o->GetTransform(), true, true);
        z->_boostIcon = SceneObject::Create("Boost", o->GetTransform(), true, true);
        o->SetActive(true);
        return z;
    }
    static bool ShowsBoost(Gameplay::TutorialTouchZone* z) {
        // Both parts are needed: an active icon inside a fully transparent group cannot be seen.
        return z->_boostIcon.Get()->ActiveSelf() && z->canvasGroup.Get()->alpha > 0.0f;
    }

    // Builds a whole tutorial scene around a snake of the given number of points. It replaces
    // left, right and stick, so a test that calls it again has to destroy the old objects itself.
    Gameplay::ControlsTutorial* Tutorial(int bodyPoints) {
        std::vector<Arena::Testing::FakeSnake::PointSpec> body;
        for (int i = 0; i < bodyPoints; ++i) body.push_back({static_cast<float>(-i), 0, false});
        world.player.SetBody(body);
        world.playerCreated = true;
        left = HintZone("Left");
        right = HintZone("Right");
        stick = Make<VirtualJoystick>({200, 200, 0}, [](VirtualJoystick& j) {
            j._controlPath = kStick;
            j._behaviour = VirtualJoystick::PositionBehaviour::Floating;
        });
        SceneObject* o = SceneObject::Create("Tutorial", canvas->GetTransform(), false, true);
        auto* t = o->AddComponent<Gameplay::ControlsTutorial>();
        t->touchZoneMoveLeft = left;
        t->touchZoneMoveRight = right;
        t->mobileJoystick = stick;
        t->gameSettings = &settings;
        // The world and the settings are members of the fixture and are handed over before the
        // object wakes.
        t->SetGameWorld(&world);
        o->SetActive(true);
        return t;
    }

    Arena::Testing::FakeGameWorld world;
    Gameplay::ControlsSettingsStandIn settings;
    Gameplay::TutorialTouchZone* left = nullptr;
    Gameplay::TutorialTouchZone* right = nullptr;
    VirtualJoystick* stick = nullptr;
};

TEST_F(TutorialTest, SteeringTimeAddsUpOverTouches) {
    Gameplay::ControlsTutorial* t = Tutorial(10);
    Engine::Input::QueueKey(Engine::Key::D, true);
    // Not enough to finish. The second touch lasts just 0.5 s, less than this one, so finishing
    // there shows that the times are added up.
    Step(36, 1.0f / 60.0f);  // 0.6 s
    Engine::Input::QueueKey(Engine::Key::D, false);
    Step(10);
    EXPECT_FALSE(t->MoveFinished());
    EXPECT_TRUE(left->_moveIcon.Get()->ActiveSelf()) << "released: the move hints are back";
    Engine::Input::QueueKey(Engine::Key::D, true);
    // Brings the total to 0.6 + 0.35 = 0.95 s; nine more frames take it to 1.1 s.
    Step(21);  // 0.35 s more
    EXPECT_FALSE(t->MoveFinished());
    Step(9);  // 0.5 s in this touch
    EXPECT_TRUE(t->MoveFinished()) << t->JoystickTouchTotalTime();
}

TEST_F(TutorialTest, TheBoostHintShowsAwayFromTheSteeringThumbFromSevenPoints) {
    struct Case {
        int points;
        Vector2 touch;
        bool leftHint, rightHint;
    };
    // Six points are too few for a hint. With seven it appears on the side without the steering
    // finger: on the right for a touch at x 200 and on the left for one at x 1000.
    const std::vector<Case> cases = {
        {6, {200, 200}, false, false},
        {7, {200, 200}, false, true},
        {7, {1000, 200}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.points << " points, touch at " << c.touch.x);
        Gameplay::ControlsTutorial* t = Tutorial(c.points);
        t->moveTime = 0.0f;
        Step();  // the steering step ends at once
        Down(0, c.touch);
        // Moves 60 pixels to the side so that the touch counts as steering, not just as a finger
        // at rest.
        Drag(0, {c.touch.x + 60, c.touch.y});
        Step(3);
        EXPECT_EQ(ShowsBoost(left), c.leftHint);
        EXPECT_EQ(ShowsBoost(right), c.rightHint);
        Up(0, c.touch);
        Step();
        Engine::DestroyImmediate(t->GetSceneObject());
        Engine::DestroyImmediate(stick->GetSceneObject());
        Engine::DestroyImmediate(left->GetSceneObject());
        // The next row builds its own set of objects, and the old ones would otherwise share its
        // canvas and zone.
        Engine::DestroyImmediate(right->GetSceneObject());
        Step();
    }
}

TEST_F(TutorialTest, TheTutorialIsFinishedAndSavedOnlyWhenBothStepsAreDone) {
    Gameplay::ControlsTutorial* t = Tutorial(10);
    t->moveTime = 0.0f;
    Step();
    // The steering part is done and the boost part is not, so closing must neither mark the
    // tutorial finished nor save.
    t->GetSceneObject()->SetActive(false);  // leaving the game before boosting
    EXPECT_FALSE(settings.finished);
    EXPECT_EQ(settings.saves, 0);
    EXPECT_TRUE(t->Input().Player().Boost().enabled()) << "boosting is not held back after the tutorial";

    t->GetSceneObject()->SetActive(true);
    // The steering part is run again after reopening, and a time of 0 makes it end at once.
    t->moveTime = 0.0f;
    t->boostTime = 0.5f;
    Step();
    // Steering with a long enough snake switches boosting on; then boost.
    Engine::Input::QueueKey(Engine::Key::D, true);
    Step();
    Engine::Input::QueueKey(Engine::Key::Space, true);
    // 40 steps of 1/60 s are about 0.67 s, enough for the boost time of 0.5 s.
    Step(40);
    EXPECT_TRUE(t->BoostFinished());
    EXPECT_FALSE(t->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(settings.finished);
    // One save although the tutorial both finishes and switches itself off in this stretch.
    EXPECT_EQ(settings.saves, 1);
}

// No steering key is pressed: here the move hint ends by time alone. 20 steps are 0.33 s, short of
// the delay of 0.5 s, and 32 steps are 0.53 s.
TEST_F(TutorialTest, DesktopTutorialShowsTheBoostHintAfterItsDelay) {
    std::vector<Arena::Testing::FakeSnake::PointSpec> body;
    for (int i = 0; i < 8; ++i) body.push_back({static_cast<float>(-i), 0, false});
    world.player.SetBody(body);
    world.playerCreated = true;
    SceneObject* o = SceneObject::Create("Desktop", canvas->GetTransform(), false, true);
    auto* t = o->AddComponent<Gameplay::DesktopControlsTutorial>();
    t->moveTutorial = SceneObject::Create("MoveHint", o->GetTransform(), true, true);
    t->boostTutorial = SceneObject::Create("BoostHint", o->GetTransform(), true, true);
    t->gameSettings = &settings;
    t->moveTutorialCompleteDelay = 0.5f;
    t->boostTutorialCompleteDelay = 0.25f;
    t->SetGameWorld(&world);
    o->SetActive(true);
    EXPECT_TRUE(t->moveTutorial.Get()->ActiveSelf());
    EXPECT_FALSE(t->boostTutorial.Get()->ActiveSelf());
    Step(20);
    EXPECT_FALSE(t->MoveFinished());
    Step(12);
    EXPECT_TRUE(t->MoveFinished());
    EXPECT_TRUE(t->boostTutorial.Get()->ActiveSelf());
    Engine::Input::QueueKey(Engine::Key::LeftShift, true);
    // 0.33 s of holding the key, past the boost delay of 0.25 s.
    Step(20);
    EXPECT_TRUE(t->BoostFinished());
    EXPECT_TRUE(settings.finished);
    EXPECT_EQ(settings.saves, 1);
}

TEST_F(TutorialTest, TheOnScreenSchemeShowsItsTutorialUntilItIsFinished) {
    Gameplay::ControlsTutorial* t = Tutorial(10);
    // Starts switched off, so that it shows below only if ReInitialize turns it on.
    t->GetSceneObject()->SetActive(false);
    SceneObject* o = SceneObject::Create("Mobile", canvas->GetTransform(), false, true);
    auto* mobile = o->AddComponent<Gameplay::MobileInputControls>();
    mobile->_controlsTutorial = t;
    o->SetActive(true);
    struct Case {
        bool finished;
        bool tutorialShown;
        bool boostEnabled;
    };
    // While the tutorial is unfinished it shows, and the scheme's own Boost stays off; once
    // finished, the two swap.
    for (const Case& c : {Case{false, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(c.finished);
        settings.finished = c.finished;
        mobile->ReInitialize(settings);
        EXPECT_EQ(t->GetSceneObject()->ActiveSelf(), c.tutorialShown);
        EXPECT_EQ(mobile->Input().Player().Boost().enabled(), c.boostEnabled) << "the scheme's own Boost";
    }
    // Brings the tutorial back on, since the last row left it hidden and the check below would
    // pass without doing anything.
    settings.finished = false;
    mobile->ReInitialize(settings);
    ASSERT_TRUE(t->GetSceneObject()->ActiveSelf());
    o->SetActive(false);
    EXPECT_FALSE(t->GetSceneObject()->ActiveSelf()) << "the scheme switched off takes its tutorial along";
}

TEST_F(TutorialTest, TheDesktopSchemeAlwaysHidesItsTutorial) {
    SceneObject* o = SceneObject::Create("Desktop", canvas->GetTransform(), false, true);
    auto* desktop = o->AddComponent<Gameplay::DesktopMoveControls>();
    SceneObject* hint = SceneObject::Create("DesktopTutorial", o->GetTransform(), false, true);
    auto* tutorial = hint->AddComponent<Gameplay::DesktopControlsTutorial>();
    tutorial->moveTutorial = SceneObject::Create("MoveHint", hint->GetTransform(), true, true);
    tutorial->boostTutorial = SceneObject::Create("BoostHint", hint->GetTransform(), true, true);
    tutorial->gameSettings = &settings;
    tutorial->SetGameWorld(&world);
    desktop->tutorial = tutorial;
    o->SetActive(true);
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        // Shown again before each round, so that the hiding has to come from ReInitialize and not
        // from the round before.
        hint->SetActive(true);
        settings.finished = finished;
        desktop->ReInitialize(settings);
        EXPECT_FALSE(hint->ActiveSelf());
    }
}

// --- the schemes -------------------------------------------------------------

TEST(InputSchemeTest, TheControlModeChoosesTheSchemeWithCrossedNames) {
    using Gameplay::ControlMode;
    using B = VirtualJoystick::PositionBehaviour;
    struct Case {
        ControlMode mode;
        bool desktop;
        B behaviour;
    };
    // Joystick and Arrow both give the floating stick, FloatingJoystick gives the dynamic one, and
    // Free gives the desktop scheme. The behaviour in the Free row is a filler and is not
    // compared.
    for (const Case& c : {Case{ControlMode::Joystick, false, B::Floating}, Case{ControlMode::Arrow, false, B::Floating},
                          Case{ControlMode::FloatingJoystick, false, B::Dynamic}, Case{ControlMode::Free, true, B::Floating}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const auto choice = Gameplay::ChooseInputScheme(c.mode);
        EXPECT_EQ(choice.desktop, c.desktop);
        if (!c.desktop) {
            EXPECT_EQ(choice.behaviour, c.behaviour);
        }
    }
}

}  // namespace
}  // namespace Framework::Input
