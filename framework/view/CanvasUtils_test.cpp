/*
 * Checks the CanvasUtils conversions for overlay, camera and world canvases, and the cases where
 * nothing can be converted. The helpers build cameras and canvases whose numbers are easy to
 * follow: pixel (48, 32) recurs as world x 2.5 under the main camera and x 102.5 under the UI
 * camera. Tests build a scene, run a frame with Step, and then compare positions in both
 * directions.
 */
#include "framework/view/CanvasUtils.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Engine::Camera;
using Engine::Canvas;
using Engine::RectTransform;
using Engine::RenderMode;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Framework::View::CanvasUtils;

// The tolerance is a thousandth of a unit or pixel, enough for float projection; the text names
// the failing conversion, since a failure is reported at these shared lines.
void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

void ExpectNear(const Vector2& got, const Vector2& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// A 64-pixel square screen. The main camera looks at the origin from z = -10;
// orthographic, 64 pixels span 10 units, so pixel (48, 32) is world (2.5, 0).
// The UI camera is the same view moved to x = 100.
class CanvasUtilsTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(64, 64);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Screen::SetSize(1280, 720);
    }

    // The tag doubles as the object's name. Passing "MainCamera" is what makes a camera the
    // default one for the conversions.
    Camera* MakeCamera(const char* tag, Vector3 position, bool ortho = true) {
        SceneObject* o = SceneObject::Create(tag);
        o->SetTag(tag);
        o->GetTransform()->SetPosition(position);
        Camera* c = o->AddComponent<Camera>();
        c->SetOrthographic(ortho);
        // Half the view height, so 64 pixels span 10 units. The perspective case does not use it.
        c->SetOrthographicSize(5.0f);
        return c;
    }

    Canvas* MakeCanvas(RenderMode mode, Camera* camera = nullptr) {
        SceneObject* o = SceneObject::Create("Canvas", nullptr, true, true);
        Canvas* c = o->AddComponent<Canvas>();
        c->renderMode = mode;
        c->worldCamera = Engine::Ref<Camera>(camera);
        // Equal to the cameras' distance from z 0, so a camera canvas lies on the same plane as
        // the world points in these tests.
        c->planeDistance = 10.0f;
        return c;
    }

    // The element's pivot at canvas pixel `at` from the lower-left.
    RectTransform* MakeElement(Canvas* canvas, Vector2 at) {
        RectTransform* rt = SceneObject::Create("Element", canvas->GetTransform(), true, true)->GetRectTransform();
        // Anchors and pivot all sit at the lower-left corner, so the anchored position is the
        // pixel itself and the element's size does not shift it.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({4, 4});
        rt->SetAnchoredPosition(at);
        return rt;
    }
};

TEST_F(CanvasUtilsTest, OverlayPositionsAreScreenPixelsOverTheGamePlane) {
    struct Case {
        bool ortho;
        float worldX;  // of pixel column 48 on the plane z = 0
    };
    // Column 48 is 16 pixels right of the centre, half of the half-width. Orthographic: 0.5 * 5 =
    // 2.5. Perspective with a 60 degree view at distance 10: 0.5 * 10 * tan(30 degrees) =
    // 2.886751.
    for (const Case& k : {Case{true, 2.5f}, Case{false, 2.886751f}}) {
        SCOPED_TRACE(k.ortho ? "orthographic" : "perspective");
        Camera* main = MakeCamera("MainCamera", {0, 0, -10}, k.ortho);
        Canvas* overlay = MakeCanvas(RenderMode::ScreenSpaceOverlay);
        RectTransform* element = MakeElement(overlay, {48, 32});
        Step();
        ExpectNear(element->Position(), {48, 32, 0}, "the overlay is laid out in pixels");
        // No camera is passed in, so the ray comes from the main camera. It meets the element's
        // plane at z 0.
        ExpectNear(CanvasUtils::RectToWorldPosition(*element), {k.worldX, 0, 0}, "element to world");
        ExpectNear(CanvasUtils::WorldPositionToCanvasPosition(*overlay, {k.worldX, 0, 0}), {48, 32}, "world to canvas");
        ExpectNear(CanvasUtils::CanvasPositionToWorldPosition(*overlay, {48, 32, 10}), {k.worldX, 0, 0},
                   "canvas to world at depth 10");
        ExpectNear(CanvasUtils::ScreenPositionToCanvasPosition(*overlay, {5, 6}), {5, 6}, "screen is canvas");
        // Both objects go at once, so the perspective round does not find the orthographic main
        // camera still in place.
        Engine::DestroyImmediate(overlay->GetSceneObject());
        Engine::DestroyImmediate(main->GetSceneObject());
    }
}

TEST_F(CanvasUtilsTest, CameraCanvasConvertsThroughItsOwnCamera) {
    MakeCamera("MainCamera", {0, 0, -10});
    Camera* ui = MakeCamera("UICamera", {100, 0, -10});
    Canvas* canvas = MakeCanvas(RenderMode::ScreenSpaceCamera, ui);
    RectTransform* element = MakeElement(canvas, {48, 32});
    Step();
    // Pixel 48 is 2.5 units right of the UI camera, which stands at x 100.
    ExpectNear(element->Position(), {102.5f, 0, 0}, "laid out on the UI camera's plane");
    // The UI camera projects x 102.5 to pixel 48, and the main camera's ray through that pixel
    // meets z 0 at x 2.5.
    ExpectNear(CanvasUtils::RectToWorldPosition(*element), {2.5f, 0, 0}, "under the main camera");
    ExpectNear(CanvasUtils::WorldPositionToCanvasPosition(*canvas, {2.5f, 0, 0}), {102.5f, 0}, "world to canvas");
    ExpectNear(CanvasUtils::CanvasPositionToWorldPosition(*canvas, {102.5f, 0, 0}), {2.5f, 0, 0}, "and back");
    // The depth is 0 here, which moves only the z that the result drops; x is the same at any
    // depth under an orthographic camera.
    ExpectNear(CanvasUtils::ScreenPositionToCanvasPosition(*canvas, {48, 32}), {102.5f, 0}, "screen to canvas");
    // The canvas's own camera as the world camera: nothing to convert.
    ExpectNear(CanvasUtils::WorldPositionToCanvasPosition(*canvas, {1, 2, 3}, ui), {1, 2}, "same camera, x and y");
    ExpectNear(CanvasUtils::CanvasPositionToWorldPosition(*canvas, {1, 2, 3}, ui), {1, 2, 3}, "same camera");
}

TEST_F(CanvasUtilsTest, WorldCanvasKeepsPositionsWhereNoRayMeetsItsPlane) {
    MakeCamera("MainCamera", {0, 0, -10});
    Camera* ui = MakeCamera("UICamera", {100, 0, -10});
    Canvas* canvas = MakeCanvas(RenderMode::WorldSpace, ui);
    // Moves the canvas within the plane z 0, so the plane that rays are cast against stays the
    // same.
    canvas->GetTransform()->SetPosition({7, 1, 0});
    RectTransform* element = MakeElement(canvas, {10, 10});
    Step();
    // Read back instead of written out: the check is that a world canvas returns the element's own
    // position unchanged.
    const Vector3 p = element->Position();
    ExpectNear(CanvasUtils::RectToWorldPosition(*element), p, "a world element is where it is");
    ExpectNear(CanvasUtils::CanvasPositionToWorldPosition(*canvas, {102.5f, 0, 0}), {2.5f, 0, 0},
               "seen through the canvas camera");
    // Turned edge-on to the main camera, its plane runs along every ray.
    canvas->GetTransform()->SetEulerAngles({0, 90, 0});
    // The turn puts the plane's normal along x while the main camera's rays run along z, so their
    // dot product is near zero and the input comes back. The rotation is read from the transform
    // during the call, so no further Step is needed.
    ExpectNear(CanvasUtils::CanvasPositionToWorldPosition(*canvas, {102.5f, 0, 0}), {102.5f, 0, 0}, "ray misses");
}

TEST_F(CanvasUtilsTest, WithoutCamerasOrCanvasPositionsComeBackUnconverted) {
    // No camera is created in this test, so there is no main camera to stand in for the missing
    // ones either.
    Canvas* overlay = MakeCanvas(RenderMode::ScreenSpaceOverlay);
    Canvas* onCamera = MakeCanvas(RenderMode::ScreenSpaceCamera);
    RectTransform* element = MakeElement(overlay, {48, 32});
    // Has no canvas above it, so the search for one ends in null and the world position is
    // returned.
    RectTransform* loose = SceneObject::Create("Loose", nullptr, true, true)->GetRectTransform();
    loose->SetAnchoredPosition({3, 4});
    Step();
    ExpectNear(CanvasUtils::RectToWorldPosition(*element), {48, 32, 0}, "no main camera");
    ExpectNear(CanvasUtils::RectToWorldPosition(*loose), {3, 4, 0}, "no canvas");
    ExpectNear(CanvasUtils::CanvasPositionToWorldPosition(*overlay, {1, 2, 3}), {1, 2, 3}, "overlay, no camera");
    // The missing world camera ends the conversion before the canvas camera is looked at.
    ExpectNear(CanvasUtils::CanvasPositionToWorldPosition(*onCamera, {1, 2, 3}), {1, 2, 3}, "camera canvas");
    // Only x and y are kept, as the result has two components.
    ExpectNear(CanvasUtils::WorldPositionToCanvasPosition(*overlay, {1, 2, 3}), {1, 2}, "world to overlay");
    ExpectNear(CanvasUtils::ScreenPositionToCanvasPosition(*onCamera, {5, 6}), {5, 6}, "camera canvas without one");
}

}  // namespace
