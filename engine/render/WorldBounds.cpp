/*
 * Boxes a transformed box by moving its eight corners and keeping the extremes.
 */
#include "engine/render/WorldBounds.h"

namespace Engine {

Bounds WorldBounds(const Matrix4x4 &m, const Bounds &local) {
  const Vector3 mn = local.min();
  const Vector3 mx = local.max();
  Vector3 lo = m.MultiplyPoint3x4(mn);
  Vector3 hi = lo;
  for (int i = 1; i < 8; ++i) {
    // Bits of i pick max or min per axis: 5 gives max x, min y, max z.
    const Vector3 c{(i & 1) != 0 ? mx.x : mn.x, (i & 2) != 0 ? mx.y : mn.y,
                    (i & 4) != 0 ? mx.z : mn.z};
    const Vector3 w = m.MultiplyPoint3x4(c);
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

} // namespace Engine
