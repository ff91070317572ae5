/*
 * Runs the tweens in a real engine scene and checks the values they leave behind. The fixture sets
 * a 1280 by 720 screen, an 800 by 600 parent and a small child with a known size and position.
 * Each test makes tweens, advances time with Step and compares the child, a nested object or an
 * image with results worked out from those sizes.
 */
#include "framework/utils/MotionExtensions.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Engine::Vector2;

class MotionExtensionsTest : public Engine::Testing::EngineFixture {
protected:
    // The base fixture is set up before the screen size and the scene objects that rest on it.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Screen::SetSize(1280, 720);
        parent = Engine::SceneObject::Create("Parent", nullptr, true, true);
        parent->GetRectTransform()->SetSizeDelta({800.0f, 600.0f});
        child = Engine::SceneObject::Create("Child", parent->GetTransform(), true, true)->GetRectTransform();
        child->SetSizeDelta({10.0f, 20.0f});
        child->SetAnchoredPosition({5.0f, 7.0f});
    }
    Engine::SceneObject* parent = nullptr;
    Engine::RectTransform* child = nullptr;
};

// The child starts with four distinct numbers, so a tween that wrote the other axis would show.
// Half of the parent's 800 gives x = 400, while y stays 7.
TEST_F(MotionExtensionsTest, OneAxisTweensKeepTheOther) {
    MotionExtensions::DOSizeDeltaX(*child, 100.0f, 0.5f);
    MotionExtensions::DOAnchorPosXParentPercentage(*child, 0.5f, 0.5f);
    // 40 steps of 0.02 add up to 0.8, past the 0.5 duration, so end values can be compared
    // exactly.
    Step(40, 0.02f);
    EXPECT_EQ(child->SizeDelta(), Vector2(100.0f, 20.0f));
    EXPECT_EQ(child->AnchoredPosition(), Vector2(400.0f, 7.0f));

    MotionExtensions::DOSizeDeltaY(*child, 33.3f, 0.5f, true);
    // A quarter of the 720 screen height is 180; no canvas divides it here.
    MotionExtensions::DOAnchorPosYScreenPercentage(*child, 0.25f, 0.5f);
    Step(40, 0.02f);
    EXPECT_EQ(child->SizeDelta(), Vector2(100.0f, 33.0f));  // snapped
    EXPECT_EQ(child->AnchoredPosition(), Vector2(400.0f, 180.0f));

    MotionExtensions::DOAnchorPosScreenPercentage(*child, 0.5f, 0.5f);
    Step(40, 0.02f);
    EXPECT_EQ(child->AnchoredPosition(), Vector2(640.0f, 360.0f));
}

TEST_F(MotionExtensionsTest, ScreenFractionsDivideByTheNearestCanvasScale) {
    Engine::Canvas* canvas = parent->AddComponent<Engine::Canvas>();
    canvas->scaleFactor = 2.0f;
    // A nested canvas draws at its root's scale.
    Engine::SceneObject* inner = Engine::SceneObject::Create("Inner", parent->GetTransform(), true, true);
    inner->AddComponent<Engine::Canvas>();
    Engine::RectTransform* deep = Engine::SceneObject::Create("Deep", inner->GetTransform(), true, true)->GetRectTransform();
    // Half of 1280 by 720 is 640 by 360, and the scale of 2 makes it 320 by 180.
    MotionExtensions::DOAnchorPosScreenPercentage(*child, 0.5f, 0.5f);
    // The full height of 720 over the outer canvas's 2 gives 360; the inner canvas sets no scale
    // of its own.
    MotionExtensions::DOAnchorPosYScreenPercentage(*deep, 1.0f, 0.5f);
    canvas->scaleFactor = 4.0f;  // read when the tweens were made
    Step(40, 0.02f);
    EXPECT_EQ(child->AnchoredPosition(), Vector2(320.0f, 180.0f));
    EXPECT_EQ(deep->AnchoredPosition(), Vector2(0.0f, 360.0f));
}

TEST_F(MotionExtensionsTest, DoAlphaFadesTheImageFromItsAlphaAndStopsWithIt) {
    Engine::Image* image = child->GetSceneObject()->AddComponent<Engine::Image>();
    image->SetColor({1.0f, 0.5f, 0.25f, 0.8f});
    Engine::Tween t = MotionExtensions::DoAlpha(*image, 0.0f, 1.0f);
    EXPECT_TRUE(t.IsActive());
    t.SetEase(Engine::Ease::Linear);
    Step(1, 0.0f);
    Step(25, 0.02f);
    // Halfway through a linear fade 0.8 becomes 0.4. One step moves alpha by 0.016, so the
    // tolerance allows about two steps of timing difference.
    EXPECT_NEAR(image->GetColor().a, 0.4f, 0.04f);
    EXPECT_EQ(image->GetColor().r, 1.0f);
    EXPECT_EQ(image->GetColor().b, 0.25f);
    Step(30, 0.02f);
    EXPECT_EQ(image->GetColor().a, 0.0f);

    Engine::Image* other = parent->AddComponent<Engine::Image>();
    MotionExtensions::DoAlpha(*other, 0.0f, 1.0f);
    Step(2, 0.02f);
    Engine::DestroyImmediate(parent);
    Step(10, 0.02f);  // the tween outlives its image and writes nothing
}

}  // namespace
