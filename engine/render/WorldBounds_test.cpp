/*
 * Checks WorldBounds against boxes worked out by hand for an unmoved, a turned, a rotated-by-45
 * and a mirrored transform, all applied to one flat local box.
 */
#include "engine/render/WorldBounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Quaternion.h"

namespace Engine {
namespace {

TEST(WorldBounds, BoxesEveryMovedCorner) {
  struct Case {
    const char *name;
    Matrix4x4 m;
    Vector3 center, size;
  };
  const float r2 = std::sqrt(2.0f);
  const Case cases[] = {
      {"identity", Matrix4x4::Identity(), {1, 0, 0}, {2, 1, 0}},
      {"quarter turn and move",
       Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 0, 90), {1, 1, 1}),
       {10, 1, 0},
       {1, 2, 0}},
      // A box rotated 45 degrees is boxed by its corners, not its old size.
      {"eighth turn",
       Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 45), {1, 1, 1}),
       {r2 / 2, r2 / 2, 0},
       {1.5f * r2, 1.5f * r2, 0}},
      {"mirror",
       Matrix4x4::TRS({0, 0, 0}, Quaternion::Identity(), {-2, 1, 1}),
       {-2, 0, 0},
       {4, 1, 0}},
  };
  // Spans x 0 to 2 and y -0.5 to 0.5. The mirror case scales x by -2, giving -4 to 0: centre -2,
  // size 4, still positive though the ends swapped.
  const Bounds local({1, 0, 0}, {2, 1, 0});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Bounds b = WorldBounds(c.m, local);
    EXPECT_NEAR(b.center.x, c.center.x, 1e-4f);
    EXPECT_NEAR(b.center.y, c.center.y, 1e-4f);
    EXPECT_NEAR(b.size().x, c.size.x, 1e-4f);
    EXPECT_NEAR(b.size().y, c.size.y, 1e-4f);
    // The box is flat and no case turns it out of the plane.
    EXPECT_NEAR(b.size().z, 0.0f, 1e-6f);
  }
}

} // namespace
} // namespace Engine
