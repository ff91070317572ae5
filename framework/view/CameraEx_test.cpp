/*
 * Checks CameraEx against numbers worked out from its default design of 1280x720 at 100 pixels per
 * unit, which is 12.8 x 7.2 world units. Cameras are built inactive and then activated, and Step
 * runs frames so that Update can refit; where a test reads a value without a Step, it checks what
 * takes effect at once. Screen size and main instance are static, so the fixture sets them before
 * every test.
 */
#include "framework/view/CameraEx.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Engine::Camera;
using Engine::Screen;
using Engine::SceneObject;
using Engine::Vector3;
using Framework::View::CameraAxis;
using Framework::View::CameraEx;

class CameraExTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        CameraEx::ReInitStatic();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The screen size outlives the test, so it goes back to 1280x720 for whatever runs next.
        Screen::SetSize(1280, 720);
    }

    // Configured while inactive, woken by the activation, as a scene load would.
    CameraEx* Make(CameraEx::AdjustMode mode = CameraEx::AdjustMode::FitWidthOrHeight, bool ortho = true,
                   Vector3 position = {0.0f, 0.0f, -10.0f}, const char* tag = "MainCamera") {
        SceneObject* o = SceneObject::Create("Camera", nullptr, false);
        o->SetTag(tag);
        o->GetTransform()->SetPosition(position);
        o->AddComponent<Camera>()->SetOrthographic(ortho);
        CameraEx* ex = o->AddComponent<CameraEx>();
        ex->SetAdjustMode(mode);
        o->SetActive(true);
        return ex;
    }
};

// orthoSize is half of visibleHeight, and visibleWidth is visibleHeight times the screen aspect.
// The blend matters only to FitWidthOrHeight.
struct FitCase {
    int width;
    int height;
    CameraEx::AdjustMode mode;
    float blend;
    float orthoSize;
    float visibleWidth;
    float visibleHeight;
};

TEST_F(CameraExTest, FitsTheDesignAreaToEveryScreen) {
    using M = CameraEx::AdjustMode;
    // At 2400x1080 the aspect is 2.222, so fitting the width gives 6.4 / 2.222 = 2.88 and fitting
    // the height 3.6; a blend of 0.5 lies midway at 3.24. At 1080x1920 the width fit grows to 6.4
    // / 0.5625 = 11.378.
    const FitCase cases[] = {
        {1920, 1080, M::FitWidthOrHeight, 0.0f, 3.6f, 12.8f, 7.2f},
        {2400, 1080, M::FitWidthOrHeight, 0.0f, 2.88f, 12.8f, 5.76f},
        {2400, 1080, M::FitWidthOrHeight, 1.0f, 3.6f, 16.0f, 7.2f},
        {2400, 1080, M::FitWidthOrHeight, 0.5f, 3.24f, 14.4f, 6.48f},
        {2400, 1080, M::Expand, 0.0f, 3.6f, 16.0f, 7.2f},
        {2400, 1080, M::Shrink, 0.0f, 2.88f, 12.8f, 5.76f},
        {1080, 1920, M::Expand, 0.0f, 11.378f, 12.8f, 22.756f},
        {1080, 1920, M::Shrink, 0.0f, 3.6f, 4.05f, 7.2f},
        {1280, 720, M::Expand, 0.0f, 3.6f, 12.8f, 7.2f},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode)
                                        << " blend " << c.blend);
        Screen::SetSize(c.width, c.height);
        CameraEx* ex = Make(c.mode, true, {1.0f, 2.0f, -10.0f});
        // Set after the camera woke, so it only raises a flag and needs the Step below to reach
        // the engine camera.
        ex->SetFitWidthOrHeight(c.blend);
        Step();
        EXPECT_NEAR(ex->EngineCamera()->OrthographicSize(), c.orthoSize, 1e-3f);
        const Engine::Rect r = ex->VisibleRect();
        EXPECT_NEAR(r.width, c.visibleWidth, 1e-3f);
        EXPECT_NEAR(r.height, c.visibleHeight, 1e-3f);
        EXPECT_NEAR(r.center().x, 1.0f, 1e-4f);
        EXPECT_NEAR(r.center().y, 2.0f, 1e-4f);
        // The scale is the height fit over the chosen fit, so 3.6 / 2.88 gives 1.25 on the wide
        // screen.
        EXPECT_NEAR(ex->AutoFitScale(), 3.6f / c.orthoSize, 1e-3f);
        // Removed at once, because a second live main camera would log an error in the next round.
        Engine::DestroyImmediate(ex->GetSceneObject());
    }
}

TEST_F(CameraExTest, ResizeRefitsAndRaisesScreenResizedOnce) {
    CameraEx* ex = Make();
    int raised = 0;
    float sizeSeen = 0.0f;
    ex->screenResized.Add(Engine::Delegate::Of(ex, [&raised, &sizeSeen, ex] {
        ++raised;
        sizeSeen = ex->EngineCamera()->OrthographicSize();
    }));
    Step(2);
    // Awake already recorded the screen size, so ordinary frames raise nothing.
    EXPECT_EQ(raised, 0);

    Screen::SetSize(2400, 1080);
    // Several frames after one resize: the first stores the new size, so the later ones see no
    // change.
    Step(3);
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(sizeSeen, 2.88f, 1e-4f);  // raised after the refit

    // A zoom alone refits without the event.
    ex->SetZoom(2.0f);
    Step();
    EXPECT_EQ(raised, 1);
    // The wide-screen fit of 2.88 divided by the zoom of 2.
    EXPECT_NEAR(ex->EngineCamera()->OrthographicSize(), 1.44f, 1e-4f);
}

TEST_F(CameraExTest, ZoomScalesAtOnceAndZeroIsReplaced) {
    CameraEx* ex = Make();
    Step();
    const float width = ex->VisibleRect().width;
    ex->SetZoom(2.0f);
    // No Step in between: SetZoom itself writes 3.6 / 2 to the engine camera.
    EXPECT_NEAR(ex->EngineCamera()->OrthographicSize(), 1.8f, 1e-5f);
    EXPECT_NEAR(ex->VisibleRect().width, width / 2.0f, 1e-4f);  // stale flag, no frame needed
    // ScreenWidth leaves the zoom out and stays at the design width, while ScreenWidthZoomed
    // halves.
    EXPECT_NEAR(ex->ScreenWidth(), 12.8f, 1e-4f);
    EXPECT_NEAR(ex->ScreenWidthZoomed(), 6.4f, 1e-4f);

    ex->SetZoom(0.0f);
    EXPECT_FLOAT_EQ(ex->Zoom(), 0.00001f);
    // The expected size is about 360000, where float rounding needs the wide tolerance.
    EXPECT_NEAR(ex->EngineCamera()->OrthographicSize(), 3.6f / 0.00001f, 1.0f);
    EXPECT_TRUE(std::isfinite(ex->VisibleRect().width));
}

TEST_F(CameraExTest, CachedRectFollowsMovesBeyondTheTolerance) {
    CameraEx* ex = Make();
    Step();
    const float xMin = ex->VisibleRect().xMin();

    // Half the tolerance, so the cached rectangle is returned unchanged and an exact comparison
    // holds.
    ex->SetPositionHorizontal(0.00005f);
    EXPECT_EQ(ex->VisibleRect().xMin(), xMin);
    // The cache was last built at x = 0, so the edge shifts by the full 0.001 and not by the
    // difference from the previous position.
    ex->SetPositionHorizontal(0.001f);
    EXPECT_NEAR(ex->VisibleRect().xMin(), xMin + 0.001f, 1e-6f);

    // An edge reads only its own axis: Top after a horizontal move is the cached
    // value, Right after a vertical move too.
    const float top = ex->Top();
    ex->GetTransform()->SetPosition({5.0f, 0.0f, -10.0f});
    EXPECT_EQ(ex->Top(), top);
    EXPECT_NEAR(ex->Right(), 5.0f + 6.4f, 1e-4f);
    // A stale rectangle from a vertical move: Right keeps its cached value
    // (nothing moved horizontally), Top sees the move.
    ex->GetTransform()->SetPosition({5.0f, 3.0f, -10.0f});
    EXPECT_NEAR(ex->Right(), 5.0f + 6.4f, 1e-4f);
    EXPECT_NEAR(ex->Top(), 3.0f + 3.6f, 1e-4f);
    const Engine::Rect r = ex->VisibleRect();
    EXPECT_NEAR(r.center().x, 5.0f, 1e-4f);
    EXPECT_NEAR(r.center().y, 3.0f, 1e-4f);
}

TEST_F(CameraExTest, EdgeSettersMoveTheCamera) {
    CameraEx* ex = Make();
    Step();
    ex->SetRight(10.0f);
    // The half width is 6.4, so the camera stands at 10 - 6.4.
    EXPECT_NEAR(ex->PositionHorizontal(), 3.6f, 1e-4f);
    EXPECT_NEAR(ex->Right(), 10.0f, 1e-4f);
    ex->SetBottom(-1.0f);
    // The half height is 3.6, so the camera stands at -1 + 3.6.
    EXPECT_NEAR(ex->PositionVertical(), 2.6f, 1e-4f);
    EXPECT_NEAR(ex->VisibleRect().yMin(), -1.0f, 1e-4f);
    ex->SetLeft(0.0f);
    EXPECT_NEAR(ex->PositionHorizontal(), 6.4f, 1e-4f);
    ex->SetTop(0.0f);
    EXPECT_NEAR(ex->PositionVertical(), -3.6f, 1e-4f);
    // Moving edges must leave the distance to the game plane alone.
    EXPECT_EQ(ex->Depth(), -10.0f);
}

TEST_F(CameraExTest, VisibilityCountsTouchingAsVisible) {
    CameraEx* ex = Make();
    Step();
    // Values built so that the edge sums are exact in float.
    const Engine::Rect r = ex->VisibleRect();
    const float right = r.xMax();
    const float bottom = r.yMin();
    // A circle centred at twice the right edge, with that edge as its radius, ends exactly on the
    // edge; a radius one percent smaller leaves a gap.
    EXPECT_TRUE(ex->OrthographicIsCircleVisible(2.0f * right, 0.0f, right));
    EXPECT_FALSE(ex->OrthographicIsCircleVisible(2.0f * right, 0.0f, right * 0.99f));
    EXPECT_TRUE(ex->OrthographicIsCircleVisible(0.0f, 2.0f * bottom, -bottom));
    EXPECT_FALSE(ex->OrthographicIsCircleVisible(0.0f, 2.0f * bottom, -bottom * 0.99f));
    EXPECT_TRUE(ex->OrthographicIsCircleVisible(0.0f, 0.0f, 0.1f));
    // The rectangle starts one half width beyond the view, and expand closes just that gap.
    EXPECT_TRUE(ex->OrthographicIsRectangleVisible(2.0f * right, 0.0f, 3.0f * right, 1.0f, right));
    EXPECT_FALSE(ex->OrthographicIsRectangleVisible(2.0f * right, 0.0f, 3.0f * right, 1.0f, right * 0.99f));
    EXPECT_FALSE(ex->OrthographicIsRectangleVisible(-9.0f, -9.0f, -8.0f, -8.0f, 0.0f));
    // No corner of this rectangle lies inside the view, yet it covers the view and must count as
    // visible.
    EXPECT_TRUE(ex->OrthographicIsRectangleVisible(-9.0f, -9.0f, 9.0f, 9.0f, 0.0f));
}

TEST_F(CameraExTest, XZPlaneUsesZAsVertical) {
    // Built by hand because Make takes no axis, and the axis has to be set before activation for
    // the first cached values to use it.
    SceneObject* o = SceneObject::Create("Camera", nullptr, false);
    o->SetTag("MainCamera");
    o->GetTransform()->SetPosition({1.0f, 20.0f, 2.0f});
    o->AddComponent<Camera>()->SetOrthographic(true);
    CameraEx* ex = o->AddComponent<CameraEx>();
    ex->SetAxis(CameraAxis::XZ);
    o->SetActive(true);
    Step();
    EXPECT_EQ(ex->PositionVertical(), 2.0f);
    EXPECT_EQ(ex->Depth(), 20.0f);
    EXPECT_NEAR(ex->VisibleRect().center().y, 2.0f, 1e-4f);
    ex->SetPosition(4.0f, 5.0f);
    // In XZ mode the second argument goes to z, and the height of 20 is kept.
    EXPECT_EQ(ex->Position(), Vector3(4.0f, 20.0f, 5.0f));
}

TEST_F(CameraExTest, MainInstanceIsTheLastConfiguredMain) {
    EXPECT_EQ(CameraEx::Get(), nullptr);
    EXPECT_EQ(CameraEx::Camera(), nullptr);
    CameraEx* first = Make();
    EXPECT_EQ(CameraEx::Get(), first);
    // Announced before the second Make, because the error is logged while that camera wakes.
    ExpectError("[CameraEx] More then 1 camera is set as main.");
    CameraEx* second = Make();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[CameraEx] More then 1 camera is set as main."), 1u);
    EXPECT_EQ(CameraEx::Get(), second);
    EXPECT_EQ(CameraEx::Camera(), second->EngineCamera());

    // A destroyed main is found again among the remaining cameras.
    Engine::DestroyImmediate(second->GetSceneObject());
    EXPECT_EQ(CameraEx::Get(), first);

    CameraEx::ReInitStatic();
    // After the reset there is no stored instance, so Get has to find the remaining camera by
    // searching.
    EXPECT_EQ(CameraEx::Get(), first);
}

TEST_F(CameraExTest, MainCameraWithoutCameraExGivesNone) {
    SceneObject* o = SceneObject::Create("Plain");
    o->SetTag("MainCamera");
    // No CameraEx claims to be main, so Get falls back to the engine's main camera and finds no
    // CameraEx on it.
    o->AddComponent<Camera>();
    EXPECT_EQ(CameraEx::Get(), nullptr);
}

TEST_F(CameraExTest, PerspectiveFitShowsTheDesignFrustumAtDepthZero) {
    CameraEx* ex = Make(CameraEx::AdjustMode::FitWidthOrHeight, false);
    Step();
    // 12.8 x 7.2 on the depth-0 plane from 10 units away.
    EXPECT_NEAR(ex->EngineCamera()->FieldOfView(), 2.0f * std::atan(0.36f) * 57.29578f, 1e-3f);
    const Engine::Vector2 size = ex->GetFrustumSize(0.0f);
    EXPECT_NEAR(size.x, 12.8f, 1e-3f);
    EXPECT_NEAR(size.y, 7.2f, 1e-3f);
    EXPECT_NEAR(ex->ScreenWidthZoomed(), 12.8f, 1e-3f);
    const Engine::Rect r = ex->GetVisibleFrustumRect(0.0f);
    EXPECT_NEAR(r.xMin(), -6.4f, 1e-3f);

    // Moving closer refits the field of view so the depth-0 plane keeps its size.
    ex->GetTransform()->SetPosition({0.0f, 0.0f, -5.0f});
    // The depth change triggers the refit: from 5 units away the tangent doubles to 0.72, which
    // keeps the visible height at 7.2.
    Step();
    EXPECT_NEAR(ex->GetFrustumSize(0.0f).y, 7.2f, 1e-3f);

    ex->SetZoom(2.0f);
    Step();
    // The zoom of 2 narrows the angle until half the design height is visible on the plane.
    EXPECT_NEAR(ex->GetFrustumSize(0.0f).y, 3.6f, 1e-3f);
    EXPECT_NEAR(ex->ScreenHeightZoomed(), 3.6f, 1e-3f);
}

}  // namespace
