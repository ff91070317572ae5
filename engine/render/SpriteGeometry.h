#pragma once
// Sprite quads in the sprite's local space: simple (the sprite at its own
// size), sliced (nine quads; corners keep their size) and tiled (corners as
// sliced, edges and centre filled with whole copies of the centre from the
// lower-left, the last row and column cropped).
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"

namespace Engine {

enum class SpriteDrawMode : std::uint8_t { Simple = 0, Sliced = 1, Tiled = 2 };

// One quad: local corners and uvs, bottom-left then top-right.
struct SpriteQuad {
    Vector2 min;
    Vector2 max;
    Vector2 uvMin;
    Vector2 uvMax;
};

namespace SpriteGeometry {

// Tiled areas stop at this many quads (a tiny centre on a huge area).
inline constexpr int kMaxTiledQuads = 16384;

// Appends the quads of `sprite` to `out` (which keeps its capacity); the size
// is used by sliced and tiled modes, about the pivot. Flips mirror about the
// pivot. Returns false when quads were dropped at the tiled limit.
bool Build(const Sprite& sprite, SpriteDrawMode mode, Vector2 size, bool flipX, bool flipY,
           std::vector<SpriteQuad>& out);

// The local box the quads fill (zero size without a sprite), flips applied.
Bounds LocalBounds(const Sprite* sprite, SpriteDrawMode mode, Vector2 size, bool flipX, bool flipY);

}  // namespace SpriteGeometry

}  // namespace Engine
