// The heading arrow over a real on-screen stick.
#include "shell/hud/HeadingArrow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "gameplay/controls/UITouchZone.h"
#include "gameplay/controls/VirtualJoystick.h"
#include "shell/hud/HudTestSupport.h"

namespace Shell {
namespace {

using Engine::SceneObject;
using Framework::Input::VirtualJoystick;

// Builds a stick at the centre of a 1280 by 720 screen, fed by a touch zone, and a snake heading
// up. The tests play the pointer themselves and call UpdateInput by hand, so they decide on which
// frame the arrow sees a press.
class HeadingArrowTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Testing::MakeProcessUiStatics();
        EngineFixture::SetUp();
        Engine::Screen::SetSize(1280, 720);
        SceneObject* root = SceneObject::Create("Canvas", nullptr, true, true);
        root->AddComponent<Engine::Canvas>();
        zone = Framework::Input::UITouchZone::InstantiateOrFind(*root);
        Step();
        SceneObject* o = SceneObject::Create("Stick", root->GetTransform(), false, true);
        o->GetTransform()->SetPosition({640, 360, 0});
        // The object is still inactive here, so the stick has its zone, knob and ring before it
        // first runs.
        stick = o->AddComponent<VirtualJoystick>();
        stick->SetTouchZone(zone);
        stick->_controlPath = "<Gamepad>/leftStick";
        stick->_knob = SceneObject::Create("Knob", o->GetTransform(), true, true)->GetRectTransform();
        stick->_background = SceneObject::Create("Ring", o->GetTransform(), true, true)->GetRectTransform();
        stick->_behaviour = VirtualJoystick::PositionBehaviour::Floating;
        o->SetActive(true);
        // Created inactive on purpose: Initialize has to switch it on, which the first test
        // checks.
        SceneObject* a = SceneObject::Create("Arrow", root->GetTransform(), false, true);
        a->AddComponent<Engine::Image>();
        arrow.Initialize(a->GetRectTransform());
        player.Head().SetHeadAngle(1.5707964f);  // heading up
    }
    // Sends the event straight to the zone; pointer id 0 throughout makes press, drag and release
    // one finger. The tests call Step afterwards, before they read the stick.
    void Pointer(bool down, Engine::Vector2 at) {
        data = Engine::PointerEventData();
        data.pointerId = 0;
        data.position = at;
        if (down) {
            zone->OnPointerDown(data);
        } else {
            zone->OnPointerUp(data);
        }
    }
    void Drag(Engine::Vector2 at) {
        data = Engine::PointerEventData();
        data.pointerId = 0;
        data.position = at;
        zone->OnDrag(data);
    }
    Engine::RectTransform* Arrow() { return arrow.arrowControl.Get(); }

    Framework::Input::UITouchZone* zone = nullptr;
    VirtualJoystick* stick = nullptr;
    HeadingArrow arrow;
    Testing::RankedSnake player{"Me", 10.0f, true};
    Engine::PointerEventData data;
};

TEST_F(HeadingArrowTest, PressStartsTheStickAlongTheHeadingAndLettingGoFadesTheArrow) {
    EXPECT_TRUE(Arrow()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(arrow.Alpha(), 0.0f);
    // Without the floor this update would leave the alpha at -0.145.
    arrow.UpdateInput(0.1f, stick, &player);
    EXPECT_EQ(arrow.Alpha(), 0.0f) << "not held: fading, never below 0";

    Pointer(true, {300, 300});
    Step();
    // This is the press frame itself, the case the late-press test below steps past.
    ASSERT_TRUE(stick->Activated());
    arrow.UpdateInput(kFrame, stick, &player);
    EXPECT_NEAR(arrow.ArrowAngle(), 90.0f, 1e-3f);
    EXPECT_NEAR(stick->Axis().x, 0.0f, 1e-4f) << "the knob went 40 units up";
    EXPECT_NEAR(stick->Axis().y, 1.0f, 1e-4f);
    EXPECT_NEAR(stick->Distance(), 40.0f, 1e-3f);
    EXPECT_EQ(arrow.Alpha(), 1.0f);
    // The remainder treats angles a full turn apart as equal, so 90 and -270 would both pass.
    EXPECT_NEAR(std::remainder(Arrow()->LocalEulerAngles().z - 90.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(Arrow()->LocalPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Arrow()->LocalPosition().y, 20.0f, 1e-3f);

    // Held and dragged to the right of the origin: the arrow follows, 20 units out.
    Drag({stick->CanvasTouchPosition().x + 30.0f, stick->CanvasTouchPosition().y});
    Step();
    // The heading is still up, but only a press uses it, so the arrow now takes its angle, 0, from
    // the drag.
    arrow.UpdateInput(kFrame, stick, &player);
    EXPECT_NEAR(std::remainder(Arrow()->LocalEulerAngles().z - 0.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(Arrow()->LocalPosition().x, 20.0f, 1e-3f);
    EXPECT_NEAR(Arrow()->LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(arrow.Alpha(), 1.0f) << "shown while held";

    Pointer(false, {330, 300});
    Step();
    // 0.4 seconds take off 0.58 and leave 0.42; the full second after that would reach -1.03, so
    // the floor decides.
    arrow.UpdateInput(0.4f, stick, &player);
    EXPECT_NEAR(arrow.Alpha(), 1.0f - 1.45f * 0.4f, 1e-5f);
    arrow.UpdateInput(1.0f, stick, &player);
    EXPECT_EQ(arrow.Alpha(), 0.0f);
}

TEST_F(HeadingArrowTest, WithoutShowArrowOnlyTheKnobIsPlacedAndWithoutAPlayerNothing) {
    arrow.showArrow = false;
    Pointer(true, {300, 300});
    Step();
    // The press frame passes with no player, which counts as not held and leaves the knob at the
    // centre.
    arrow.UpdateInput(kFrame, stick, nullptr);
    EXPECT_NEAR(stick->Distance(), 0.0f, 1e-3f) << "no player: the stick is left alone";
    Pointer(false, {300, 300});
    Step();
    // A second press gives the stick a press frame with the player there.
    Pointer(true, {300, 300});
    Step();
    arrow.UpdateInput(kFrame, stick, &player);
    EXPECT_NEAR(stick->Distance(), 40.0f, 1e-3f);
    EXPECT_EQ(arrow.Alpha(), 0.0f);
    // The update returns once the knob is placed, so the arrow's position is never written.
    EXPECT_EQ(Arrow()->LocalPosition().y, 0.0f);
}

// In the game the pointer dispatch runs after the frame's updates: the first
// update that sees the stick held comes a frame after its press frame.
TEST_F(HeadingArrowTest, APressSeenAFrameLateStillStartsTheStickAndShowsTheArrow) {
    Pointer(true, {300, 300});
    Step();
    // This second step moves past the press frame: the stick is held but no longer reports the
    // press.
    Step();
    ASSERT_TRUE(stick->Active());
    ASSERT_FALSE(stick->Activated());
    arrow.UpdateInput(kFrame, stick, &player);
    EXPECT_NEAR(arrow.ArrowAngle(), 90.0f, 1e-3f);
    EXPECT_NEAR(stick->Distance(), 40.0f, 1e-3f) << "the knob went 40 units along the heading";
    EXPECT_EQ(arrow.Alpha(), 1.0f);
    // Held on: no second start.
    Drag({stick->CanvasTouchPosition().x + 30.0f, stick->CanvasTouchPosition().y});
    Step();
    // The previous update saw the stick held, so this is no press; a restart would put the arrow
    // back at (0, 20).
    arrow.UpdateInput(kFrame, stick, &player);
    EXPECT_NEAR(Arrow()->LocalPosition().x, 20.0f, 1e-3f) << "the arrow follows the drag";
}

}  // namespace
}  // namespace Shell
