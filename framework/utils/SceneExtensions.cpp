/*
 * Edits single components of transforms, looks up children and measures renderer boxes. The
 * transform setters take a whole vector, so a helper reads the current one, replaces or offsets a
 * component and writes everything back, in world or local space according to the getter and setter
 * it pairs. The hierarchy searches collect into a ScratchList that lives for the call, then return
 * a result of their own.
 */
#include "framework/utils/SceneExtensions.h"

#include "engine/core/Mathf.h"
#include "framework/math/VectorExtensions.h"

namespace SceneExtensionsDetail {

namespace {
// Maps only A to Z and ignores the locale; other bytes, such as those of UTF-8 sequences, pass
// unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Lower maps one char to one char, so strings of different length can't match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::string ToLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

}  // namespace SceneExtensionsDetail

using Engine::Transform;
using Engine::Vector3;
using Framework::Math::VectorExtensions;

void TransformExtensions::RotationZ(Transform& t, float angleDeg) {
    t.SetEulerAngles(VectorExtensions::SetZ(t.EulerAngles(), angleDeg));
}

// Adds to the Euler angle that the transform reports at this moment; no running total is kept
// between calls.
void TransformExtensions::AddRotationZ(Transform& t, float offsetDeg) {
    const Vector3 e = t.EulerAngles();
    t.SetEulerAngles({e.x, e.y, e.z + offsetDeg});
}

void TransformExtensions::LocalRotationZ(Transform& t, float angleDeg) {
    t.SetLocalEulerAngles(VectorExtensions::SetZ(t.LocalEulerAngles(), angleDeg));
}

void TransformExtensions::AddLocalRotationX(Transform& t, float offsetDeg) {
    const Vector3 e = t.LocalEulerAngles();
    t.SetLocalEulerAngles({e.x + offsetDeg, e.y, e.z});
}

void TransformExtensions::AddLocalRotationY(Transform& t, float offsetDeg) {
    const Vector3 e = t.LocalEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y + offsetDeg, e.z});
}

void TransformExtensions::AddLocalRotationZ(Transform& t, float offsetDeg) {
    const Vector3 e = t.LocalEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, e.z + offsetDeg});
}

void TransformExtensions::PositionXY(Transform& t, float x, float y) {
    t.SetPosition(VectorExtensions::SetXY(t.Position(), x, y));
}

void TransformExtensions::PositionX(Transform& t, float value) {
    t.SetPosition(VectorExtensions::SetX(t.Position(), value));
}

void TransformExtensions::PositionY(Transform& t, float value) {
    t.SetPosition(VectorExtensions::SetY(t.Position(), value));
}

void TransformExtensions::PositionZ(Transform& t, float value) {
    t.SetPosition(VectorExtensions::SetZ(t.Position(), value));
}

void TransformExtensions::LocalPosition(Transform& t, float x, float y) {
    t.SetLocalPosition(VectorExtensions::SetXY(t.LocalPosition(), x, y));
}

void TransformExtensions::LocalPositionX(Transform& t, float value) {
    t.SetLocalPosition(VectorExtensions::SetX(t.LocalPosition(), value));
}

void TransformExtensions::LocalPositionY(Transform& t, float value) {
    t.SetLocalPosition(VectorExtensions::SetY(t.LocalPosition(), value));
}

void TransformExtensions::LocalPositionZ(Transform& t, float value) {
    t.SetLocalPosition(VectorExtensions::SetZ(t.LocalPosition(), value));
}

// The offset runs along the world axes, whatever the object's own rotation.
void TransformExtensions::TranslateXY(Transform& t, float tx, float ty) {
    const Vector3 p = t.Position();
    t.SetPosition({p.x + tx, p.y + ty, p.z});
}

// The offset is in the parent's space, so the parent's rotation and scale affect the distance
// moved in the world.
void TransformExtensions::LocalTranslateXY(Transform& t, float tx, float ty) {
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition({p.x + tx, p.y + ty, p.z});
}

// Unlike the overload with one factor, which also overwrites Z.
void TransformExtensions::Scale(Transform& t, float sx, float sy) {
    t.SetLocalScale(VectorExtensions::SetXY(t.LocalScale(), sx, sy));
}

// Without a parent, local and world scale are the same. Otherwise the wanted scale is divided by
// the parent's, axis by axis: 6 under a parent scale of 2 gives a local 3.
void TransformExtensions::SetGlobalScale(Transform& t, const Vector3& globalScale) {
    if (t.Parent() == nullptr) {
        t.SetLocalScale(globalScale);
        return;
    }
    // Must come before LossyScale is read: with a local scale of 1, the world scale reported is
    // what the parents contribute. The old local scale would otherwise be divided in as well.
    t.SetLocalScale(Vector3::One());
    const Vector3 w = t.LossyScale();
    // Any non-finite quotient, 0/0 as well as x/0, means the parent has no
    // scale on that axis: 1 keeps the axis usable instead of NaN.
    const auto quotient = [](float g, float s) {
        const float q = g / s;
        return Engine::Mathf::IsFinite(q) ? q : 1.0f;
    };
    t.SetLocalScale({quotient(globalScale.x, w.x), quotient(globalScale.y, w.y), quotient(globalScale.z, w.z)});
}

// Direct children in index order, with no check of their active flag.
std::vector<Transform*> TransformExtensions::GetTopLevelChildren(const Transform& t) {
    std::vector<Transform*> out;
    out.reserve(t.ChildCount());
    for (std::size_t i = 0; i < t.ChildCount(); ++i) out.push_back(t.GetChild(i));
    return out;
}

// With compareLowerCaseNames only the object's name is lowered, so the set must already hold
// lower-case names: "Door" matches the entry "door", but an entry "Door" can't match. Several
// objects with the same name are all returned.
std::vector<Transform*> TransformExtensions::GetChildrenByNames(const Transform& t,
                                                                const std::set<std::string, std::less<>>& names,
                                                                bool compareLowerCaseNames) {
    ListExtensionsDetail::ScratchList<Transform*> scratch;
    t.GetSceneObject()->GetComponentsInChildren(scratch.List(), false);
    // A separate vector, because the scratch list is only borrowed for this call.
    std::vector<Transform*> out;
    for (Transform* c : scratch.List()) {
        const std::string& name = c->GetSceneObject()->Name();
        const bool found = compareLowerCaseNames ? names.count(SceneExtensionsDetail::ToLower(name)) != 0
                                                 : names.count(name) != 0;
        if (found) out.push_back(c);
    }
    return out;
}

Engine::Bounds SceneObjectExtensions::GetRendererBounds(const SceneObject& go, bool includeInactive) {
    ListExtensionsDetail::ScratchList<Engine::Renderer*> scratch;
    go.GetComponentsInChildren(scratch.List(), includeInactive);
    Engine::Bounds box;
    bool first = true;
    for (const Engine::Renderer* r : scratch.List()) {
        // The search filters by active objects, not by the renderer's own switch, so disabled
        // renderers are dropped here.
        if (!includeInactive && !r->IsEnabled()) continue;
        // The first box replaces the default one instead of joining it. Otherwise the zero box
        // would pull the origin in: a renderer spanning 10 to 12 would give 0 to 12.
        if (first) {
            box = r->GetBounds();
            first = false;
        } else {
            box.Encapsulate(r->GetBounds());
        }
    }
    return box;
}

Engine::Bounds SceneObjectExtensions::GetRendererBounds(const SceneObject& go, Engine::Vector3& pivotOffset,
                                                        bool includeInactive) {
    const Engine::Bounds box = GetRendererBounds(go, includeInactive);
    // With the object at (0, 0, 0) and the box centre at (0, 1, 0), the offset is (0, -1, 0). When
    // no renderer counts, the centre is zero and the offset equals the local position.
    pivotOffset = go.GetTransform()->LocalPosition() - box.center;
    return box;
}
