/*
 * Keeps lists of live renderers and sprite masks and turns each component into a draw record for
 * the frame. Constructors, copies included, add the object to its list and destructors take it
 * out, so the raw pointers in the lists do not outlive their objects. ShouldDraw says whether
 * there is something to draw, and SubmitTo gathers the component's current values and world matrix
 * into a record and hands it over. Bounds and draws compute the matrix anew from the parent chain,
 * so no cached transform can go stale.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/SortingLayer.h"
#include "engine/render/WorldBounds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Created on first use, so a renderer built during static initialisation already finds the list.
std::vector<Renderer*>& Renderers() {
    static std::vector<Renderer*> all;
    return all;
}

std::vector<SpriteMask*>& Masks() {
    static std::vector<SpriteMask*> all;
    return all;
}

// Fills the gap with the last entry instead of shifting the rest: removing B from [A, B, C, D]
// leaves [A, D, C]. Do not destroy list members while looping over the list, since entries move
// and the size shrinks.
template <typename T>
void Remove(std::vector<T*>& list, T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        *it = list.back();
        // When the item is itself the last entry, the copy above changes nothing and this removes
        // it.
        list.pop_back();
    }
}

}  // namespace

Matrix4x4 LocalToWorldMatrix(const Transform* t) {
    Matrix4x4 m = Matrix4x4::Identity();
    // Chains are short; composing from the object up keeps it exact for TRS.
    for (; t != nullptr; t = t->Parent()) {
        // The parent goes on the left, so a point passes through the object's own transform first.
        // A child at local x 2 under a parent at x 10 with scale 3 ends at 10 + 3 * 2 = 16. A null
        // transform gives the identity.
        m = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale()) * m;
    }
    return m;
}

// ---- Renderer ----------------------------------------------------------------

Renderer::Renderer() { Register(); }
// Written out because a defaulted copy would not register the new object. The material reference
// is copied, so both renderers point at the same material.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      _material(other._material),
      _sortingLayerId(other._sortingLayerId),
      _sortingOrder(other._sortingOrder) {
    Register();
}
Renderer::~Renderer() { Remove(Renderers(), this); }

void Renderer::Register() { Renderers().push_back(this); }

const std::vector<Renderer*>& Renderer::All() { return Renderers(); }

std::string Renderer::SortingLayerName() const { return SortingLayer::IDToName(_sortingLayerId); }

void Renderer::SetSortingLayerName(std::string_view name) { _sortingLayerId = SortingLayer::NameToID(name); }

// The activity test comes first, so an inactive mesh renderer skips the component lookup in
// HasContent.
bool Renderer::ShouldDraw() const { return IsActiveAndEnabled() && HasContent(); }

// ---- SpriteRenderer -------------------------------------------------------------

Material* SpriteRenderer::SharedMaterialOrDefault() const {
    Material* m = _material.Get();
    return m != nullptr ? m : Render::FrameRenderer::DefaultSpriteMaterial();
}

Bounds SpriteRenderer::GetBounds() const {
    const Matrix4x4 m = LocalToWorldMatrix(GetTransform());
    const Sprite* s = _sprite.Get();
    if (s == nullptr) return Bounds(m.GetPosition(), Vector3::Zero());
    // Draw mode, size and flips go into the local box, the same values SubmitTo sends, so the
    // bounds describe what is drawn.
    return WorldBounds(m, SpriteGeometry::LocalBounds(s, _drawMode, _size, _flipX, _flipY));
}

void SpriteRenderer::SubmitTo(Render::FrameRenderer& frame) const {
    Render::SpriteDraw d;
    d.sprite = _sprite.Get();
    // Repeats the sprite test of HasContent, so a direct call without ShouldDraw submits nothing.
    if (d.sprite == nullptr) return;
    // Passed on as it is, null included; the default of SharedMaterialOrDefault is not applied
    // here.
    d.material = _material.Get();
    d.localToWorld = LocalToWorldMatrix(GetTransform());
    d.color = _color;
    d.drawMode = _drawMode;
    d.size = _size;
    d.flipX = _flipX;
    d.flipY = _flipY;
    d.sortingLayerId = _sortingLayerId;
    d.sortingOrder = _sortingOrder;
    d.maskInteraction = _maskInteraction;
    d.sequence = Sequence();
    frame.Submit(d);
}

// ---- MeshRenderer -----------------------------------------------------------------

Mesh* MeshRenderer::GetMesh() const {
    // Looked up on each call, so a MeshFilter or mesh swapped at run time takes effect at the next
    // query.
    const SceneObject* o = GetSceneObject();
    const MeshFilter* f = o != nullptr ? o->GetComponent<MeshFilter>() : nullptr;
    return f != nullptr ? f->SharedMesh() : nullptr;
}

bool MeshRenderer::HasContent() const {
    const Mesh* mesh = GetMesh();
    return mesh != nullptr && !mesh->Triangles().empty();
}

Bounds MeshRenderer::GetBounds() const {
    const Matrix4x4 m = LocalToWorldMatrix(GetTransform());
    const Mesh* mesh = GetMesh();
    if (mesh == nullptr) return Bounds(m.GetPosition(), Vector3::Zero());
    // Uses the box stored in the mesh: after SetVertices alone it still describes the old
    // positions.
    return WorldBounds(m, mesh->GetBounds());
}

void MeshRenderer::SubmitTo(Render::FrameRenderer& frame) const {
    Render::MeshDraw d;
    d.mesh = GetMesh();
    // Only a null mesh stops here; the test for an empty triangle list is in HasContent, reached
    // through ShouldDraw.
    if (d.mesh == nullptr) return;
    d.material = _material.Get();
    d.localToWorld = LocalToWorldMatrix(GetTransform());
    d.sortingLayerId = _sortingLayerId;
    d.sortingOrder = _sortingOrder;
    d.sequence = Sequence();
    frame.Submit(d);
}

// ---- SpriteMask ---------------------------------------------------------------------

SpriteMask::SpriteMask() { Masks().push_back(this); }
// Like the renderer's copy, this has to add itself to the list, here the one for masks.
SpriteMask::SpriteMask(const SpriteMask& other)
    : Behaviour(other), _sprite(other._sprite), _alphaCutoff(other._alphaCutoff) {
    Masks().push_back(this);
}
SpriteMask::~SpriteMask() { Remove(Masks(), this); }

const std::vector<SpriteMask*>& SpriteMask::All() { return Masks(); }

bool SpriteMask::ShouldDraw() const { return IsActiveAndEnabled() && _sprite.Get() != nullptr; }

Bounds SpriteMask::GetBounds() const {
    const Matrix4x4 m = LocalToWorldMatrix(GetTransform());
    const Sprite* s = _sprite.Get();
    if (s == nullptr) return Bounds(m.GetPosition(), Vector3::Zero());
    // A mask has no draw mode, size or flip, so the sprite's own bounds are enough.
    return WorldBounds(m, s->GetBounds());
}

void SpriteMask::SubmitTo(Render::FrameRenderer& frame) const {
    Render::MaskDraw d;
    d.sprite = _sprite.Get();
    if (d.sprite == nullptr) return;
    d.localToWorld = LocalToWorldMatrix(GetTransform());
    d.alphaCutoff = _alphaCutoff;
    frame.SubmitMask(d);
}

}  // namespace Engine
