// Camera conversions: screen, viewport and world points, rays, frustum planes.
#include <gtest/gtest.h>

#include "engine/render/CameraMath.h"

namespace Engine::Render {
namespace {

// The camera sits off the origin at (3, 4, -10), so a conversion that forgets the camera's
// position gives a wrong result here.
CameraView Ortho(float size, float width, float height) {
    CameraView v;
    v.worldToCamera = CameraView::WorldToCameraFrom({3, 4, -10}, Quaternion::Identity());
    v.projection = CameraView::OrthographicProjection(size, width / height, 0.3f, 1000.0f);
    v.pixelRect = {0, 0, width, height};
    return v;
}

CameraView Perspective(float fov, float width, float height) {
    CameraView v;
    v.worldToCamera = CameraView::WorldToCameraFrom({0, 0, -20}, Quaternion::Identity());
    v.projection = CameraView::PerspectiveProjection(fov, width / height, 0.3f, 1000.0f);
    v.pixelRect = {0, 0, width, height};
    return v;
}

void ExpectVec(const Vector3& got, const Vector3& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST(CameraMathTest, OrthographicPixelsAreTwoSizeAspectOverWidthApart) {
    const CameraView v = Ortho(5.0f, 200.0f, 100.0f);
    const Vector3 a = v.ScreenToWorldPoint({0, 0, 10});
    const Vector3 b = v.ScreenToWorldPoint({1, 0, 10});
    // The view is 2 * 5 * 2 = 20 units wide over 200 pixels, so neighbouring pixels lie 0.1 units
    // apart.
    EXPECT_NEAR(b.x - a.x, 2.0f * 5.0f * 2.0f / 200.0f, 1e-4f);
    // The centre of the screen is the camera's position, at the asked depth.
    ExpectVec(v.ScreenToWorldPoint({100, 50, 10}), {3, 4, 0});
    ExpectVec(v.ScreenToWorldPoint({100, 50, 0}), {3, 4, -10});
    ExpectVec(v.WorldToScreenPoint({3, 4, 0}), {100, 50, 10});
    // Half the view is 10 units wide and 5 high, so this offset from the camera's axis lands
    // exactly on the top right corner.
    ExpectVec(v.WorldToViewportPoint({3 + 10, 4 + 5, 0}), {1, 1, 10});
}

TEST(CameraMathTest, PerspectiveRoundTripsAndRaysStartOnTheNearPlane) {
    const CameraView v = Perspective(60.0f, 160.0f, 90.0f);
    const Vector3 world{4, -3, 7};
    const Vector3 screen = v.WorldToScreenPoint(world);
    // The depth is measured from the camera at z = -20 to the point at z = 7, hence 27, and is not
    // the longer straight-line distance.
    EXPECT_NEAR(screen.z, 27.0f, 1e-3f);
    ExpectVec(v.ScreenToWorldPoint(screen), world, 1e-2f);
    const Ray ray = v.ScreenPointToRay({80, 45, 0});
    // The centre ray begins on the near plane, at -20 + 0.3 = -19.7, not at the camera itself.
    ExpectVec(ray.origin, {0, 0, -19.7f});
    ExpectVec(ray.direction, {0, 0, 1});
    const Ray corner = v.ScreenPointToRay(screen);
    // The ray's direction has unit length, so the distance from its origin to the world point is
    // the parameter at which it should meet that point.
    const Vector3 hit = corner.GetPoint((world - corner.origin).Magnitude());
    ExpectVec(hit, world, 1e-2f);
}

TEST(CameraMathTest, ViewportMapsTheCameraRect) {
    CameraView v = Ortho(5.0f, 100.0f, 100.0f);
    v.pixelRect = {50, 0, 50, 100};
    ExpectVec(v.ViewportToScreenPoint({0.5f, 0.5f, 3}), {75, 50, 3});
    // The rect starts at x = 50, so pixel 50 maps to (50 - 50) / 50 = 0, and y = 100 is its top
    // edge, 1.
    ExpectVec(v.ScreenToViewportPoint({50, 100, 3}), {0, 1, 3});
}

TEST(CameraMathTest, FrustumPlanesPointInwardAndCullBoxes) {
    const CameraView v = Perspective(90.0f, 100.0f, 100.0f);
    Plane planes[6];
    v.FrustumPlanes(planes);
    for (const auto& p : planes) {
        EXPECT_NEAR(p.normal.Magnitude(), 1.0f, 1e-5f);
        EXPECT_GT(p.GetDistanceToPoint({0, 0, 0}), 0.0f);  // the origin is inside
    }
    // Near plane at z = -19.7 facing +z; far at 980 facing -z.
    EXPECT_NEAR(planes[4].normal.z, 1.0f, 1e-5f);
    EXPECT_NEAR(planes[4].GetDistanceToPoint({0, 0, -19.7f}), 0.0f, 1e-3f);
    EXPECT_NEAR(planes[5].normal.z, -1.0f, 1e-5f);
    EXPECT_TRUE(BoundsInFrustum(planes, Bounds({0, 0, 0}, {1, 1, 1})));
    // With a 90 degree field of view and square aspect, the right plane is at x = 20 for z = 0,
    // which is 20 units ahead of the camera. The box centred on it straddles the plane and is
    // kept, while the one at x = 30 lies wholly outside.
    EXPECT_TRUE(BoundsInFrustum(planes, Bounds({20, 0, 0}, {1, 1, 1})));  // touches the right plane
    EXPECT_FALSE(BoundsInFrustum(planes, Bounds({30, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(BoundsInFrustum(planes, Bounds({0, 0, -30}, {1, 1, 1})));  // behind
}

}  // namespace
}  // namespace Engine::Render
