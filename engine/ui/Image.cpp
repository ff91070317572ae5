/*
 * Turns an image's sprite, type and fill settings into vertices. A property setter ignores an
 * unchanged value and otherwise marks the mesh dirty; OnPopulateMesh later reads the stored state,
 * picks one way to lay the picture out and writes it into the given helper in the graphic's
 * colour. Simple, sliced and tiled images are made of upright quads, while a radial fill is a
 * triangle fan cut to the rect. The sprite also gives the textures and the preferred size.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void Image::SetSprite(Sprite* sprite) {
    if (sprite == _sprite.Get()) return;
    _sprite = Ref<Sprite>(sprite);
    SetVerticesDirty();
    // The preferred size comes from the sprite, so the layout around the image may move too; the
    // type and fill setters change only what is drawn inside the rect.
    SetLayoutDirty();
}

void Image::SetImageType(Type type) {
    if (type == _type) return;
    _type = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve == _preserveAspect) return;
    _preserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == _fillMethod) return;
    _fillMethod = method;
    // An origin number means a different side for each method (1 is right, top or a left corner),
    // so the old one is dropped. Set the method before the origin.
    _fillOrigin = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // NaN becomes 0 first, since it would compare unequal to any stored amount and dirty the mesh
    // at every call.
    amount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise == _fillClockwise) return;
    _fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (origin == _fillOrigin) return;
    _fillOrigin = origin;
    SetVerticesDirty();
}

float Image::preferredWidth() const {
    const Sprite* s = _sprite.Get();
    // A 64-texel sprite at 50 pixels per unit prefers 64 * 100 / 50 = 128 canvas units.
    return s != nullptr ? s->GetRect().width * kReferencePixelsPerUnit / s->PixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
    const Sprite* s = _sprite.Get();
    return s != nullptr ? s->GetRect().height * kReferencePixelsPerUnit / s->PixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
    const Sprite* s = _sprite.Get();
    SceneObject* o = GetSceneObject();
    RectTransform* rt = o != nullptr ? o->GetRectTransform() : nullptr;
    if (s == nullptr || rt == nullptr) return;
    const float k = kReferencePixelsPerUnit / s->PixelsPerUnit();
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({s->GetRect().width * k, s->GetRect().height * k});
    SetVerticesDirty();
}

const Texture* Image::MainTexture() const {
    const Sprite* s = _sprite.Get();
    return s != nullptr ? s->GetTexture() : Graphic::MainTexture();
}

const Texture* Image::AlphaTexture() const {
    const Sprite* s = _sprite.Get();
    return s != nullptr ? s->AssociatedAlphaTexture() : nullptr;
}

void Image::AddQuad(VertexHelper& vh, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 c) const {
    UIVertex q[4];
    const Vector2 p[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
    const Vector2 uv[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    for (int i = 0; i < 4; ++i) {
        q[i].position = {p[i].x, p[i].y, 0.0f};
        q[i].color = c;
        q[i].uv0 = {uv[i].x, uv[i].y, 0.0f, 0.0f};
    }
    vh.AddUIVertexQuad(q);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const Sprite* s = _sprite.Get();
    // Filled comes first because it also works without a sprite, as a plain colour; the tiled and
    // sliced ways need one.
    if (_type == Type::Filled) {
        PopulateFilled(vh, Color32(GetColor()));
        return;
    }
    if (s == nullptr) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    if (_type == Type::Tiled) {
        PopulateTiled(vh, *s, Color32(GetColor()));
        return;
    }
    Rect r = BuildRect();
    const Color32 c(GetColor());
    const Vector4 b = s->Border();
    // Without a border there is nothing to keep at its size, so a sliced image falls through to
    // the single quad below, where preserve aspect applies too.
    const bool bordered = b.x > 0.0f || b.y > 0.0f || b.z > 0.0f || b.w > 0.0f;
    if (_type == Type::Sliced && bordered) {
        // Sprite geometry lays the nine quads out about the pivot in sprite
        // units; move them onto the rect in canvas units.
        const float k = kReferencePixelsPerUnit;
        const Vector2 size{r.width / k, r.height / k};
        const Rect& sr = s->GetRect();
        // The lower left corner of the laid-out sprite, seen from its pivot. Subtracting it starts
        // the quads at zero: a 100-wide rect gives size 1, a middle pivot gives origin -0.5, and
        // quads from -0.5 to 0.5 land on 0 to 100.
        const Vector2 origin{-s->Pivot().x / sr.width * size.x, -s->Pivot().y / sr.height * size.y};
        _quads.clear();
        SpriteGeometry::Build(*s, SpriteDrawMode::Sliced, size, false, false, _quads);
        for (const SpriteQuad& q : _quads) {
            AddQuad(vh, r.min() + (q.min - origin) * k, r.min() + (q.max - origin) * k, q.uvMin, q.uvMax, c);
        }
        return;
    }
    if (_preserveAspect && r.width > 0.0f && r.height > 0.0f) {
        const Rect& sr = s->GetRect();
        const float spriteAspect = sr.width / sr.height;
        const Vector2 pivot = GetRectTransform().Pivot();
        // The side with room to spare shrinks and the pivot shares out the gap. A square sprite in
        // a 200 by 100 rect takes the else branch: w is 100 and, at pivot 0.5, x moves by 50.
        if (spriteAspect > r.width / r.height) {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    const Vector4 uv = s->NormalizedRect();
    AddQuad(vh, r.min(), r.max(), {uv.x, uv.y}, {uv.x + uv.z, uv.y + uv.w}, c);
}

}  // namespace Engine

namespace Engine {

namespace {

// Quads per tiled image: within one draw's 16-bit indices with room to spare.
constexpr int kMaxTiles = 16000;

// Bands of a nine-slice along one axis: outer edges, inner edges.
struct Bands {
    // Band i runs from entry i to entry i + 1, so 0 and 2 are the borders and 1 is the middle.
    float p[4];
    float uv[4];
};

}  // namespace

void Image::PopulateTiled(VertexHelper& vh, const Sprite& s, Color32 c) const {
    const Rect r = BuildRect();
    const float k = kReferencePixelsPerUnit / s.PixelsPerUnit();
    const Rect& sr = s.GetRect();
    const Vector4 n = s.NormalizedRect();
    const Vector4 border = s.Border();  // left, bottom, right, top in texels
    // Borders shrink to fit a rect smaller than they are.
    float bl = border.x * k;
    float br = border.z * k;
    float bb = border.y * k;
    float bt = border.w * k;
    // One factor for both sides keeps their ratio: borders of 30 and 10 in a width of 20 become 15
    // and 5, leaving no middle. The texture cuts below stay at the full borders, so the border art
    // is squeezed, not cropped.
    if (bl + br > r.width && bl + br > 0.0f) {
        const float f = r.width / (bl + br);
        bl *= f;
        br *= f;
    }
    if (bb + bt > r.height && bb + bt > 0.0f) {
        const float f = r.height / (bb + bt);
        bb *= f;
        bt *= f;
    }
    const float du = n.z / sr.width;
    const float dv = n.w / sr.height;
    const Bands x{{r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()},
                  {n.x, n.x + border.x * du, n.x + n.z - border.z * du, n.x + n.z}};
    const Bands y{{r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()},
                  {n.y, n.y + border.y * dv, n.y + n.w - border.w * dv, n.y + n.w}};
    // The eight border pieces, stretched along their edge.
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1) continue;
            if (x.p[i + 1] - x.p[i] <= 0.0f || y.p[j + 1] - y.p[j] <= 0.0f) continue;
            AddQuad(vh, {x.p[i], y.p[j]}, {x.p[i + 1], y.p[j + 1]}, {x.uv[i], y.uv[j]}, {x.uv[i + 1], y.uv[j + 1]}, c);
        }
    }
    // The middle, repeated at its own size.
    const float innerW = x.p[2] - x.p[1];
    const float innerH = y.p[2] - y.p[1];
    float tileW = (sr.width - border.x - border.z) * k;
    float tileH = (sr.height - border.y - border.w) * k;
    if (innerW <= 0.0f || innerH <= 0.0f || tileW <= 0.0f || tileH <= 0.0f) return;
    // Rounded up so that a cut tile covers the remainder: 100 units at 40 per tile give 3 tiles.
    float nx = std::ceil(innerW / tileW);
    float ny = std::ceil(innerH / tileH);
    if (nx * ny > static_cast<float>(kMaxTiles)) {
        // Too many to draw: larger tiles, the same look from afar.
        const float grow = std::sqrt(nx * ny / static_cast<float>(kMaxTiles));
        // Growing both sides by the root divides the count by about the excess: 200 by 200 tiles
        // give a grow of 1.58 and then 127 by 127.
        tileW *= grow;
        tileH *= grow;
        nx = std::ceil(innerW / tileW);
        ny = std::ceil(innerH / tileH);
    }
    for (int j = 0; j < static_cast<int>(ny); ++j) {
        const float y0 = y.p[1] + static_cast<float>(j) * tileH;
        const float y1 = std::min(y0 + tileH, y.p[2]);
        const float v1 = y.uv[1] + (y.uv[2] - y.uv[1]) * (y1 - y0) / tileH;
        for (int i = 0; i < static_cast<int>(nx); ++i) {
            const float x0 = x.p[1] + static_cast<float>(i) * tileW;
            const float x1 = std::min(x0 + tileW, x.p[2]);
            // A cut tile samples only the matching share of the middle, so its texels keep their
            // scale: a last tile 20 of 40 units wide ends halfway through.
            const float u1 = x.uv[1] + (x.uv[2] - x.uv[1]) * (x1 - x0) / tileW;
            AddQuad(vh, {x0, y0}, {x1, y1}, {x.uv[1], y.uv[1]}, {u1, v1}, c);
        }
    }
}

void Image::PopulateFilled(VertexHelper& vh, Color32 c) const {
    const Rect r = BuildRect();
    if (_fillAmount <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
    const Sprite* s = _sprite.Get();
    const Vector4 n = s != nullptr ? s->NormalizedRect() : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    // Coordinates follow from the position in the whole rect, so a partial fill uncovers the
    // picture in place and does not squeeze it.
    auto uvOf = [&](Vector2 p) {
        return Vector2(n.x + n.z * (p.x - r.xMin()) / r.width, n.y + n.w * (p.y - r.yMin()) / r.height);
    };
    const float a = _fillAmount;
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        Vector2 lo = r.min();
        Vector2 hi = r.max();
        if (_fillMethod == FillMethod::Horizontal) {
            // At amount 0.25 a 200-wide bar from the right keeps its last 50 units; any origin
            // other than Right fills from the left.
            if (_fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
                lo.x = hi.x - r.width * a;
            } else {
                hi.x = lo.x + r.width * a;
            }
        } else if (_fillOrigin == static_cast<int>(OriginVertical::Top)) {
            lo.y = hi.y - r.height * a;
        } else {
            hi.y = lo.y + r.height * a;
        }
        AddQuad(vh, lo, hi, uvOf(lo), uvOf(hi), c);
        return;
    }
    // A sweep about a centre, cut to the rect: a fan of the centre, the
    // start ray's end, the rect corners passed, the end ray's end.
    const int origin = ((_fillOrigin % 4) + 4) % 4;
    Vector2 centre = r.center();
    float start = 0.0f;  // degrees, counter-clockwise from +x
    float range = 360.0f;
    if (_fillMethod == FillMethod::Radial90) {
        const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        // The angle from each corner towards the inside. The quarter turn spans 45 degrees to
        // either side of it: clockwise from the bottom left starts at 45 + 45 = 90, straight up,
        // and ends at 0 when full.
        const float inward[4] = {45.0f, -45.0f, -135.0f, 135.0f};
        centre = corners[origin];
        range = 90.0f;
        start = inward[origin] + (_fillClockwise ? 45.0f : -45.0f);
    } else if (_fillMethod == FillMethod::Radial180) {
        const Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                                 {r.xMax(), r.center().y}};
        const float inward[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        centre = mids[origin];
        range = 180.0f;
        start = inward[origin] + (_fillClockwise ? 90.0f : -90.0f);
    } else {
        const float dirs[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        start = dirs[origin];
    }
    const float sweep = range * a * (_fillClockwise ? -1.0f : 1.0f);
    // Where a ray from the centre leaves the rect.
    auto edge = [&](float degrees) {
        const float rad = degrees * Mathf::Deg2Rad;
        const Vector2 d{std::cos(rad), std::sin(rad)};
        float t = INFINITY;
        // Each wall ahead of the ray gives a distance and the nearest wins. A component near zero
        // is ignored: rounding can leave a tiny cosine at 90 degrees, and with the centre on the
        // left edge that would give a distance of 0.
        if (d.x > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (r.xMin() - centre.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (r.yMin() - centre.y) / d.y);
        if (!std::isfinite(t)) t = 0.0f;
        return Vector2(centre.x + d.x * t, centre.y + d.y * t);
    };
    // The corners within the sweep, in sweep order.
    struct Passed {
        float progress;
        Vector2 p;
    } passed[4];
    int count = 0;
    const Vector2 rc[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& k : rc) {
        const Vector2 d = k - centre;
        if (d.SqrMagnitude() < 1e-8f) continue;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg - start;
        if (sweep < 0.0f) angle = -angle;
        // Now the turn from the start ray to the corner, in the direction of the sweep. For a
        // clockwise quarter from the bottom of a square, start is -90 and the lower left corner at
        // -135 gives 45, which is below 90, so it is passed.
        angle = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
        // The tests are strict because edge already supplies the points on the start and end rays.
        if (angle > 0.0f && angle < std::abs(sweep)) passed[count++] = {angle, k};
    }
    // At most four: an insertion sort.
    for (int i = 1; i < count; ++i) {
        // The fan must meet the corners in sweep order, or its triangles would overlap.
        for (int j = i; j > 0 && passed[j].progress < passed[j - 1].progress; --j) std::swap(passed[j], passed[j - 1]);
    }
    const int base = vh.CurrentVertCount();
    auto add = [&](Vector2 p) {
        const Vector2 uv = uvOf(p);
        vh.AddVert({p.x, p.y, 0.0f}, c, {uv.x, uv.y, 0.0f, 0.0f});
    };
    add(centre);
    add(edge(start));
    for (int i = 0; i < count; ++i) add(passed[i].p);
    add(edge(start + sweep));
    const int last = vh.CurrentVertCount() - 1;
    for (int i = base + 1; i < last; ++i) {
        // Counter-clockwise triangles either way round.
        if (sweep > 0.0f) {
            vh.AddTriangle(base, i, i + 1);
        } else {
            // The rim runs clockwise here, so its two points are swapped.
            vh.AddTriangle(base, i + 1, i);
        }
    }
}

}  // namespace Engine
