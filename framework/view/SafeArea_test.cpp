/*
 * Drives panels and their tracker through simulated screens and checks the resulting anchors and
 * the number of refits. The fixture sets up a portrait screen with a notch and a canvas, and Panel
 * adds counting panels below it. Tests then change the simulated area, step frames and compare.
 * Since a panel is fitted both on registration and on a change, the counts tell the two apart.
 */
#include "framework/view/SafeArea.h"

#include <gtest/gtest.h>

#include "engine/platform/ScreenChanges.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Engine::Rect;
using Engine::Screen;
using Engine::SceneObject;
using Engine::Vector2;
using Framework::View::SafeArea;
using Framework::View::SafeAreaTracker;

// Counts its refits.
class CountingSafeArea : public SafeArea {
    SA_COMPONENT(CountingSafeArea, "Tests.Framework.CountingSafeArea", SafeArea)
public:
    CountingSafeArea() = default;
    CountingSafeArea(const CountingSafeArea&) = default;
    void UpdateSize(Rect safeArea, int screenWidth, int screenHeight) override {
        // Counted before the base call, so a fit that the base refuses, as with a zero screen,
        // counts too.
        ++fits;
        SafeArea::UpdateSize(safeArea, screenWidth, screenHeight);
    }
    int fits = 0;
};

class SafeAreaTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        // A portrait phone with a 100-pixel notch at the top.
        Screen::SetSize(1080, 2400);
        Screen::SimulateSafeArea({0.0f, 0.0f, 1080.0f, 2300.0f});
        // The tracker reference and the quitting flag are static and outlive a test. Left over
        // from the test before, the flag would keep every panel here from registering.
        SafeAreaTracker::ReInitStatic();
        EngineFixture::SetUp();
        canvas = SceneObject::Create("Canvas", nullptr, true, true);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::ScreenChanges::Reset();
        Screen::SimulateSafeArea({});
        Screen::SetSize(1280, 720);
    }
    CountingSafeArea* Panel(bool ignoreX = false, bool ignoreY = false) {
        // Created inactive so that the ignore flags are in place before activation enables the
        // panel, which registers and fits it at once.
        SceneObject* o = SceneObject::Create("Panel", canvas->GetTransform(), false, true);
        auto* panel = o->AddComponent<CountingSafeArea>();
        panel->ignoreX = ignoreX;
        panel->ignoreY = ignoreY;
        o->SetActive(true);
        return panel;
    }
    static void ExpectAnchors(const SafeArea* panel, Vector2 min, Vector2 max) {
        const Engine::RectTransform* rt = panel->RectTransform();
        ASSERT_NE(rt, nullptr);
        EXPECT_NEAR(rt->AnchorMin().x, min.x, 1e-4f);
        EXPECT_NEAR(rt->AnchorMin().y, min.y, 1e-4f);
        EXPECT_NEAR(rt->AnchorMax().x, max.x, 1e-4f);
        EXPECT_NEAR(rt->AnchorMax().y, max.y, 1e-4f);
        EXPECT_EQ(rt->SizeDelta(), Vector2(0.0f, 0.0f));
        EXPECT_EQ(rt->AnchoredPosition(), Vector2(0.0f, 0.0f));
        EXPECT_EQ(rt->Pivot(), Vector2(0.5f, 0.5f));
    }

    SceneObject* canvas = nullptr;
};

TEST_F(SafeAreaTest, PanelsStretchOverTheSafeArea) {
    CountingSafeArea* notch = Panel();
    CountingSafeArea* full = Panel(false, true);
    // Fitted on registration, before any frame.
    EXPECT_EQ(notch->fits, 1);
    // The notch leaves 2300 of 2400 pixels, and 2300 / 2400 = 0.9583.
    ExpectAnchors(notch, {0.0f, 0.0f}, {1.0f, 0.9583f});
    ExpectAnchors(full, {0.0f, 0.0f}, {1.0f, 1.0f});
    ASSERT_NE(SafeAreaTracker::Instance(), nullptr);
    EXPECT_EQ(SafeAreaTracker::Instance()->GetSceneObject()->Name(), "SafeAreaTracker");
    EXPECT_EQ(SafeAreaTracker::Instance()->TrackedCount(), 2u);
}

TEST_F(SafeAreaTest, AChangeRefitsEveryPanelOnce) {
    CountingSafeArea* a = Panel();
    CountingSafeArea* b = Panel(true, false);
    Step();  // the first frame sees a new area
    // The baseline is taken after the first frame, so the refit of that frame does not blur the
    // counts below.
    const int aFits = a->fits;
    const int bFits = b->fits;
    Step(3);
    EXPECT_EQ(a->fits, aFits);
    EXPECT_EQ(b->fits, bFits);

    // Rotated to landscape: the notch is on the left now.
    Screen::SetSize(2400, 1080);
    Screen::SimulateSafeArea({100.0f, 0.0f, 2300.0f, 1080.0f});
    // Three frames but only one more fit: the first sees the new area, the other two find it
    // unchanged.
    Step(3);
    EXPECT_EQ(a->fits, aFits + 1);
    EXPECT_EQ(b->fits, bFits + 1);
    ExpectAnchors(a, {100.0f / 2400.0f, 0.0f}, {1.0f, 1.0f});
    // This panel ignores x, so the notch on the left does not move its left anchor from 0.
    ExpectAnchors(b, {0.0f, 0.0f}, {1.0f, 1.0f});

    // A panel that comes later is fitted at once with the current area.
    CountingSafeArea* late = Panel();
    EXPECT_EQ(late->fits, 1);
    ExpectAnchors(late, {100.0f / 2400.0f, 0.0f}, {1.0f, 1.0f});
}

TEST_F(SafeAreaTest, PlatformInsetsDriveTheArea) {
    // With the simulated area cleared, the insets set next decide the safe area.
    Screen::SimulateSafeArea({});
    Engine::ScreenChanges::SetSafeAreaInsets(Engine::ScreenInsets{0, 240, 0, 0});
    CountingSafeArea* panel = Panel();
    Step(2);
    // The inset of 240 leaves 2160 of 2400 pixels, a top anchor of 0.9.
    ExpectAnchors(panel, {0.0f, 0.0f}, {1.0f, 0.9f});
}

TEST_F(SafeAreaTest, DisabledPanelsAreForgottenAndNothingRegistersAfterTheEnd) {
    CountingSafeArea* panel = Panel();
    panel->SetEnabled(false);
    EXPECT_EQ(SafeAreaTracker::Instance()->TrackedCount(), 0u);
    // A new area would refit any registered panel, so a count still at 1 shows that the disabled
    // one was dropped from the list.
    Screen::SimulateSafeArea({0.0f, 50.0f, 1080.0f, 2350.0f});
    Step();
    EXPECT_EQ(panel->fits, 1);

    // The tracker goes with the application: later panels create no new one.
    Engine::DestroyImmediate(SafeAreaTracker::Instance()->GetSceneObject());
    EXPECT_EQ(SafeAreaTracker::Instance(), nullptr);
    // Enabling calls Register again, which now returns at the quitting flag before it could create
    // a tracker.
    panel->SetEnabled(true);
    CountingSafeArea* late = Panel();
    // Not even the fit on registration happens, because Register returns before it.
    EXPECT_EQ(late->fits, 0);
    EXPECT_EQ(SafeAreaTracker::Instance(), nullptr);
    late->SetEnabled(false);
}

TEST_F(SafeAreaTest, ZeroScreenLeavesThePanel) {
    CountingSafeArea* panel = Panel();
    // The width of 0 ends the call before any anchor is written. The 10 by 10 area would otherwise
    // show in the anchors, so the old values prove the early return.
    panel->UpdateSize({0.0f, 0.0f, 10.0f, 10.0f}, 0, 2400);
    ExpectAnchors(panel, {0.0f, 0.0f}, {1.0f, 0.9583f});
}

}  // namespace
