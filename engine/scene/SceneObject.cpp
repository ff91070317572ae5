/*
 * Implements the tree node that owns its components and children. Operations that can run hooks,
 * such as creation, activation and attaching a component, are handed to the current SceneSystem,
 * which keeps flags, lists and hook order in step. Activation and attaching fall back to a plain
 * change of the object's own data when no system is current, whereas creation needs one. Searches
 * and paths work directly on the parent, child and component links.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace Detail {
std::unique_ptr<Transform> MakeTransform(bool rect);
}

// The transform goes in first and is wired up by hand, without the system's Attach. The rest of
// the class counts on it being component 0.
SceneObject::SceneObject(std::string name, bool rect) : Object(std::move(name)) {
    std::unique_ptr<Transform> t = Detail::MakeTransform(rect);
    t->_owner = this;
    _components.push_back(std::move(t));
}

// The new copy has no components yet, not even a transform, so GetTransform must not be called
// until the caller has copied them in.
SceneObject::SceneObject(const SceneObject& other)
    : Object(other),
      _tag(other._tag),
      _hideFlags(other._hideFlags),
      _layer(other._layer),
      _activeSelf(other._activeSelf) {}

SceneObject::~SceneObject() {
    // Children first, then components in reverse, so nothing outlives what it sits on.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent, bool active, bool rect) {
    return SceneSystem::Get().CreateObject(std::move(name), parent != nullptr ? parent->GetSceneObject() : nullptr,
                                           active, rect);
}

void SceneObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    if (SceneSystem* s = SceneSystem::GetOrNull()) {
        s->SetActive(*this, active);
    } else {
        // Without a system there are no hooks to run, so the own flag changes and the hierarchy
        // flag stays as it was.
        _activeSelf = active;
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error(Format("A layer must be in 0..31: {0} given for '{1}'", layer, Path()));
        return;
    }
    _layer = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error(Format("A layer must be in 0..31: {0} given for '{1}'", layer, Path()));
        return;
    }
    _layer = layer;
    for (auto& c : _children) c->SetLayerRecursively(layer);
}

// The unchecked cast holds because slot 0 is filled at creation and the system refuses to destroy
// a transform on its own.
Transform* SceneObject::GetTransform() const noexcept { return static_cast<Transform*>(_components.front().get()); }

RectTransform* SceneObject::GetRectTransform() const noexcept {
    return dynamic_cast<RectTransform*>(_components.front().get());
}

std::string SceneObject::Path() const {
    if (_parent == nullptr) return Name();
    return _parent->Path() + "/" + Name();
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : _components) {
        if (IsInstanceOf(c.get(), type)) return c.get();
    }
    return nullptr;
}

int SceneObject::IndexOfComponent(const Component* component) const noexcept {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (_components[i].get() == component) return static_cast<int>(i);
    }
    return -1;
}

bool SceneObject::ActiveForSearch() const noexcept {
    // A template's hierarchy flag is kept false, so its answer has to come from the own flags up
    // the parent chain: one inactive ancestor makes it false.
    if (!_isTemplate) return _activeInHierarchy;
    for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
        if (!o->_activeSelf) return false;
    }
    return true;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    // The system may return null here, when the component was destroyed by its own Awake or
    // OnEnable. The path below runs no hooks and gives no sequence number.
    if (SceneSystem* s = SceneSystem::GetOrNull()) return s->Attach(*this, std::move(component));
    Component* c = component.get();
    c->_owner = this;
    _components.push_back(std::move(component));
    return c;
}

void SceneObject::LogDuplicateRefused(const TypeInfo& type) const {
    Log::Error(Format("Can't add {0} to '{1}': the object already has one and allows only one", type.Name(), Path()));
}

}  // namespace Engine
