/*
 * Lays a sprite out as quads about its pivot, which is the local origin. Simple mode gives one
 * quad; the other modes cut each axis into spans with AxisSpans and cross the two lists, so
 * positions and uvs are worked out per axis and merely paired in Build. Flips come last, as a
 * mirror of the finished quads. LocalBounds reaches the outer box from pivot and size alone,
 * without building quads.
 */
#include "engine/render/SpriteGeometry.h"

#include "engine/core/Mathf.h"

namespace Engine::SpriteGeometry {

namespace {

// One axis of a sliced or tiled layout: spans of position and uv.
struct Span {
    // Positions p0 to p1 in local units, with the matching uvs t0 to t1.
    float p0, p1, t0, t1;
};

// Border sizes in units shrink in proportion when they do not fit.
void Borders(float size, float lo, float hi, float& outLo, float& outHi) {
    const float sum = lo + hi;
    if (sum > size && sum > 0.0f) {
        // Borders of 1 + 1 on a size of 1 give k = 0.5, so each becomes 0.5 and they meet with no
        // centre between. A size of 0 shrinks both to nothing.
        const float k = Mathf::Max(size, 0.0f) / sum;
        lo *= k;
        hi *= k;
    }
    outLo = lo;
    outHi = hi;
}

// Axis spans: [lo border][centre...][hi border]. Tiled centres repeat whole
// copies from the low side, the last one cropped in uv.
template <std::size_t N>
int AxisSpans(float start, float size, float borderLo, float borderHi, float uv0, float uvLo, float uvHi, float uv1,
              float tile, bool tiled, Span (&spans)[N], int& dropped) {
    int n = 0;
    float lo = 0.0f;
    float hi = 0.0f;
    Borders(size, borderLo, borderHi, lo, hi);
    const float end = start + size;
    if (lo > 0.0f) spans[n++] = {start, start + lo, uv0, uvLo};
    const float c0 = start + lo;
    const float c1 = end - hi;
    if (c1 > c0) {
        // A tile of zero width, left when the borders fill the rect, could not advance the loop
        // below or be divided by, so the centre is stretched instead.
        if (!tiled || !(tile > 0.0f)) {
            spans[n++] = {c0, c1, uvLo, uvHi};
        } else {
            float p = c0;
            // The margin keeps a rounding remainder from adding a sliver of a tile.
            while (p < c1 - 1e-6f) {
                // The last slot is kept for the high border, so the outer edge is still drawn when
                // tiles are dropped. `dropped` counts axes cut short, not tiles.
                if (n >= static_cast<int>(N) - 1) {
                    ++dropped;
                    break;
                }
                // From -3.5 with size 7, borders 1 and tile 2, the tiles are -2.5..-0.5, -0.5..1.5
                // and 1.5..2.5; the last has frac 0.5 and shows half the centre's uv range.
                const float q = Mathf::Min(p + tile, c1);
                const float frac = (q - p) / tile;
                spans[n++] = {p, q, uvLo, uvLo + (uvHi - uvLo) * frac};
                p = q;
            }
        }
    }
    if (hi > 0.0f) spans[n++] = {end - hi, end, uvHi, uv1};
    return n;
}

}  // namespace

bool Build(const Sprite& sprite, SpriteDrawMode mode, Vector2 size, bool flipX, bool flipY,
           std::vector<SpriteQuad>& out) {
    const float ppu = sprite.PixelsPerUnit();
    const Rect& r = sprite.GetRect();
    const Vector4 uv = sprite.NormalizedRect();
    const Vector2 pivot = sprite.Pivot();
    // `out` may already hold quads of other sprites; the limit and the flips must touch only those
    // added from here on.
    const std::size_t first = out.size();
    bool complete = true;

    if (mode == SpriteDrawMode::Simple) {
        const Vector2 mn{-pivot.x / ppu, -pivot.y / ppu};
        out.push_back({mn, {mn.x + r.width / ppu, mn.y + r.height / ppu}, {uv.x, uv.y}, {uv.x + uv.z, uv.y + uv.w}});
    } else {
        // Area about the pivot: min = -normalised pivot x size.
        const Vector2 np{pivot.x / r.width, pivot.y / r.height};
        const Vector2 mn{-np.x * size.x, -np.y * size.y};
        const Vector4 b = sprite.Border();  // l, b, r, t in pixels
        // The atlas scale is already inside uv, so borders in full-size pixels convert correctly
        // on a reduced sheet too.
        const float du = uv.z / r.width;    // uv per pixel
        const float dv = uv.w / r.height;
        const bool tiled = mode == SpriteDrawMode::Tiled;
        const float tileW = (r.width - b.x - b.z) / ppu;
        const float tileH = (r.height - b.y - b.w) / ppu;
        // A tiled area larger than the limit keeps its first quads only.
        static thread_local Span xs[130];
        static thread_local Span ys[130];
        int dropped = 0;
        const int nx = AxisSpans(mn.x, Mathf::Abs(size.x), b.x / ppu, b.z / ppu, uv.x, uv.x + b.x * du,
                                 uv.x + uv.z - b.z * du, uv.x + uv.z, tileW, tiled, xs, dropped);
        const int ny = AxisSpans(mn.y, Mathf::Abs(size.y), b.y / ppu, b.w / ppu, uv.y, uv.y + b.y * dv,
                                 uv.y + uv.w - b.w * dv, uv.y + uv.w, tileH, tiled, ys, dropped);
        complete = dropped == 0;
        // Rows go up from the bottom and each runs left to right, so without drops quad (i, j) is
        // at first + j * nx + i.
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                if (static_cast<int>(out.size() - first) >= kMaxTiledQuads) {
                    complete = false;
                    // Leaves only this row; each later row stops at its first quad.
                    break;
                }
                out.push_back({{xs[i].p0, ys[j].p0}, {xs[i].p1, ys[j].p1}, {xs[i].t0, ys[j].t0}, {xs[i].t1, ys[j].t1}});
            }
        }
    }
    // Mirror about the pivot (the local origin): positions only, uvs stay.
    if (flipX || flipY) {
        for (std::size_t i = first; i < out.size(); ++i) {
            SpriteQuad& q = out[i];
            if (flipX) {
                // Negating swaps which edge is lower: -1..3 becomes -3..1. The uvs are swapped
                // along with the edges, so each edge keeps its texels and the picture is mirrored.
                const float a = -q.max.x;
                q.max.x = -q.min.x;
                q.min.x = a;
                std::swap(q.uvMin.x, q.uvMax.x);
            }
            if (flipY) {
                const float a = -q.max.y;
                q.max.y = -q.min.y;
                q.min.y = a;
                std::swap(q.uvMin.y, q.uvMax.y);
            }
        }
    }
    return complete;
}

Bounds LocalBounds(const Sprite* sprite, SpriteDrawMode mode, Vector2 size, bool flipX, bool flipY) {
    if (sprite == nullptr) return Bounds();
    Vector2 mn;
    Vector2 sz;
    if (mode == SpriteDrawMode::Simple) {
        const float ppu = sprite->PixelsPerUnit();
        mn = {-sprite->Pivot().x / ppu, -sprite->Pivot().y / ppu};
        sz = {sprite->GetRect().width / ppu, sprite->GetRect().height / ppu};
    } else {
        const Vector2 np{sprite->Pivot().x / sprite->GetRect().width, sprite->Pivot().y / sprite->GetRect().height};
        // The box is the whole requested area, even where Build ran into its tile limits.
        sz = {Mathf::Abs(size.x), Mathf::Abs(size.y)};
        mn = {-np.x * sz.x, -np.y * sz.y};
    }
    Vector2 mx = mn + sz;
    if (flipX) {
        const float a = -mx.x;
        mx.x = -mn.x;
        mn.x = a;
    }
    if (flipY) {
        const float a = -mx.y;
        mx.y = -mn.y;
        mn.y = a;
    }
    Bounds b;
    b.SetMinMax({mn.x, mn.y, 0.0f}, {mx.x, mx.y, 0.0f});
    return b;
}

}  // namespace Engine::SpriteGeometry
