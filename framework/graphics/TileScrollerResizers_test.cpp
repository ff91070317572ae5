/*
 * Runs both resizers on real scrollers through the engine's frame steps and compares the resulting
 * areas with what the camera itself reports. The fixture fixes the screen at 1280 by 720 and adds
 * a camera only where a test asks for one, so the same scroller setup serves the cases with and
 * without it.
 */
#include "framework/graphics/TileScrollerResizers.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/view/CameraEx.h"

namespace Framework::Graphics {
namespace {

class TileScrollerResizerTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(1280, 720);
        // The current camera is static state that outlives a test, so it is reset on both sides; a
        // leftover one would upset the test that expects none.
        View::CameraEx::ReInitStatic();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        View::CameraEx::ReInitStatic();
        EngineFixture::TearDown();
    }
    void AddCamera(float zoom) {
        // Built inactive so that the tag, projection and pixels per unit are in place before
        // activation; the zoom is set afterwards.
        Engine::SceneObject* o = Engine::SceneObject::Create("Camera", nullptr, false);
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition({0, 0, -10});
        o->AddComponent<Engine::Camera>()->SetOrthographic(true);
        auto* ex = o->AddComponent<View::CameraEx>();
        ex->SetPixelsPerUnit(1);
        o->SetActive(true);
        ex->SetZoom(zoom);
    }
    template <typename R>
    TileScroller* MakeScroller() {
        Engine::SceneObject* o = Engine::SceneObject::Create("Floor", nullptr, false);
        auto* s = o->AddComponent<TileScroller>();
        o->AddComponent<R>();
        o->SetActive(true);
        return s;
    }
};

TEST_F(TileScrollerResizerTest, WithoutACameraNothingChanges) {
    TileScroller* a = MakeScroller<TileScrollerCameraExResizer>();
    TileScroller* b = MakeScroller<TileScrollerFullScreenResizer>();
    Step(2);
    // 100 is the scroller's default for both sizes, so a resize would show up here as another
    // value.
    EXPECT_FLOAT_EQ(a->Width(), 100.0f);
    EXPECT_FLOAT_EQ(b->Height(), 100.0f);
}

TEST_F(TileScrollerResizerTest, BothResizersCoverTheView) {
    AddCamera(2.0f);
    TileScroller* zoomed = MakeScroller<TileScrollerCameraExResizer>();
    TileScroller* full = MakeScroller<TileScrollerFullScreenResizer>();
    Step(2);
    // 1280 x 720 units at zoom 1; the zoomed view shows half of it.
    EXPECT_NEAR(zoomed->Width(), View::CameraEx::Get()->ScreenWidthZoomed(), 1e-3f);
    EXPECT_NEAR(zoomed->Height(), View::CameraEx::Get()->ScreenHeightZoomed(), 1e-3f);
    const Engine::Camera* cam = View::CameraEx::Get()->EngineCamera();
    EXPECT_NEAR(full->Height(), 2.0f * cam->OrthographicSize(), 1e-3f);
    EXPECT_NEAR(full->Width(), cam->Aspect() * 2.0f * cam->OrthographicSize(), 1e-3f);
}

}  // namespace
}  // namespace Framework::Graphics
