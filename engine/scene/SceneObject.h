#pragma once
// Scene objects: a named node of a scene's tree with a transform and ordered
// components. The engine owns them: a scene owns its roots, an object its
// components and children. Keep a Ref<SceneObject> across calls.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {

class Scene;
class Transform;
class RectTransform;

class SceneObject final : public Object {
    SA_TYPE(SceneObject, "Engine.SceneObject", Object)

public:
    // With no parent the object becomes the last root of the active scene. A
    // rect object gets a RectTransform, fixed for its life.
    static SceneObject* Create(std::string name, Transform* parent = nullptr, bool active = true, bool rect = false);

    ~SceneObject() override;

    bool ActiveSelf() const noexcept { return _activeSelf; }
    bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }
    // Acts only on a change of the own flag.
    void SetActive(bool active);

    int Layer() const noexcept { return _layer; }
    // 0..31; out of range logs an error and changes nothing.
    void SetLayer(int layer);
    // This object and its whole subtree, inactive objects included.
    void SetLayerRecursively(int layer);

    const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }
    // Kept for the game's data; the engine ignores them.
    std::uint32_t HideFlags() const noexcept { return _hideFlags; }
    void SetHideFlags(std::uint32_t flags) noexcept { _hideFlags = flags; }

    Transform* GetTransform() const noexcept;
    // Null when the object has a plain transform.
    RectTransform* GetRectTransform() const noexcept;
    // Null for template objects.
    Scene* GetScene() const noexcept { return _scene; }
    bool IsTemplate() const noexcept { return _isTemplate; }
    // Root-first names joined by "/".
    std::string Path() const;

    SceneObject* Parent() const noexcept { return _parent; }
    std::size_t ChildCount() const noexcept { return _children.size(); }
    SceneObject* ChildAt(std::size_t index) const noexcept {
        return index < _children.size() ? _children[index].get() : nullptr;
    }

    // Adds a T (required companions first); its Awake and OnEnable run inside
    // the call when the object is active. A second T where the type allows one
    // per object logs an error and returns null.
    template <typename T>
    T* AddComponent();
    template <typename T>
    T* GetOrAddComponent();

    // The first component that is a T (interfaces too), in component order.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    Component* GetComponent(const TypeInfo& type) const;

    // This object, then its subtree in pre-order (children by index).
    // Without includeInactive inactive subtrees are skipped; the enabled flag never filters.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object, then upwards.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const;

    std::size_t ComponentCount() const noexcept { return _components.size(); }
    Component* ComponentAt(std::size_t index) const noexcept {
        return index < _components.size() ? _components[index].get() : nullptr;
    }
    // The index of a component, or -1.
    int IndexOfComponent(const Component* component) const noexcept;

    // Active for searches: active in hierarchy, or for a template object its
    // own and its ancestors' flags.
    bool ActiveForSearch() const noexcept;

private:
    friend class SceneSystem;
    friend class Transform;
    friend class Scene;

    SceneObject(std::string name, bool rect);
    // Instantiate's copy: name and flags only; components and children are copied by the caller.
    SceneObject(const SceneObject& other);

    // Takes ownership; runs the new component's hooks when the object is live.
    Component* AttachComponent(std::unique_ptr<Component> component);
    void LogDuplicateRefused(const TypeInfo& type) const;

    template <typename... R>
    void AddRequired(Requires<R...>*);

    std::vector<std::unique_ptr<Component>> _components;  // [0] is the transform
    std::vector<std::unique_ptr<SceneObject>> _children;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::string _tag = "Untagged";
    std::uint32_t _hideFlags = 0;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplate = false;
    bool _inDestruction = false;
};

template <typename... R>
void SceneObject::AddRequired(Requires<R...>*) {
    (GetOrAddComponent<R>(), ...);
}

template <typename T>
T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    static_assert(!std::is_base_of_v<Transform, T>, "a transform is fixed at creation");
    static_assert(!std::is_abstract_v<T>, "AddComponent needs a concrete type");
    if constexpr (T::DisallowMultiple) {
        if (GetComponent<T>() != nullptr) {
            LogDuplicateRefused(T::StaticType());
            return nullptr;
        }
    }
    AddRequired(static_cast<typename T::RequiredComponents*>(nullptr));
    return static_cast<T*>(AttachComponent(std::make_unique<T>()));
}

template <typename T>
T* SceneObject::GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) return existing;
    return AddComponent<T>();
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveForSearch()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

namespace Detail {
template <typename T>
void CollectInChildren(const SceneObject& o, std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !o.ActiveForSearch()) return;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        if (auto* t = dynamic_cast<T*>(o.ComponentAt(i))) out.push_back(t);
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectInChildren(*o.ChildAt(i), out, includeInactive);
}
}  // namespace Detail

template <typename T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    Detail::CollectInChildren(*this, out, includeInactive);
}

template <typename T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
        if (!includeInactive && !o->ActiveForSearch()) continue;
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
void SceneObject::GetComponentsInParent(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
        if (!includeInactive && !o->ActiveForSearch()) continue;
        for (const auto& c : o->_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
}

template <typename T>
T* Component::GetComponent() const {
    return _owner != nullptr ? _owner->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner != nullptr ? _owner->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _owner != nullptr ? _owner->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace Engine
