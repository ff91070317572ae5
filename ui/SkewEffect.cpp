/*
 * Slants a UI graphic by moving its vertices. Setting an angle marks the graphic's vertices dirty,
 * and the mesh rebuild that follows passes them through ModifyMesh, which rewrites them in place.
 * An inactive effect, a rect without area or a slant that is not finite leaves the mesh as it was.
 */
#include "ui/SkewEffect.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/VertexHelper.h"

namespace Framework::UI {

namespace {
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void SkewEffect::SetSkewX(float degrees) {
    skewX = degrees;
    if (Engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

void SkewEffect::SetSkewY(float degrees) {
    skewY = degrees;
    if (Engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

void SkewEffect::ModifyMesh(Engine::VertexHelper& vh) {
    if (!IsActive()) return;
    if (_rectTransform.Get() == nullptr) _rectTransform = rectTransform();
    Engine::RectTransform* rt = _rectTransform.Get();
    if (rt == nullptr) return;
    const Engine::Rect r = rt->GetRect();
    const float w = r.width;
    const float h = r.height;
    // A rect without area has no pivot distance to scale by.
    if (!(w > 0.0f) || !(h > 0.0f)) return;
    const Engine::Vector2 pivot = rt->Pivot();
    const float px = r.x + pivot.x * w;
    const float py = r.y + pivot.y * h;
    constexpr float kDegToRad = 0.017453292f;
    const float sx = h * std::tan(skewX * kDegToRad);
    const float sy = w * std::tan(skewY * kDegToRad);
    if (!std::isfinite(sx) || !std::isfinite(sy)) return;
    Engine::UIVertex v;
    for (int i = 0; i < vh.CurrentVertCount(); ++i) {
        vh.PopulateUIVertex(v, i);
        // Both weights are taken before either coordinate moves, so the y shift does not see the
        // new x. They are 0.5 at the pivot, where the shift is zero.
        const float u = (v.position.y - py) / h * 0.5f + 0.5f;
        const float t = (v.position.x - px) / w * 0.5f + 0.5f;
        if (!fitBounds) {
            // For a centred 100 x 100 rect and 45 degrees, sx is 100 and the top edge has u =
            // 0.75, so it moves right by 25.
            v.position.x += LerpUnclamped(-sx * 0.5f, sx * 0.5f, u);
            v.position.y += LerpUnclamped(-sy * 0.5f, sy * 0.5f, t);
        } else {
            v.position.x += (LerpUnclamped(-sx, sx, u) + LerpUnclamped(sx, -sx, t)) * 0.5f;
            v.position.y += (LerpUnclamped(-sy, sy, t) + LerpUnclamped(sy, -sy, u)) * 0.5f;
            v.position.x = Engine::Mathf::Clamp(v.position.x, -w * 0.5f, w * 0.5f);
            v.position.y = Engine::Mathf::Clamp(v.position.y, -h * 0.5f, h * 0.5f);
        }
        vh.SetUIVertex(v, i);
    }
}

}  // namespace Framework::UI
