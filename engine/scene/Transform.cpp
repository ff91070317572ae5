/*
 * Computes world values by recursing up the parent chain, each level applying its own local scale,
 * rotation and translation; nothing is cached, so a query costs time in proportion to depth. World
 * setters convert into the parent's space and end in the local setters, which is how
 * OnLocalChanged gets to run. The hierarchy is not stored here: parents and children are read from
 * the scene object, and changes to them go through SceneSystem.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"

namespace Engine {

namespace {
Vector3 Mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A zero scale can't be inverted: that axis collapses to 0 instead of a NaN.
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vector3 Div(const Vector3& a, const Vector3& b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }
}  // namespace

// Null both for a root and for a transform with no scene object; the recursive methods below take
// null as the end of the chain.
Transform* Transform::Parent() const noexcept {
    SceneObject* o = GetSceneObject();
    return o != nullptr && o->Parent() != nullptr ? o->Parent()->GetTransform() : nullptr;
}

// A transform without a parent is its own root, so the result is never null.
Transform* Transform::Root() const noexcept {
    const Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return const_cast<Transform*>(t);
}

// Scale, then rotation, then translation, then the same in the parent. With position (10,0,1), 90
// degrees about z and scale (2,2,1), the point (1,0,0) becomes (2,0,0), (0,2,0) and finally
// (10,2,1).
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = _localPosition + _localRotation * Mul(_localScale, local);
    if (const Transform* parent = Parent()) return parent->TransformPoint(p);
    return p;
}

// Undoes TransformPoint in reverse: the ancestors first, then translation, rotation and scale. An
// axis with zero scale comes back as 0, so a round trip loses that coordinate.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = world;
    if (const Transform* parent = Parent()) p = parent->InverseTransformPoint(world);
    return Div(Quaternion::Inverse(_localRotation) * (p - _localPosition), _localScale);
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    Vector3 v = _localRotation * Mul(_localScale, local);
    if (const Transform* parent = Parent()) return parent->TransformVector(v);
    return v;
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    Vector3 v = world;
    if (const Transform* parent = Parent()) v = parent->InverseTransformVector(world);
    return Div(Quaternion::Inverse(_localRotation) * v, _localScale);
}

// Starts at the parent because an object's own rotation and scale don't move its origin.
Vector3 Transform::Position() const {
    if (const Transform* parent = Parent()) return parent->TransformPoint(_localPosition);
    return _localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    if (const Transform* parent = Parent()) {
        SetLocalPosition(parent->InverseTransformPoint(world));
    } else {
        SetLocalPosition(world);
    }
}

Quaternion Transform::Rotation() const {
    if (const Transform* parent = Parent()) return parent->Rotation() * _localRotation;
    return _localRotation;
}

// Solves parent * local = world for local; quaternion products don't commute, so the inverse has
// to stand on the left.
void Transform::SetRotation(const Quaternion& world) {
    if (const Transform* parent = Parent()) {
        SetLocalRotation(Quaternion::Inverse(parent->Rotation()) * world);
    } else {
        SetLocalRotation(world);
    }
}

// Two separate setter calls, so OnLocalChanged runs twice.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies per axis and ignores rotation, so below a rotated parent with uneven scale it only
// approximates the real stretch, which LocalToWorldMatrix does hold.
Vector3 Transform::LossyScale() const {
    if (const Transform* parent = Parent()) return Mul(parent->LossyScale(), _localScale);
    return _localScale;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (const Transform* parent = Parent()) return parent->LocalToWorldMatrix() * local;
    return local;
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    if (worldSpace) {
        SetPosition(Position() + delta);
    } else {
        // TransformDirection rotates without scaling, so the delta keeps its length in world units
        // whatever the object's scale.
        SetPosition(Position() + TransformDirection(delta));
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes.
        SetRotation(r * Rotation());
    } else {
        // Multiplying on the right turns about the object's own axes, so the parent's rotation
        // isn't needed.
        SetLocalRotation(_localRotation * r);
    }
}

std::size_t Transform::ChildCount() const noexcept {
    SceneObject* o = GetSceneObject();
    return o != nullptr ? o->ChildCount() : 0;
}

Transform* Transform::GetChild(std::size_t index) const noexcept {
    SceneObject* o = GetSceneObject();
    SceneObject* c = o != nullptr ? o->ChildAt(index) : nullptr;
    return c != nullptr ? c->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    SceneObject* o = GetSceneObject();
    if (o == nullptr) return;
    // A parent that has no scene object is passed on as null, the same as no parent.
    SceneSystem::Get().Reparent(*o, parent != nullptr ? parent->GetSceneObject() : nullptr, keepWorld);
}

// A linear scan over the siblings, or over the scene's roots for an object without a parent. 0 is
// also the fallback when nothing is found, so it doesn't prove that the object comes first.
std::size_t Transform::GetSiblingIndex() const noexcept {
    SceneObject* o = GetSceneObject();
    if (o == nullptr) return 0;
    if (SceneObject* p = o->Parent()) {
        for (std::size_t i = 0; i < p->ChildCount(); ++i) {
            if (p->ChildAt(i) == o) return i;
        }
        return 0;
    }
    if (Scene* s = o->GetScene()) {
        for (std::size_t i = 0; i < s->RootCount(); ++i) {
            if (s->RootAt(i) == o) return i;
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (SceneObject* o = GetSceneObject()) SceneSystem::Get().SetSiblingIndex(*o, index);
}

// The cast gives the largest size_t, an index beyond any real sibling.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

Transform* Transform::FindChild(std::string_view name) const {
    const std::size_t n = ChildCount();
    for (std::size_t i = 0; i < n; ++i) {
        Transform* c = GetChild(i);
        if (c->GetSceneObject()->Name() == name) return c;
    }
    return nullptr;
}

// Takes one segment per step: "B/Deep" finds B, then looks for "Deep" among B's children. Only the
// first child matching a segment is followed, with no return to a later sibling of the same name.
// An empty segment, as from a leading slash, looks for a child with an empty name.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* t = this;
    while (t != nullptr) {
        const std::size_t slash = nameOrPath.find('/');
        if (slash == std::string_view::npos) return t->FindChild(nameOrPath);
        t = t->FindChild(nameOrPath.substr(0, slash));
        nameOrPath = nameOrPath.substr(slash + 1);
    }
    return nullptr;
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const noexcept {
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

// Always takes child 0, because each SetParent shortens the list; an increasing index would skip
// children. They become roots in their old order.
void Transform::DetachChildren() {
    while (ChildCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

namespace Detail {
std::unique_ptr<Transform> MakeTransform(bool rect) {
    if (rect) return std::make_unique<RectTransform>();
    return std::make_unique<Transform>();
}
}  // namespace Detail

}  // namespace Engine
