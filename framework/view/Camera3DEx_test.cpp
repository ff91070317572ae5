/*
 * Checks how Camera3DEx sets the engine camera's field of view for different screen shapes, and
 * how it converts angles, skews the projection and serves frustum data. Each test gets its camera
 * from Make, which configures it while inactive, and most then run frames with Step, because the
 * results are read after a frame update. Screen size and main instance are static state shared
 * between tests, so the fixture sets both before each test.
 */
#include "framework/view/Camera3DEx.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Engine::Screen;
using Engine::SceneObject;
using Framework::View::Camera3DEx;

class Camera3DExTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        Camera3DEx::ReInitStatic();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Screen::SetSize(1280, 720);
    }
    // The object stays inactive until the mode is written, so the component wakes with its final
    // configuration.
    Camera3DEx* Make(Camera3DEx::AdjustMode mode = Camera3DEx::AdjustMode::FitWidthOrHeight) {
        SceneObject* o = SceneObject::Create("Camera", nullptr, false);
        o->SetTag("MainCamera");
        o->AddComponent<Engine::Camera>();
        auto* ex = o->AddComponent<Camera3DEx>();
        ex->_adjustMode = mode;
        o->SetActive(true);
        return ex;
    }
    // Vertical angle that shows 60 degrees horizontally: at 16:9, tan(30°) / 1.778 is 0.325, whose
    // arctangent is 17.99 degrees, doubled to 35.98.
    static float VerticalOf60Horizontal(float aspect) {
        return 2.0f * std::atan(std::tan(30.0f * 0.017453292f) / aspect) * 57.29578f;
    }
};

TEST_F(Camera3DExTest, BlendsTheTwoFieldsOfView) {
    Camera3DEx* ex = Make();
    Step();
    const float aspect = 1920.0f / 1080.0f;
    EXPECT_NEAR(VerticalOf60Horizontal(aspect), 35.98f, 0.01f);
    // The default blend lands halfway between the two angles: (60 + 35.98) / 2 is 47.99 degrees.
    EXPECT_NEAR(ex->Camera()->FieldOfView(), (60.0f + VerticalOf60Horizontal(aspect)) / 2.0f, 1e-3f);
    EXPECT_EQ(Camera3DEx::Get(), ex);
}

TEST_F(Camera3DExTest, ExpandAndShrinkPickByScreenShape) {
    struct Case {
        int w;
        int h;
        Camera3DEx::AdjustMode mode;
        bool vertical;  // keeps the vertical field of view
    };
    using M = Camera3DEx::AdjustMode;
    // The widths lie on either side of 16:9: 2520x1080 has aspect 2.33 and 1440x1080 has 1.33, so
    // each mode is seen picking both ways.
    const Case cases[] = {{2520, 1080, M::Expand, true},
                          {1440, 1080, M::Expand, false},
                          {2520, 1080, M::Shrink, false},
                          {1440, 1080, M::Shrink, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::SetSize(c.w, c.h);
        Camera3DEx* ex = Make(c.mode);
        Step();
        const float aspect = static_cast<float>(c.w) / static_cast<float>(c.h);
        const float want = c.vertical ? 60.0f : VerticalOf60Horizontal(aspect);
        EXPECT_NEAR(ex->Camera()->FieldOfView(), want, 1e-3f);
        // A second live main camera logs an error, so each case removes its own before the next
        // Make.
        Engine::DestroyImmediate(ex->GetSceneObject());
    }
}

TEST_F(Camera3DExTest, ConversionsClampAndStayConsistent) {
    // Unclamped, 178 degrees at aspect 3 would give about 179.3, so the upper limit of 179
    // applies; the next line hits the lower limit of 1.
    EXPECT_EQ(Camera3DEx::VerticalToHorizontalFov(178.0f, 3.0f), 179.0f);
    EXPECT_EQ(Camera3DEx::HorizontalToVerticalFov(0.5f, 1.0f), 1.0f);
    EXPECT_NEAR(Camera3DEx::HorizontalToVerticalFov(Camera3DEx::VerticalToHorizontalFov(40.0f, 1.5f), 1.5f), 40.0f,
                1e-3f);

    Camera3DEx* ex = Make();
    // The field is written directly, so the change handler has to be called by hand before the
    // horizontal angle is read.
    ex->_verticalFov = 50.0f;
    ex->OnVerticalFovChanged();
    EXPECT_NEAR(ex->HorizontalFov(), Camera3DEx::VerticalToHorizontalFov(50.0f, 16.0f / 9.0f), 1e-4f);
    ex->_designSize = {4.0f, 0.0f};  // a zero height is floored, not divided by
    ex->OnDesignSizeChanged();
    EXPECT_TRUE(std::isfinite(ex->FieldOfView()));
    ex->SetFitWidthOrHeight(3.0f);
    EXPECT_EQ(ex->FitWidthOrHeight(), 1.0f);
}

TEST_F(Camera3DExTest, ObliquenessIsRebuiltEveryFrame) {
    Camera3DEx* ex = Make();
    ex->_changeObliqueness = true;
    ex->_verticalObliqueness = 0.25f;
    ex->_horizontalObliqueness = -0.5f;
    // Three frames with exact comparisons: an offset added on top of the last frame's matrix would
    // have reached 0.75 instead of 0.25.
    Step(3);
    const Engine::Matrix4x4 m = ex->Camera()->ProjectionMatrix();
    EXPECT_EQ(m(1, 2), 0.25f);
    EXPECT_EQ(m(0, 2), -0.5f);
    ex->Camera()->ResetProjectionMatrix();
    const Engine::Matrix4x4 plain = ex->Camera()->ProjectionMatrix();
    EXPECT_EQ(m(2, 2), plain(2, 2));
}

TEST_F(Camera3DExTest, FrustumPlanesOncePerFrameAndSizeAtADistance) {
    Camera3DEx* ex = Make();
    ex->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    Step();
    const auto first = ex->GetFrustumPlanes();
    ex->GetTransform()->SetPosition({5.0f, 0.0f, -10.0f});
    EXPECT_EQ(ex->GetFrustumPlanes()[0].distance, first[0].distance);  // same frame: cached
    Step();
    EXPECT_NE(ex->GetFrustumPlanes()[0].distance, first[0].distance);

    // The target lies 10 units straight ahead of the camera, so the full height is 2 * 10 *
    // tan(half angle), the 20 in the next line.
    const Engine::Vector2 size = ex->GetFrustumSizeAt({5.0f, 0.0f, 0.0f}, true);
    const float h = 20.0f * std::tan(ex->Camera()->FieldOfView() * 0.5f * 0.017453292f);
    EXPECT_NEAR(size.y, h, 1e-3f);
    EXPECT_NEAR(size.x, h * 1920.0f / 1080.0f, 1e-3f);
}

TEST_F(Camera3DExTest, SecondMainLogsAndTakesOver) {
    Camera3DEx* first = Make();
    ExpectError("[Camera3DEx] More then 1 camera is set as main.");
    Camera3DEx* second = Make();
    EXPECT_NE(first, second);
    EXPECT_EQ(Camera3DEx::Get(), second);
}

}  // namespace
