/*
 * Gathers the receivers around a pooled object and calls them when it is spawned or despawned. The
 * search runs in Awake, or at the first notification if it is lazy, and _interfacesFound records
 * that it is done; Initialize searches again whatever that flag says. Each receiver is checked
 * before its call, so an empty reference is skipped. OnDestroy logs pooled copies that are
 * destroyed instead of being returned.
 */
#include "framework/pooling/PoolObject.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/pooling/PoolManager.h"

namespace Framework::ObjectPooling {

namespace {
// Shared by all searches; a search never re-enters another.
std::vector<IPoolNotification*>& Scratch() {
    static std::vector<IPoolNotification*> scratch;
    return scratch;
}
}  // namespace

// Leaves the cached references, the receivers and _interfacesFound at their defaults. Copied, they
// would tie the new object to the template's transform and receivers and stop it from searching
// its own tree.
PoolObject::PoolObject(const PoolObject& other)
    : Engine::Behaviour(other),
      _notificationType(other._notificationType),
      _notifyChildren(other._notifyChildren),
      _lazyChildrenSearch(other._lazyChildrenSearch),
      _baseTemplate(other._baseTemplate),
      _instantiatedFromPool(other._instantiatedFromPool) {}

Engine::Transform* PoolObject::Transform() {
    if (!_transform) _transform = GetTransform();
    return _transform.Get();
}

Engine::SceneObject* PoolObject::SceneObject() {
    if (!_sceneObject) _sceneObject = GetSceneObject();
    return _sceneObject.Get();
}

PoolObject* PoolObject::BaseTemplate() {
    PoolObject* base = _baseTemplate.Get();
    return base != nullptr ? base : this;
}

void PoolObject::Awake() {
    _transform = GetTransform();
    _sceneObject = GetSceneObject();
    if (_lazyChildrenSearch || _interfacesFound) return;
    // Set even when the type is None, so changing the type to Interface later finds no receivers
    // until Initialize runs.
    _interfacesFound = true;
    if (_notificationType == NotificationType::Interface) FindReceivers();
}

void PoolObject::FindReceivers() {
    _notificationInterfaces.clear();
    Engine::SceneObject* own = SceneObject();
    if (own == nullptr) return;
    if (_notifyChildren) {
        CollectTree(*own);
        return;
    }
    auto& scratch = Scratch();
    own->GetComponents(scratch);
    for (IPoolNotification* r : scratch) _notificationInterfaces.emplace_back(r);
    scratch.clear();
}

void PoolObject::CollectTree(Engine::SceneObject& object) {
    // A nested pooled object keeps its receivers to itself.
    PoolObject* other = object.GetComponent<PoolObject>();
    // Cuts off the whole branch: if child B has its own PoolObject, neither B nor anything below
    // it is searched.
    if (other != nullptr && other != this) return;
    auto& scratch = Scratch();
    object.GetComponents(scratch);
    for (IPoolNotification* r : scratch) _notificationInterfaces.emplace_back(r);
    // Must happen before the loop below, because each child's search uses the same buffer.
    scratch.clear();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectTree(*object.ChildAt(i));
}

void PoolObject::EnsureReceivers() {
    if (_interfacesFound) return;
    _interfacesFound = true;
    if (_notificationType == NotificationType::Interface) FindReceivers();
}

void PoolObject::NotifySpawned() {
    if (_notificationType != NotificationType::Interface) return;
    EnsureReceivers();
    // A parent is stored before its children, so children hear first: with one receiver each on
    // root R and its children X and Y, the list is R, X, Y and the calls go Y, X, R. An empty list
    // skips the loop.
    for (std::size_t i = _notificationInterfaces.size(); i-- > 0;) {
        if (IPoolNotification* r = _notificationInterfaces[i].Get()) r->OnSpawned();
    }
}

void PoolObject::NotifyDespawned() {
    if (_notificationType != NotificationType::Interface) return;
    EnsureReceivers();
    for (std::size_t i = _notificationInterfaces.size(); i-- > 0;) {
        if (IPoolNotification* r = _notificationInterfaces[i].Get()) r->OnDespawned();
    }
}

void PoolObject::SearchInterfaces() {
    if (_interfacesFound) return;
    _interfacesFound = true;
    if (_notificationType == NotificationType::Interface) FindReceivers();
}

void PoolObject::Initialize() {
    if (_notificationType == NotificationType::Interface) FindReceivers();
}

void PoolObject::InvokeReset() {
    EnsureReceivers();
    for (std::size_t i = _notificationInterfaces.size(); i-- > 0;) {
        if (IPoolNotification* r = _notificationInterfaces[i].Get()) r->OnSpawned();
    }
}

void PoolObject::InvokeDispose() {
    EnsureReceivers();
    for (std::size_t i = _notificationInterfaces.size(); i-- > 0;) {
        if (IPoolNotification* r = _notificationInterfaces[i].Get()) r->OnDespawned();
    }
}

void PoolObject::ToPool() {
    if (_inThePool) return;
    // Set before the event, so listeners already see InThePool() as true; a second call returns
    // above and does not raise the event again.
    _inThePool = true;
    onDespawned.Invoke(this);
}

void PoolObject::ForceDestroy() {
    // Must come before the destroy call, since OnDestroy reads it to hold back the warning.
    _forceDestroyed = true;
    Engine::Destroy(GetSceneObject());
}

void PoolObject::OnDestroy() {
    if (!_instantiatedFromPool || PoolManager::IsQuitting()) return;
    Engine::SceneObject* object = GetSceneObject();
    const std::string name = object != nullptr ? object->Name() : Name();
    if (_inThePool) {
        Engine::Log::Error("Destroying PoolObject " + name + " which placed in the pool.");
        return;
    }
    const Engine::Scene* scene = object != nullptr ? object->GetScene() : nullptr;
    // An object whose scene is no longer loaded raises no warning. A non-null scene also proves
    // that object is non-null, so the parent lookup needs no check of its own.
    if (!_forceDestroyed && scene != nullptr && scene->IsLoaded()) {
        const Engine::SceneObject* parent = object->Parent();
        Engine::Log::Warning(Engine::Format(
            "To destroy PoolObject use method 'ForceDestroy'. If you did it by mistake, use 'PoolManager.Destroy' "
            "method instead to return object to pool! Game Object '{0}', parent '{1}'",
            name, parent != nullptr ? parent->Name() : std::string("null")));
    }
}

}  // namespace Framework::ObjectPooling
