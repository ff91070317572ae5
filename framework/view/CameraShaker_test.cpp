/*
 * Checks how CameraShaker fades, restarts, restores and weakens with distance, and how CameraUtils
 * picks a main camera and sizes a frustum. The fixture puts a camera, a CameraEx and a shaker on
 * one tagged object. Shake tests start a shake, advance frames with Step and compare the plane
 * position with the one before. They measure the length of the offset, since its direction is
 * random.
 */
#include "framework/view/CameraShaker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "framework/utils/RandomHelper.h"
#include "framework/view/CameraEx.h"
#include "framework/view/CameraUtils.h"

namespace {

using Engine::Camera;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Framework::View::CameraEx;
using Framework::View::CameraShaker;
using Framework::View::CameraUtils;

// 1/16 s: the fade's steps are exact in float.
constexpr float kDt = 0.0625f;

class CameraShakerTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        // The frustum test relies on this size: it expects a width of 1920/1080 times the height.
        Engine::Screen::SetSize(1920, 1080);
        CameraEx::ReInitStatic();
        // A fixed seed makes the directions repeatable. The checks that x has moved, or that the
        // summed offsets do not cancel out, depend on the directions drawn.
        Framework::Utils::RandomHelper::SetSeed(7);
        EngineFixture::SetUp();
        SceneObject* o = SceneObject::Create("Camera");
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition({2.0f, 3.0f, -10.0f});
        o->AddComponent<Camera>()->SetOrthographic(true);
        cam = o->AddComponent<CameraEx>();
        shaker = o->AddComponent<CameraShaker>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Screen::SetSize(1280, 720);
    }
    Vector2 Plane() const { return {cam->PositionHorizontal(), cam->PositionVertical()}; }

    CameraEx* cam = nullptr;
    CameraShaker* shaker = nullptr;
};

TEST_F(CameraShakerTest, FadesLinearlyAndRestoresExactly) {
    shaker->restorePositionWhenFinished = true;
    const Vector2 start = Plane();
    shaker->Shake(1.0f, 1.0f);
    for (int k = 0; k < 16; ++k) {
        Step(1, kDt);
        const float length = Vector2::Distance(Plane(), start);
        // The shaker takes the amplitude before it reduces the time, so frame 0 has the full
        // length 1 and frame 15 still has 1/16.
        EXPECT_NEAR(length, 1.0f - static_cast<float>(k) / 16.0f, 1e-5f) << "frame " << k;
        EXPECT_TRUE(shaker->IsActive());
    }
    // The time has run out: the next frame stops and puts the camera back.
    Step(1, kDt);
    EXPECT_FALSE(shaker->IsActive());
    // Compared exactly, not nearly: the restore writes back the saved numbers instead of
    // subtracting offsets.
    EXPECT_EQ(Plane().x, start.x);
    EXPECT_EQ(Plane().y, start.y);
    EXPECT_EQ(cam->Depth(), -10.0f);
}

TEST_F(CameraShakerTest, WithoutRestoreTheOffsetsAddUp) {
    const Vector2 start = Plane();
    shaker->Shake(1.0f, 0.25f);
    // 0.25 s is four steps of 1/16 s, so four frames shake, the fifth stops and the sixth does
    // nothing.
    Step(6, kDt);
    EXPECT_FALSE(shaker->IsActive());
    const Vector2 end = Plane();
    EXPECT_GT(Vector2::Distance(end, start), 1e-3f);
    // Once stopped, the shaker must leave the camera where the last offset put it.
    Step(2, kDt);
    EXPECT_EQ(Plane().x, end.x);
    EXPECT_EQ(Plane().y, end.y);
}

TEST_F(CameraShakerTest, RestartRestoresBeforeSavingAgain) {
    shaker->restorePositionWhenFinished = true;
    const Vector2 start = Plane();
    shaker->Shake(1.0f, 1.0f);
    Step(3, kDt);
    EXPECT_NE(Plane().x, start.x);
    // The restart restores inside the call, so the camera is back at the start before another
    // frame runs.
    shaker->Shake(0.5f, 1.0f);
    EXPECT_EQ(Plane().x, start.x);
    EXPECT_EQ(Plane().y, start.y);
    Step(1, kDt);
    // First frame of the new shake: the full new power of 0.5, measured from the original start.
    EXPECT_NEAR(Vector2::Distance(Plane(), start), 0.5f, 1e-5f);
    shaker->Stop();
    EXPECT_EQ(Plane().x, start.x);
    EXPECT_EQ(Plane().y, start.y);
}

TEST_F(CameraShakerTest, ShakeFromPointFallsOffWithDistance) {
    shaker->restorePositionWhenFinished = true;
    // At the radius: nothing.
    shaker->ShakeFromPoint({2.0f, 7.0f, 0.0f}, 4.0f, 2.0f, 1.0f);
    // The plane distance is 7 - 3 = 4, equal to the radius, and only a smaller distance starts a
    // shake.
    EXPECT_FALSE(shaker->IsActive());
    // Depth does not count: the plane distance is 0, full power.
    const Vector2 start = Plane();
    shaker->ShakeFromPoint({2.0f, 3.0f, 50.0f}, 4.0f, 2.0f, 1.0f);
    EXPECT_TRUE(shaker->IsActive());
    Step(1, kDt);
    EXPECT_NEAR(Vector2::Distance(Plane(), start), 2.0f, 1e-5f);
    // Half-way: half the power.
    shaker->Stop();
    // The distance is 4 - 2 = 2, so the power is (4 - 2) / 4 * 2 = 1.
    shaker->ShakeFromPoint({4.0f, 3.0f, 0.0f}, 4.0f, 2.0f, 1.0f);
    Step(1, kDt);
    EXPECT_NEAR(Vector2::Distance(Plane(), start), 1.0f, 1e-5f);
}

TEST_F(CameraShakerTest, MainCameraFallsBackToAnotherSwitchedOnCamera) {
    Camera* main = cam->EngineCamera();
    EXPECT_EQ(CameraUtils::GetMainCamera(), main);

    SceneObject* other = SceneObject::Create("Other");
    Camera* second = other->AddComponent<Camera>();
    // The tagged camera is now off but still found by its tag, which lets the search go on to the
    // second camera.
    main->GetSceneObject()->SetActive(false);
    EXPECT_EQ(CameraUtils::GetMainCamera(), second);

    // With no other camera on, the switched-off tagged one is the last resort.
    other->SetActive(false);
    EXPECT_EQ(CameraUtils::GetMainCamera(), main);

    // Without the tag there is nothing to fall back from, so the result is null.
    main->GetSceneObject()->SetTag("Untagged");
    EXPECT_EQ(CameraUtils::GetMainCamera(), nullptr);
}

TEST_F(CameraShakerTest, FrustumSizeAtADistance) {
    SceneObject* o = SceneObject::Create("Perspective");
    o->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    Camera* c = o->AddComponent<Camera>();
    c->SetFieldOfView(60.0f);
    // The point lies 10 units along the forward axis, so the height is 2 * 10 * tan(30 degrees),
    // about 11.55; the small factor turns degrees into radians.
    const float h = 20.0f * std::tan(30.0f * 0.017453292f);
    Vector2 along = CameraUtils::GetFrustumSizeAt(*c, {3.0f, 0.0f, 0.0f}, true);
    EXPECT_NEAR(along.y, h, 1e-4f);
    EXPECT_NEAR(along.x, h * 1920.0f / 1080.0f, 1e-3f);
    Vector2 straight = CameraUtils::GetFrustumSizeAt(*c, {3.0f, 0.0f, 0.0f}, false);
    // The straight distance to (3, 0, 0) is sqrt(3 * 3 + 10 * 10) = sqrt(109), and the height
    // grows in proportion to it.
    EXPECT_NEAR(straight.y, h * std::sqrt(109.0f) / 10.0f, 1e-4f);
    EXPECT_NEAR(CameraUtils::GetFrustumSizeAt(*c, 5.0f).y, h / 2.0f, 1e-4f);
}

}  // namespace
