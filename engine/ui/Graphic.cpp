/*
 * Keeps the colour, material and mesh of a drawable UI element. SetColor and SetMaterial only
 * store the value and mark it dirty; NeedsRebuild tells when the mesh is stale, and Rebuild fills
 * it through OnPopulateMesh, then passes it to the mesh modifiers on the same object. The material
 * takes a similar path: GetMaterial picks the assigned or the default one, and each material
 * modifier on the object receives the result of the one before it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace Engine {

namespace {
constexpr LogTag kTag{"[Graphic] "};
}

// The mesh, the rect it was built for and the dirty flag are not copied; the new graphic starts
// with their initial values.
Graphic::Graphic(const Graphic& other)
    : Behaviour(other),
      raycastTarget(other.raycastTarget),
      _color(other._color),
      _tint(other._tint),
      _material(other._material) {}

void Graphic::SetColor(Color color) {
    // Setting an equal colour returns early and so causes no mesh rebuild.
    if (color == _color) return;
    _color = color;
    SetVerticesDirty();
}

// Replaces the tint at once. With useAlpha false the old alpha stays: tint (1, 1, 1, 0.5) with
// target (0, 0, 0, 1) becomes (0, 0, 0, 0.5). The vertices are not marked dirty, as the
// OnPopulateMesh here writes _color and not the tint.
void Graphic::CrossFadeColor(Color target, bool useAlpha) {
    const float a = _tint.a;
    _tint = target;
    if (!useAlpha) _tint.a = a;
}

namespace {
float* Channel(Color& c, std::string_view property) {
    if (property == "color.r") return &c.r;
    if (property == "color.g") return &c.g;
    if (property == "color.b") return &c.b;
    if (property == "color.a" || property == "alpha") return &c.a;
    return nullptr;
}
}  // namespace

bool Graphic::SetAnimatedFloat(std::string_view property, float value) {
    // Edits a copy and hands it to SetColor. Writing into _color directly would make the
    // comparison there find no change, and the mesh would keep the old colour.
    Color c = _color;
    float* channel = Channel(c, property);
    if (channel == nullptr) return false;
    *channel = value;
    SetColor(c);
    return true;
}

bool Graphic::GetAnimatedFloat(std::string_view property, float& value) const {
    Color c = _color;
    const float* channel = Channel(c, property);
    if (channel == nullptr) return false;
    value = *channel;
    return true;
}

Material* Graphic::GetMaterial() const {
    Material* m = _material.Get();
    return m != nullptr ? m : Render::FrameRenderer::DefaultUIMaterial();
}

Material* Graphic::MaterialForRendering() { return ApplyMaterialModifiers(GetMaterial()); }

Material* Graphic::ApplyMaterialModifiers(Material* m) {
    const SceneObject* o = GetSceneObject();
    if (o == nullptr) return m;
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        auto* modifier = dynamic_cast<IMaterialModifier*>(c);
        if (modifier == nullptr) continue;
        // Only the enabled flag is tested, so a modifier still applies while its object is
        // inactive.
        if (const auto* b = dynamic_cast<const Behaviour*>(c); b != nullptr && !b->IsEnabled()) continue;
        m = modifier->GetModifiedMaterial(m);
    }
    return m;
}

void Graphic::SetMaterial(Material* material) {
    _material = Ref<Material>(material);
    SetMaterialDirty();
}

const Texture* Graphic::MainTexture() const { return nullptr; }

RectTransform& Graphic::GetRectTransform() {
    return const_cast<RectTransform&>(static_cast<const Graphic*>(this)->GetRectTransform());
}

const RectTransform& Graphic::GetRectTransform() const {
    const SceneObject* o = GetSceneObject();
    RectTransform* rt = o != nullptr ? o->GetRectTransform() : nullptr;
    // A missing rect is an error for callers of this method, while BuildRect falls back to a zero
    // rect.
    if (rt == nullptr) throw InvalidOperationError(Format("{0} is not on a rect object", Path()));
    return *rt;
}

Canvas* Graphic::GetCanvas() {
    SceneObject* o = GetSceneObject();
    return o != nullptr ? Canvas::FindCanvasOf(*o) : nullptr;
}

void Graphic::Awake() {
    const SceneObject* o = GetSceneObject();
    if (o != nullptr && o->GetRectTransform() == nullptr) {
        kTag.Error(Format("{0} is not on a rect object and is not drawn (create it with rect = true)", Path()));
    }
}

void Graphic::OnEnable() {
    SetVerticesDirty();
    SetLayoutDirty();
}

// The layout must be worked out again without this graphic, but the mesh is left as it is.
void Graphic::OnDisable() { SetLayoutDirty(); }

void Graphic::SetLayoutDirty() {
    const SceneObject* o = GetSceneObject();
    if (RectTransform* rt = o != nullptr ? o->GetRectTransform() : nullptr) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

Rect Graphic::BuildRect() const {
    const SceneObject* o = GetSceneObject();
    const RectTransform* rt = o != nullptr ? o->GetRectTransform() : nullptr;
    return rt != nullptr ? rt->GetRect() : Rect::Zero();
}

// Comparing rects catches a resize that never marked the vertices dirty. With _ownMesh set the
// answer is always false, and Rebuild leaves the mesh alone too.
bool Graphic::NeedsRebuild() const { return !_ownMesh && (_verticesDirty || BuildRect() != _builtRect); }

void Graphic::Rebuild() {
    // Rect and flag are settled before the mesh is filled, so a dirty mark made while filling it
    // is not wiped afterwards.
    _builtRect = BuildRect();
    _verticesDirty = false;
    if (_ownMesh) return;
    _mesh.Clear();
    OnPopulateMesh(_mesh);
    ApplyMeshModifiers(_mesh);
}

void Graphic::ApplyMeshModifiers(VertexHelper& vh) {
    const SceneObject* o = GetSceneObject();
    if (o == nullptr) return;
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        auto* modifier = dynamic_cast<IMeshModifier*>(c);
        if (modifier == nullptr) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(c); b != nullptr && !b->IsEnabled()) continue;
        modifier->ModifyMesh(vh);
    }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = BuildRect();
    const Color32 c(_color);
    UIVertex q[4];
    // Corners and uvs are paired by index, so both must keep the same order round the quad. A rect
    // from (0, 0) to (100, 50) gives (0, 0), (0, 50), (100, 50), (100, 0).
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        q[i].position = {corners[i].x, corners[i].y, 0.0f};
        q[i].color = c;
        q[i].uv0 = {uvs[i].x, uvs[i].y, 0.0f, 0.0f};
    }
    vh.AddUIVertexQuad(q);
}

}  // namespace Engine
