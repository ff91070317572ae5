#pragma once
// World-space boxes of drawn things, for culling and sorting.
#include "engine/core/Geometry.h"
#include "engine/core/Matrix4x4.h"

namespace Engine {

// The axis-aligned box around a local box's eight corners moved by m (affine).
Bounds WorldBounds(const Matrix4x4 &m, const Bounds &local);

} // namespace Engine
