#include "engine/ui/Image.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

void Image::SetSprite(Sprite* sprite) {
    if (sprite == _sprite.Get()) return;
    _sprite = Ref<Sprite>(sprite);
    SetVerticesDirty();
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
    if (s == nullptr) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    Rect r = BuildRect();
    const Color32 c(GetColor());
    const Vector4 b = s->Border();
    const bool bordered = b.x > 0.0f || b.y > 0.0f || b.z > 0.0f || b.w > 0.0f;
    if (_type == Type::Sliced && bordered) {
        // Sprite geometry lays the nine quads out about the pivot in sprite
        // units; move them onto the rect in canvas units.
        const float k = kReferencePixelsPerUnit;
        const Vector2 size{r.width / k, r.height / k};
        const Rect& sr = s->GetRect();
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
