#pragma once
// The public object operations: destroy, instantiate, global searches, templates.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Transform;

// Deferred to the end of the frame: until then the object reads alive and
// stays in the tree and in searches, but gets no hooks and no routine steps.
// Destroying a scene object destroys its subtree. Repeats do nothing.
void Destroy(Object* object);
template <typename T>
void Destroy(const Ref<T>& ref) {
    Destroy(ref.GetObject());
}
// At once: hooks run inside the call and every Ref reads empty on return.
void DestroyImmediate(Object* object);
template <typename T>
void DestroyImmediate(const Ref<T>& ref) {
    DestroyImmediate(ref.GetObject());
}

// Instantiate: a deep copy of a template or live object (or of the object of
// a component, returning the copied component). Components are copied with
// their copy constructors; Refs into the original's subtree are re-pointed to
// the copies. The copy has the original's name and local scale, and, when
// active, gets its Awake/OnEnable wave inside the call.
//   no parent: a root of the active scene, the original's local position and
//              rotation as world values;
//   (parent):  local values kept, or with worldSpace the original's world placement;
//   (pos, rot): world values, root of the active scene;
//   (pos, rot, parent): local values under the parent.
SceneObject* Instantiate(const SceneObject* original);
SceneObject* Instantiate(const SceneObject* original, Transform* parent, bool worldSpace = false);
SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation);
SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent);

namespace Detail {
Component* InstantiateComponent(const Component* original, Transform* parent, bool worldSpace, bool hasParent,
                                const Vector3* position, const Quaternion* rotation);
}

template <typename T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original) {
    return static_cast<T*>(Detail::InstantiateComponent(original, nullptr, false, false, nullptr, nullptr));
}
template <typename T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent, bool worldSpace = false) {
    return static_cast<T*>(Detail::InstantiateComponent(original, parent, worldSpace, true, nullptr, nullptr));
}
template <typename T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation) {
    return static_cast<T*>(Detail::InstantiateComponent(original, nullptr, false, false, &position, &rotation));
}
template <typename T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return static_cast<T*>(Detail::InstantiateComponent(original, parent, false, true, &position, &rotation));
}

// Re-points Refs that a byte scan of a copied component can't see.
class RefRemapper {
public:
    virtual ~RefRemapper() = default;
    template <typename T>
    void Remap(Ref<T>& ref) {
        void* moved = Counterpart(ref.SlotIndex(), ref.SlotGeneration(), ref.RawPointer());
        if (moved != nullptr) ref.Repoint(static_cast<T*>(moved));
    }
    template <typename T>
    void Remap(std::vector<Ref<T>>& refs) {
        for (auto& r : refs) Remap(r);
    }

protected:
    // The same sub-object in the copy, or null when the handle points outside the original.
    virtual void* Counterpart(std::uint32_t index, std::uint32_t generation, const void* pointer) = 0;
};

// Templates: inactive, sceneless trees made by a builder on first use and kept
// for the runtime's life. The builder creates the root with SceneObject::Create
// (no parent) and returns it; no hooks run on a template.
namespace Templates {
void Register(std::string name, std::function<SceneObject*()> builder);
bool IsRegistered(std::string_view name);
// Null for an unknown name or a builder that returned nothing.
SceneObject* Get(std::string_view name);
}  // namespace Templates

namespace Detail {
// Every live scene object root to search, in order: loaded scenes in load
// order, then the persistent scene.
void ForEachSearchRoot(const std::function<bool(SceneObject&)>& visit);
}  // namespace Detail

// The first T among active objects of all scenes (templates never match,
// pending destroys do).
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Detail::ForEachSearchRoot([&](SceneObject& root) {
        found = root.GetComponentInChildren<T>(includeInactive);
        return found == nullptr;
    });
    return found;
}

// Every T: loaded scenes in load order, then the persistent scene; roots in
// order, depth-first.
template <typename T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    Detail::ForEachSearchRoot([&](SceneObject& root) {
        Detail::CollectInChildren(root, out, includeInactive);
        return true;
    });
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

// Among active objects.
template <typename T>
std::size_t CountObjectsOfType() {
    std::size_t n = 0;
    std::vector<T*> scratch;
    Detail::ForEachSearchRoot([&](SceneObject& root) {
        scratch.clear();
        Detail::CollectInChildren(root, scratch, false);
        n += scratch.size();
        return true;
    });
    return n;
}

}  // namespace Engine
