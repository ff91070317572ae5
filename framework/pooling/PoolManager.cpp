/*
 * Hands out copies of template objects and takes them back for reuse. Static calls go to the
 * active manager, which finds or makes the pool of the base template; the pool gives its last
 * returned object or a new copy, and the manager sets parent, pose and active state before
 * notifying it. On return the object is notified, deactivated, moved under the pool's container
 * and stored. The _inThePool flag links both paths: spawning clears it, and DespawnInto refuses an
 * object that still has it. Once the application is quitting, objects no longer go back into
 * pools.
 */
#include "framework/pooling/PoolManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/runtime/Runtime.h"

namespace Framework::ObjectPooling {

namespace {
const Engine::LogTag kTag{"[PoolManager] "};

// Lets the error messages name a template that may be null.
std::string NameOf(const Engine::Object* o) { return o != nullptr ? o->Name() : std::string("null"); }
}  // namespace

// --- pool ------------------------------------------------------------------

Pool::Pool(PoolManager& /*manager*/, PoolObject* originalTemplate, Engine::Transform* containerTransform)
    : container(containerTransform), _originalTemplate(originalTemplate) {}

// Takes the most recently returned object first. The result can be empty, either because a stored
// object was destroyed elsewhere or because no copy could be made; GetGo tells the two apart by
// the pool size.
Engine::Ref<PoolObject> Pool::Spawn() {
    if (_objects.empty()) {
        PoolObject* created = CreateNew();
        if (created != nullptr) created->_inThePool = false;
        return created;
    }
    Engine::Ref<PoolObject> object = _objects.back();
    _objects.pop_back();
    if (PoolObject* live = object.Get()) live->_inThePool = false;
    return object;
}

// Copies through the active manager, not the one passed to the constructor, so it gives null while
// no manager is active. Null also results when the template is gone or the copy has no PoolObject.
PoolObject* Pool::CreateNew() {
    PoolManager* active = PoolManager::Instance();
    PoolObject* original = _originalTemplate.Get();
    if (active == nullptr || original == nullptr) return nullptr;
    Engine::SceneObject* copy = active->InstantiateRegular(original->GetSceneObject(), container.Get());
    if (copy == nullptr) return nullptr;
    auto* pooled = copy->GetComponent<PoolObject>();
    copy->SetName(original->GetSceneObject()->Name());
    if (pooled != nullptr) {
        // Ties the copy to its template, the object by which FindPool keys this pool.
        pooled->_baseTemplate = original;
        pooled->_instantiatedFromPool = true;
    }
    return pooled;
}

// Stores the object even if its flag is already set, so callers must rule out a second return
// first, as DespawnInto does; otherwise the same object would be listed twice.
void Pool::Despawn(PoolObject* object) {
    Engine::SceneObject* so = object->GetSceneObject();
    so->SetActive(false);
    so->GetTransform()->SetParent(container.Get(), true);
    if (!object->_inThePool) {
        // The flag is set before the event, so listeners see the object as pooled. It joins the
        // list only after the event, so a listener that spawns from this pool cannot be given this
        // same object.
        object->_inThePool = true;
        object->onDespawned.Invoke(object);
    }
    _objects.emplace_back(object);
}

// Destroys only the idle objects held here; those handed out are not touched. Each entry is popped
// before its object is destroyed, so the list never holds an object being torn down.
void Pool::Clear(bool forceMarkNotInThePool) {
    while (!_objects.empty()) {
        Engine::Ref<PoolObject> ref = _objects.back();
        _objects.pop_back();
        PoolObject* object = ref.Get();
        // The object was already destroyed elsewhere, leaving an empty reference.
        if (object == nullptr) continue;
        if (forceMarkNotInThePool) object->_inThePool = false;
        object->ForceDestroy();
    }
}

// Only grows, and counts idle objects: asking for 3 when 5 are stored changes nothing.
void Pool::Resize(int n) {
    if (Size() >= n) return;
    _objects.reserve(static_cast<std::size_t>(n));
    while (Size() < n) {
        PoolObject* created = CreateNew();
        // Without this exit the loop would never end once copies cannot be made.
        if (created == nullptr) return;
        // A fresh copy takes the normal return path, so it ends up inactive and under the
        // container like a used one.
        Despawn(created);
    }
}

// --- statics -----------------------------------------------------------------

std::vector<Engine::Ref<PoolManager>>& PoolManager::Managers() {
    // Created on first use, so it is ready however early the first manager registers.
    static std::vector<Engine::Ref<PoolManager>> managers;
    return managers;
}

// Returns the static state to that of a fresh start; the quitting flag in particular would
// otherwise stay set for good.
void PoolManager::ResetStatics() {
    Managers().clear();
    instance.Reset();
    _quitting = false;
}

void PoolManager::RegisterStartupHooks(Engine::Runtime& runtime) {
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "PoolManager.Reset", &ResetStatics);
}

PoolManager* PoolManager::Instance() { return instance.Get(); }

bool PoolManager::IsQuitting() {
    // Set once the application starts quitting, for the rest of the run.
    if (!_quitting) {
        const Engine::Runtime* rt = Engine::Runtime::CurrentOrNull();
        // The answer is latched, so it holds even when the runtime can no longer be reached. With
        // no runtime and no earlier quit the result is false.
        if (rt != nullptr && (rt->IsQuitRequested() || rt->HasQuit())) _quitting = true;
    }
    return _quitting;
}

// Drops dead managers, then picks the latest one that has _activateEvenIfExist, or else the
// earliest registered. With A, B and C where only B has the flag, B is active; once B is gone, A
// is.
void PoolManager::ChooseActive() {
    auto& managers = Managers();
    std::erase_if(managers, [](const Engine::Ref<PoolManager>& m) { return !m; });
    instance.Reset();
    if (managers.empty()) return;
    // Tests before decrementing, so the unsigned index counts down to 0 without wrapping.
    for (std::size_t i = managers.size(); i-- > 0;) {
        if (managers[i]->_activateEvenIfExist) {
            instance = managers[i];
            return;
        }
    }
    instance = managers.front();
}

// --- manager lifecycle ---------------------------------------------------------

PoolManager::PoolManager(const PoolManager& other)
    : Engine::Behaviour(other),
      _activateEvenIfExist(other._activateEvenIfExist),
      _poolsContainers(other._poolsContainers),
      _entries(other._entries) {}

// The order matters: prefilling makes copies through Instance(), so this manager has to be
// registered and an active one chosen before InternalAwake runs.
void PoolManager::Awake() {
    Managers().emplace_back(this);
    ChooseActive();
    InternalAwake();
}

void PoolManager::OnDestroy() {
    auto& managers = Managers();
    // Compares raw pointers, so the entry is found without asking whether this object still counts
    // as alive.
    std::erase_if(managers, [this](const Engine::Ref<PoolManager>& m) { return m.RawPointer() == this; });
    // Runs after the removal so that this manager cannot be chosen again.
    ChooseActive();
    for (auto it = _pools.begin(); it != _pools.end(); ++it) it->second->Clear(true);
    _pools.Clear();
}

// Entries without a template are reported and skipped, and the rest are still filled.
void PoolManager::Prefill() {
    for (const ObjectPoolEntry& entry : _entries) {
        PoolObject* original = entry.template_.Get();
        if (original == nullptr) {
            kTag.Error("Couldn't use template null as pooled object. Add 'PoolObject' component on it!");
            continue;
        }
        // Two entries for the same template give the larger count, not the sum: 5 and then 3
        // leaves 5.
        FindPool(original).Resize(entry.count);
    }
}

// Finds the pool or creates it, so it never fails for a valid object. Keying by the base template
// lets a copy lead to the same pool as its template.
Pool& PoolManager::FindPool(PoolObject* original) {
    PoolObject* key = original->BaseTemplate();
    if (auto* pool = _pools.Find(key)) return **pool;
    Engine::Transform* container = GetTransform();
    if (_poolsContainers) {
        const std::string name = "[" + key->GetSceneObject()->Name() + "]";
        // An existing child of that name is reused, so templates with equal names share a
        // container but keep separate pools.
        container = GetTransform()->FindChild(name);
        if (container == nullptr) {
            container = Engine::SceneObject::Create(name, GetTransform())->GetTransform();
        }
    }
    // Pools are held by pointer, so a returned reference stays valid when more pools are added.
    return *_pools.Set(key, std::make_unique<Pool>(*this, key, container));
}

// --- spawning --------------------------------------------------------------------

Engine::SceneObject* PoolManager::GetGo(PoolObject* original, Engine::Vector3 position, Engine::Quaternion rotation,
                                        Engine::Transform* parent, bool changeTransform, bool worldSpace) {
    if (original == nullptr) {
        kTag.Error("Couldn't create template from pool. Add 'PoolObject' component to use pooling! Instantiate as usual");
        return nullptr;
    }
    Pool& pool = FindPool(original);
    Engine::Ref<PoolObject> spawned = pool.Spawn();
    if (!spawned) {
        kTag.Error("Object which already in the pool, was destroyed somewhere in the code! Template '" +
                   NameOf(original->GetSceneObject()) + "'");
        // Each pass discards one dead entry until a live object or a new copy turns up. With one
        // live object below two dead ones, the first Spawn and the first pass use up the dead ones
        // and the second pass succeeds.
        while (!spawned) {
            // Read before Spawn, because Spawn may remove the last dead entry. Only a failure on a
            // pool that was already empty means that copying itself failed.
            const bool wasEmpty = pool.Size() == 0;
            spawned = pool.Spawn();
            if (!spawned && wasEmpty) return nullptr;  // no copy could be made
        }
    }
    PoolObject* copy = spawned.Get();
    Engine::SceneObject* so = copy->GetSceneObject();
    Engine::Transform* t = so->GetTransform();
    t->SetParent(parent, true);
    // Set after the parent, so it overrides whatever reparenting or earlier use did to the scale.
    t->SetLocalScale(original->BaseTemplate()->GetTransform()->LocalScale());
    if (changeTransform) {
        if (worldSpace) {
            t->SetPositionAndRotation(position, rotation);
        } else {
            t->SetLocalPosition(position);
            t->SetLocalRotation(rotation);
        }
    } else {
        // Position and rotation come from the object passed in, which may itself be a spawned
        // copy, whereas the scale comes from its base template.
        const Engine::Transform* source = original->GetTransform();
        t->SetLocalPosition(source->LocalPosition());
        t->SetLocalRotation(source->LocalRotation());
    }
    // Activated only once parent and pose are final; the notification comes last, so it reaches an
    // object that is active and in place.
    so->SetActive(true);
    copy->NotifySpawned();
    return so;
}

Engine::SceneObject* PoolManager::InstantiateRegularStatic(Engine::SceneObject* original, Engine::Vector3 position,
                                                           Engine::Quaternion rotation, Engine::Transform* parent,
                                                           bool changeTransform, bool worldSpace) {
    // Even an unpooled copy needs an active manager, since InstantiateRegular belongs to it.
    PoolManager* active = Instance();
    if (active == nullptr || original == nullptr) return nullptr;
    Engine::SceneObject* copy = active->InstantiateRegular(original, parent);
    if (copy == nullptr) return nullptr;
    copy->SetName(original->Name());
    Engine::Transform* t = copy->GetTransform();
    if (!changeTransform) {
        // Follows the same pose rules as GetGo but leaves the scale alone.
        t->SetLocalPosition(original->GetTransform()->LocalPosition());
        t->SetLocalRotation(original->GetTransform()->LocalRotation());
    } else if (worldSpace) {
        t->SetPositionAndRotation(position, rotation);
    } else {
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
    }
    copy->SetActive(true);
    return copy;
}

Engine::SceneObject* PoolManager::SpawnSceneObject(Engine::SceneObject* original, Engine::Vector3 position,
                                                   Engine::Quaternion rotation, Engine::Transform* parent,
                                                   bool changeTransform, bool worldSpace) {
    if (original == nullptr) return nullptr;
    auto* pooled = original->GetComponent<PoolObject>();
    if (pooled == nullptr) {
        kTag.Error("Couldn't create template '" + original->Name() +
                   "' from pool. Add 'PoolObject' component to use pooling! Instantiate as usual");
        // The object is still created, only outside any pool; a later Destroy will then destroy it
        // for real.
        return InstantiateRegularStatic(original, position, rotation, parent, changeTransform, worldSpace);
    }
    PoolManager* active = Instance();
    return active != nullptr ? active->GetGo(pooled, position, rotation, parent, changeTransform, worldSpace)
                             : nullptr;
}

PoolObject* PoolManager::SpawnPoolObject(PoolObject* original, Engine::Vector3 position, Engine::Quaternion rotation,
                                         Engine::Transform* parent, bool changeTransform, bool worldSpace) {
    PoolManager* active = Instance();
    if (active == nullptr) return nullptr;
    // A null original is passed on, and GetGo reports it.
    Engine::SceneObject* so = active->GetGo(original, position, rotation, parent, changeTransform, worldSpace);
    return so != nullptr ? so->GetComponent<PoolObject>() : nullptr;
}

using Q = Engine::Quaternion;
using V3 = Engine::Vector3;

// Overloads without a position keep the template's local pose; those with one replace it.
Engine::SceneObject* PoolManager::Instantiate(Engine::SceneObject* o) {
    return SpawnSceneObject(o, {}, Q::Identity(), nullptr, false, false);
}
Engine::SceneObject* PoolManager::Instantiate(Engine::SceneObject* o, Engine::Transform* parent) {
    return SpawnSceneObject(o, {}, Q::Identity(), parent, false, false);
}
Engine::SceneObject* PoolManager::Instantiate(Engine::SceneObject* o, V3 p, Q r) {
    return SpawnSceneObject(o, p, r, nullptr, true, true);
}
// With a parent given, position and rotation are local to it. The overload with inWorldSpace
// chooses otherwise.
Engine::SceneObject* PoolManager::Instantiate(Engine::SceneObject* o, V3 p, Q r, Engine::Transform* parent) {
    return SpawnSceneObject(o, p, r, parent, true, false);
}
Engine::SceneObject* PoolManager::Instantiate(Engine::SceneObject* o, V3 p, Q r, Engine::Transform* parent,
                                              bool inWorldSpace) {
    return SpawnSceneObject(o, p, r, parent, true, inWorldSpace);
}
PoolObject* PoolManager::Instantiate(PoolObject* o) { return SpawnPoolObject(o, {}, Q::Identity(), nullptr, false, false); }
PoolObject* PoolManager::Instantiate(PoolObject* o, Engine::Transform* parent) {
    return SpawnPoolObject(o, {}, Q::Identity(), parent, false, false);
}
PoolObject* PoolManager::Instantiate(PoolObject* o, V3 p, Q r) { return SpawnPoolObject(o, p, r, nullptr, true, true); }
PoolObject* PoolManager::Instantiate(PoolObject* o, V3 p, Q r, Engine::Transform* parent) {
    return SpawnPoolObject(o, p, r, parent, true, false);
}
PoolObject* PoolManager::Instantiate(PoolObject* o, V3 p, Q r, Engine::Transform* parent, bool inWorldSpace) {
    return SpawnPoolObject(o, p, r, parent, true, inWorldSpace);
}

// --- despawning --------------------------------------------------------------------

void PoolManager::Destroy(Engine::Object* object) {
    if (object == nullptr) {
        // The cast selects the scene object overload, which reports the null.
        Destroy(static_cast<Engine::SceneObject*>(nullptr));
        return;
    }
    if (auto* so = dynamic_cast<Engine::SceneObject*>(object)) {
        Destroy(so);
        return;
    }
    // Passing a component returns its whole scene object, not just that component.
    if (auto* component = dynamic_cast<Engine::Component*>(object)) {
        Destroy(component->GetSceneObject());
        return;
    }
    kTag.Error(Engine::Format("Can't destroy object '{0}' of type '{1}'", object->Name(), object->GetType().Name()));
}

void PoolManager::Destroy(Engine::SceneObject* o) {
    if (!Engine::IsAlive(o)) {
        kTag.Error("Trying dispose null object");
        return;
    }
    // During shutdown the object is really destroyed, without going through a pool or
    // NotifyDespawned.
    if (IsQuitting()) {
        Engine::Destroy(o);
        return;
    }
    auto* pooled = o->GetComponent<PoolObject>();
    if (pooled == nullptr) {
        kTag.Warning("trying dispose '" + o->Name() + "' which is not pooled object. Call Destroy method instead");
        Engine::Destroy(o);
        return;
    }
    if (PoolManager* active = Instance()) active->DespawnInto(pooled, true, true);
}

void PoolManager::Destroy(PoolObject* p) {
    if (!Engine::IsAlive(p) || p->GetSceneObject() == nullptr) {
        kTag.Error("Trying dispose null object");
        return;
    }
    if (IsQuitting()) {
        p->ForceDestroy();
        return;
    }
    if (PoolManager* active = Instance()) active->DespawnInto(p, true, true);
}

void PoolManager::DespawnInto(PoolObject* pooled, bool notify, bool returnToPool) {
    // Stops a second return, which would list the object twice and later hand it to two users.
    if (pooled->_inThePool) {
        kTag.Error("Trying dispose sceneObject which already in the pool '" + pooled->GetSceneObject()->Name() + "'");
        return;
    }
    // Comes before the pool acts, so the object is told while it is still active and under its old
    // parent.
    if (notify) pooled->NotifyDespawned();
    if (returnToPool) FindPool(pooled).Despawn(pooled);
}

void PoolManager::DisposeGo(Engine::SceneObject* o) {
    // Unlike Destroy, an object without PoolObject is reported and left alive.
    auto* pooled = o != nullptr ? o->GetComponent<PoolObject>() : nullptr;
    if (pooled == nullptr) {
        kTag.Error("trying dispose not pooled object. Object will not destroyed!");
        return;
    }
    DisposeGo(pooled);
}

// While quitting, the object is notified but neither pooled nor destroyed. The pool used is this
// manager's own, not the active one's.
void PoolManager::DisposeGo(PoolObject* p) { DespawnInto(p, true, !IsQuitting()); }

void PoolManager::DeactivateObject(PoolObject* object, Pool* pool) {
    // Goes straight to the pool, with neither the check for a second return nor NotifyDespawned;
    // the pool's own event can still fire.
    if (!IsQuitting() && pool != nullptr) pool->Despawn(object);
}

// --- pools ---------------------------------------------------------------------------

Pool* PoolManager::GetPool(Engine::SceneObject* original) {
    auto* pooled = original != nullptr ? original->GetComponent<PoolObject>() : nullptr;
    if (pooled == nullptr) {
        kTag.Error("Couldn't get pool for template " + NameOf(original) + ". Add 'PoolObject' component to use pooling!");
        return nullptr;
    }
    return GetPool(pooled);
}

// Creates the pool if there is none yet, so null means only a missing manager or a null original.
Pool* PoolManager::GetPool(PoolObject* original) {
    PoolManager* active = Instance();
    return active != nullptr && original != nullptr ? &active->FindPool(original) : nullptr;
}

void PoolManager::DestroyPool(PoolObject* original) {
    if (PoolManager* active = Instance()) active->ClearPool(original);
}

void PoolManager::DestroyPool(Engine::SceneObject* original) {
    if (PoolManager* active = Instance()) active->ClearPool(original);
}

void PoolManager::DestroyAllPools() {
    if (PoolManager* active = Instance()) active->ClearPool();
}

void PoolManager::DestroyManager() {
    if (PoolManager* active = Instance()) Engine::Destroy(active);
    // Instance() gives null from here until ChooseActive runs again.
    instance.Reset();
}

void PoolManager::ClearPool(PoolObject* original) {
    // Empties the pool but keeps it registered, so later spawns refill it with new copies.
    if (original != nullptr) FindPool(original).Clear(true);
}

void PoolManager::ClearPool(Engine::SceneObject* original) {
    auto* pooled = original != nullptr ? original->GetComponent<PoolObject>() : nullptr;
    if (pooled == nullptr) {
        kTag.Error("Couldn't clear pool for template " + NameOf(original) +
                   ". Add 'PoolObject' component to use pooling!");
        return;
    }
    ClearPool(pooled);
}

void PoolManager::ClearPool() {
    // The keys are copied first because FindPool can add a pool, which must not happen while
    // iterating over _pools.
    std::vector<PoolObject*> keys;
    for (auto it = _pools.begin(); it != _pools.end(); ++it) keys.push_back(it->first);
    PoolManager* active = Instance();
    for (PoolObject* key : keys) {
        if (active != nullptr) active->FindPool(key).Clear(true);
    }
    // Frees the pools themselves, so pointers obtained from GetPool must not be used afterwards.
    _pools.Clear();
}

// --- unsupported engine operations ------------------------------------------------------

void PoolManager::Destroy(Engine::Object*, float) { throw Engine::NotSupportedError("Method is not supported"); }
// Throws whatever the argument is, null included, as do the others in this group.
void PoolManager::DestroyImmediate(Engine::Object*) { throw Engine::NotSupportedError("Method is not supported"); }
void PoolManager::DestroyImmediate(Engine::Object*, bool) {
    throw Engine::NotSupportedError("Method is not supported");
}
void PoolManager::FindObjectOfType() { throw Engine::NotSupportedError("Method is not supported"); }
void PoolManager::FindObjectsOfType() { throw Engine::NotSupportedError("Method is not supported"); }
void PoolManager::print(Engine::Object*) { throw Engine::NotSupportedError("Method is not supported"); }

// --- the engine's manager ------------------------------------------------------------------

void PoolManagerEngine::InternalAwake() {
    // Makes room for one pool per entry before Prefill starts adding them.
    _pools.Reserve(_entries.size());
    Prefill();
}

// CreateNew and InstantiateRegularStatic both end here when a manager of this type is active.
Engine::SceneObject* PoolManagerEngine::InstantiateRegular(Engine::SceneObject* original, Engine::Transform* parent) {
    return Engine::Instantiate(original, parent, false);
}

}  // namespace Framework::ObjectPooling
