#pragma once
// Single-component reads and writes of transforms, child lookups by name, and
// scene-object helpers, in place of repeated inline code across the game.
// Angles are degrees. Hierarchy searches use reused scratch lists, so warm
// calls allocate nothing (except those that return a new collection).
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/utils/ListExtensions.h"

namespace SceneExtensionsDetail {

// ASCII case-insensitive equality: object names are identifiers.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToLower(std::string_view s);

template <typename T>
Engine::SceneObject* OwnerOf(const T* c) {
    return c->GetSceneObject();
}

}  // namespace SceneExtensionsDetail

class TransformExtensions {
public:
    using Transform = Engine::Transform;
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;

    // World Euler Z; writing keeps X and Y.
    static float RotationZ(const Transform& t) { return t.EulerAngles().z; }
    static void RotationZ(Transform& t, float angleDeg);
    static void AddRotationZ(Transform& t, float offsetDeg);
    static float LocalRotationZ(const Transform& t) { return t.LocalEulerAngles().z; }
    static void LocalRotationZ(Transform& t, float angleDeg);
    static void AddLocalRotationX(Transform& t, float offsetDeg);
    static void AddLocalRotationY(Transform& t, float offsetDeg);
    static void AddLocalRotationZ(Transform& t, float offsetDeg);

    // World X and Y, Z kept.
    static void PositionXY(Transform& t, float x, float y);
    static void PositionXY(Transform& t, Vector2 position) { PositionXY(t, position.x, position.y); }
    static void PositionX(Transform& t, float value);
    static void PositionY(Transform& t, float value);
    static void PositionZ(Transform& t, float value);
    static void LocalPosition(Transform& t, float x, float y);
    static void LocalPositionX(Transform& t, float value);
    static void LocalPositionY(Transform& t, float value);
    static void LocalPositionZ(Transform& t, float value);
    static void TranslateXY(Transform& t, float tx, float ty);
    static void LocalTranslateXY(Transform& t, float tx, float ty);
    // Local scale X and Y, Z kept.
    static void Scale(Transform& t, float sx, float sy);
    static void Scale(Transform& t, float scale) { t.SetLocalScale({scale, scale, scale}); }

    // One component of a UI rectangle's size delta, offsets or anchored
    // position; the other component is kept.
    using RectTransform = Engine::RectTransform;
    static void SizeDeltaX(RectTransform& r, float value) { r.SetSizeDelta({value, r.SizeDelta().y}); }
    static void SizeDeltaY(RectTransform& r, float value) { r.SetSizeDelta({r.SizeDelta().x, value}); }
    static void OffsetMaxX(RectTransform& r, float value) { r.SetOffsetMax({value, r.OffsetMax().y}); }
    static void OffsetMaxY(RectTransform& r, float value) { r.SetOffsetMax({r.OffsetMax().x, value}); }
    static void OffsetMinX(RectTransform& r, float value) { r.SetOffsetMin({value, r.OffsetMin().y}); }
    static void OffsetMinY(RectTransform& r, float value) { r.SetOffsetMin({r.OffsetMin().x, value}); }
    static void AnchoredPositionX(RectTransform& r, float value) {
        r.SetAnchoredPosition({value, r.AnchoredPosition().y});
    }
    static void AnchoredPositionY(RectTransform& r, float value) {
        r.SetAnchoredPosition({r.AnchoredPosition().x, value});
    }

    // The local scale that gives that world scale under the parent; an axis
    // whose quotient is not finite (a zero parent scale) gets 1.
    static void SetGlobalScale(Transform& t, const Vector3& globalScale);

    static std::vector<Transform*> GetTopLevelChildren(const Transform& t);
    template <typename T>
    static std::vector<T*> GetTopLevelChildren(const Transform& t) {
        std::vector<T*> out;
        out.reserve(t.ChildCount());
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            if (T* c = t.GetChild(i)->GetSceneObject()->template GetComponent<T>()) out.push_back(c);
        }
        return out;
    }

    // The transform itself and its active descendants, depth first, whose
    // name (lower-cased when asked) is one of names.
    static std::vector<Transform*> GetChildrenByNames(const Transform& t, const std::set<std::string, std::less<>>& names,
                                                      bool compareLowerCaseNames = false);

    // Not recursive: the first direct child (active by its own flag unless
    // includeInactive). Recursive: the transform itself and its subtree, depth
    // first. Null when nothing matches.
    static Transform* GetChildByName(const Transform& t, std::string_view name, bool searchRecursively = true,
                                     bool matchCase = true, bool includeInactive = true) {
        return GetChildByName<Transform>(t, name, searchRecursively, matchCase, includeInactive);
    }
    template <typename T>
    static T* GetChildByName(const Transform& t, std::string_view name, bool searchRecursively = true,
                             bool matchCase = true, bool includeInactive = true) {
        const std::string lowered = matchCase ? std::string() : SceneExtensionsDetail::ToLower(name);
        const auto matches = [&](const Engine::SceneObject* o) {
            return matchCase ? o->Name() == name : SceneExtensionsDetail::EqualsIgnoreCase(o->Name(), lowered);
        };
        if (!searchRecursively) {
            for (std::size_t i = 0; i < t.ChildCount(); ++i) {
                Engine::SceneObject* child = t.GetChild(i)->GetSceneObject();
                if (!includeInactive && !child->ActiveSelf()) continue;
                if (!matches(child)) continue;
                if (T* c = child->template GetComponent<T>()) return c;
            }
            return nullptr;
        }
        ListExtensionsDetail::ScratchList<T*> scratch;
        t.GetSceneObject()->GetComponentsInChildren(scratch.List(), includeInactive);
        for (T* c : scratch.List()) {
            if (matches(c->GetSceneObject())) return c;
        }
        return nullptr;
    }
};

class SceneObjectExtensions {
public:
    using SceneObject = Engine::SceneObject;

    template <typename T>
    static T* GetOrAddComponent(SceneObject& go) {
        return go.GetOrAddComponent<T>();
    }
    // Touches the flag only when it differs, so no hook runs for nothing.
    static void SetActiveIfNot(SceneObject& go, bool active) {
        if (go.ActiveSelf() != active) go.SetActive(active);
    }
    // Inactive descendants included.
    static void SetLayerRecursively(SceneObject& go, int layerNumber) { go.SetLayerRecursively(layerNumber); }

    // The union box of the renderers of the object and its descendants (only
    // enabled ones on active objects unless includeInactive); the zero box
    // when none counts.
    static Engine::Bounds GetRendererBounds(const SceneObject& go, bool includeInactive = false);
    // Also pivotOffset = the object's local position - the box centre.
    static Engine::Bounds GetRendererBounds(const SceneObject& go, Engine::Vector3& pivotOffset,
                                            bool includeInactive = false);
};

class EngineExtensions {
public:
    // Bit (layer mod 32) of the mask: layer 33 tests bit 1.
    static bool Contains(std::int32_t mask, int layer) {
        const int bit = ((layer % 32) + 32) % 32;
        return (static_cast<std::uint32_t>(mask) & (1u << bit)) != 0;
    }

    // The components T of the descendants, without those of the transform's
    // own object. Removal fills holes from the end, so the order is depth first
    // only when the own object carries no T.
    template <typename T>
    static void GetComponentsOnlyInChildren(const Engine::Transform& transform, std::vector<T*>& result,
                                            bool includeInactive = true) {
        const Engine::SceneObject* own = transform.GetSceneObject();
        own->GetComponentsInChildren(result, includeInactive);
        for (int i = static_cast<int>(result.size()) - 1; i >= 0; --i) {
            if (result[static_cast<std::size_t>(i)]->GetSceneObject() == own) {
                ListExtensions::RemoveAndReplaceByLast(result, i);
            }
        }
    }
    template <typename T>
    static std::vector<T*> GetComponentsOnlyInChildren(const Engine::Transform& transform, bool includeInactive = true) {
        std::vector<T*> result;
        GetComponentsOnlyInChildren(transform, result, includeInactive);
        return result;
    }
};
