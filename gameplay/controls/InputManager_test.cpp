// The named virtual axes and buttons frame by frame, and the touch helpers.
#include "gameplay/controls/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "gameplay/controls/PreventBlockingUIRaycasts.h"

namespace Framework::Input {
namespace {

class InputManagerTest : public Engine::Testing::EngineFixture {
protected:
    void TearDown() override {
        // The registry is static and outlives each test, so names, held buttons and cached touches
        // would otherwise leak into the next one.
        InputManager::Reset();
        EngineFixture::TearDown();
    }
};

// Plays one button through consecutive frames. The rows depend on each other: the state a row
// leaves behind is what the next one starts from, so they cannot be reordered or run alone.
TEST_F(InputManagerTest, ButtonsHoldFromTheirPressUntilTheirRelease) {
    // down, up and downAdd say which setters the row calls; getDown, get and getUp are the answers
    // expected in that same frame.
    struct Frame {
        const char* what;
        bool down, up;
        int downAdd;
        bool getDown, get, getUp;
    };
    const std::vector<Frame> frames = {
        {"pressed", true, false, 0, true, true, false},
        {"held, no new press", false, false, 0, false, true, false},
        {"released", false, true, 0, false, false, true},
        {"after", false, false, 0, false, false, false},
        {"pressed for the next frame", true, false, 1, false, false, false},
        {"that frame", false, false, 0, true, true, false},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        // The step comes first so that the row's setters and queries share one new frame. In the
        // fifth row the press is stamped one frame ahead, so all three answers are false; the
        // sixth row makes no call and sees the press arrive.
        Step();
        if (f.down) InputManager::SetButtonDown("fire", f.downAdd);
        if (f.up) InputManager::SetButtonUp("fire");
        EXPECT_EQ(InputManager::GetButtonDown("fire"), f.getDown);
        EXPECT_EQ(InputManager::GetButton("fire"), f.get);
        EXPECT_EQ(InputManager::GetButtonUp("fire"), f.getUp);
    }
    EXPECT_FALSE(InputManager::GetButton("never"));
    EXPECT_TRUE(InputManager::ButtonExists("never")) << "a query registers the name";
}

TEST_F(InputManagerTest, AxesReadOnlyInTheFrameTheyWereSet) {
    Step();
    InputManager::SetAxisPositive("steer");
    EXPECT_EQ(InputManager::GetAxis("steer"), 1.0f);
    // Stamped for the next frame: it reads 0 now and 0.5 after the step, just when "steer" has
    // expired.
    InputManager::SetAxis("later", 0.5f, 1);
    EXPECT_EQ(InputManager::GetAxis("later"), 0.0f);
    Step();
    EXPECT_EQ(InputManager::GetAxis("steer"), 0.0f) << "set in the previous frame";
    EXPECT_EQ(InputManager::GetAxisRaw("later"), 0.5f);
    EXPECT_EQ(InputManager::GetAxis("unknown"), 0.0f);
    EXPECT_TRUE(InputManager::AxisExists("unknown"));
    InputManager::UnRegisterVirtualAxis("unknown");
    // An absent name is ignored, whereas the default-constructed view below has a null pointer and
    // throws.
    InputManager::UnRegisterVirtualAxis("not there");
    EXPECT_FALSE(InputManager::AxisExists("unknown"));
    EXPECT_THROW(InputManager::UnRegisterVirtualAxis(std::string_view()), Engine::ArgumentNullError);
}

TEST_F(InputManagerTest, ASecondButtonOfOneNameIsRefusedWithTheMessage) {
    // The expected log text is declared ahead of the refusal that writes it.
    ExpectError("There is already a virtual button named jump registered.");
    InputManager::VirtualButton* first = InputManager::AddButton("jump");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(InputManager::RegisterVirtualButton(std::make_unique<InputManager::VirtualButton>("jump")));
    Step();
    // The press goes through the name, so seeing it on the first pointer proves that the registry
    // still holds that object and not the refused one.
    InputManager::SetButtonDown("jump");
    EXPECT_TRUE(first->GetButton()) << "the first one stays";
}

TEST_F(InputManagerTest, TouchesAreTheFramesAndNothingCoversWithoutAnEventSystem) {
    // This call also caches an empty list for the current frame; the touch queued below is seen
    // only because the step starts a new frame.
    EXPECT_TRUE(InputManager::GetTouches().empty());
    Engine::Input::AddTouchscreen();
    Engine::Input::QueueTouch(3, Engine::TouchPhase::Began, {10, 20});
    Step();
    ASSERT_EQ(InputManager::GetTouches().size(), 1u);
    EXPECT_EQ(InputManager::GetTouch()->id, 3);
    // The same id moves from x = 10 to x = 14, which gives the delta of 4 checked below.
    Engine::Input::QueueTouch(3, Engine::TouchPhase::Moved, {14, 23});
    Step();
    EXPECT_EQ(InputManager::GetFixedTouchDeltaPosition(*InputManager::GetTouch()).x, 4.0f);
    // No EventSystem has been created in this test, so the answer is false before any raycast is
    // made.
    EXPECT_FALSE(InputManager::IsInputBlocked({10, 20}));
    const Engine::Vector2 world = InputManager::GetWorldSpaceTouchDeltaPosition({5, 5}, {0, 0, 0});
    EXPECT_EQ(world.x, 0.0f) << "no camera: no movement";
    EXPECT_EQ(world.y, 0.0f);
}

// Adds what the UI test needs around the base fixture: the shared material ahead of its set-up and
// the screen size put back after its tear-down.
class InputBlockedTest : public InputManagerTest {
protected:
    void SetUp() override {
        // The images draw with the shared UI material, made once per process.
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        InputManagerTest::SetUp();
    }
    void TearDown() override {
        InputManagerTest::TearDown();
        // The test below shrinks the screen to 400x400, and that size would otherwise carry over
        // to later tests.
        Engine::Screen::SetSize(1280, 720);
    }
};

// Lays out three 100x100 boxes with different raycast settings and probes a point inside each,
// plus (350, 350), which is on the screen but outside all of them.
TEST_F(InputBlockedTest, UiCoversAPointOnlyWhereARaycastTargetIs) {
    Engine::Screen::SetSize(400, 400);
    Engine::SceneObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::SceneObject* root = Engine::SceneObject::Create("Canvas", nullptr, true, true);
    root->AddComponent<Engine::Canvas>();
    const auto box = [&](const char* name, Engine::Vector2 at, bool target) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, root->GetTransform(), true, true);
        Engine::RectTransform* rt = o->GetRectTransform();
        // With anchors and pivot at zero, `at` is the offset of the box's corner from the parent's
        // corner, so Decoration at (200, 0) spans x 200 to 300 and y 0 to 100.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({100, 100});
        rt->SetAnchoredPosition(at);
        o->AddComponent<Engine::Image>()->raycastTarget = target;
        return o;
    };
    box("Panel", {0, 0}, true);
    box("Decoration", {200, 0}, false);
    box("Blocker", {0, 200}, false)->AddComponent<UIInputBlocker>();
    Step();
    struct Case {
        const char* what;
        Engine::Vector2 at;
        bool blocked;
    };
    // The last case lies inside Blocker and still expects false: a UIInputBlocker counts only on
    // an object the raycast reports, and this image takes no raycasts.
    for (const Case& c : {Case{"a raycast target", {50, 50}, true}, Case{"nothing there", {350, 350}, false},
                          Case{"a graphic that takes no raycasts", {250, 50}, false},
                          Case{"a marker on a graphic that takes no raycasts", {50, 250}, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InputManager::IsInputBlocked(c.at), c.blocked);
    }
}

}  // namespace
}  // namespace Framework::Input
