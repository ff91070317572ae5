/*
 * Turns spawn and despawn calls into work on pools held by a manager component. The component
 * templates funnel into SpawnComponent, which passes the scene object carrying the component to
 * SpawnSceneObject and then looks up the same type on the copy. Two flags travel with such a
 * request: changeTransform says whether the caller gave a position and rotation, worldSpace how to
 * read them. Each manager has its own _pools, while the active instance and the quitting flag are
 * static and so shared. PoolManager is abstract; PoolManagerEngine supplies the two hooks it
 * leaves open.
 */
#pragma once
// Pooling of scene objects made from templates: one pool per template and
// manager. Spawning takes an idle copy from the active manager's pool (or
// makes one); despawning deactivates the copy and returns it. The static
// operations replace the engine's Instantiate and Destroy for pooled objects.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SlotOrderedMap.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/pooling/PoolObject.h"

namespace Engine {
class Runtime;
}

namespace Framework::ObjectPooling {

class PoolManager;

class Pool {
public:
    Pool(PoolManager& manager, PoolObject* originalTemplate, Engine::Transform* container);
    // Counts references, not live copies: an idle copy destroyed from outside still adds 1 until
    // its entry is removed. Copies in use are not counted, so 0 does not mean that the pool never
    // made one.
    int Size() const { return static_cast<int>(_objects.size()); }
    PoolObject* Template() const { return _originalTemplate.Get(); }
    Engine::Transform* Container() const { return container.Get(); }

    // May hand out a copy that was destroyed behind the pool's back: check it.
    Engine::Ref<PoolObject> Spawn();
    PoolObject* CreateNew();
    void Despawn(PoolObject* object);
    void Clear(bool forceMarkNotInThePool);
    void Resize(int n);

    Engine::Ref<Engine::Transform> container;

private:
    std::vector<Engine::Ref<PoolObject>> _objects;  // idle; the last is spawned next
    Engine::Ref<PoolObject> _originalTemplate;
};

// Cannot be created directly, since the constructors are protected and InternalAwake and
// InstantiateRegular are pure virtual.
class PoolManager : public Engine::Behaviour {
    SA_TYPE(PoolManager, "Framework.ObjectPooling.PoolManager", Engine::Behaviour)

public:
    static constexpr int ExecutionOrder = -320000;
    int GetExecutionOrder() const noexcept override { return ExecutionOrder; }

    class ObjectPoolEntry {
    public:
        Engine::Ref<PoolObject> template_;
        int count = 0;
    };

    // Editor-set.
    bool _activateEvenIfExist = true;
    bool _poolsContainers = true;
    std::vector<ObjectPoolEntry> _entries;

    // --- spawning through the active manager ---
    static Engine::SceneObject* Instantiate(Engine::SceneObject* original);
    static Engine::SceneObject* Instantiate(Engine::SceneObject* original, Engine::Transform* parent);
    static Engine::SceneObject* Instantiate(Engine::SceneObject* original, Engine::Vector3 position,
                                            Engine::Quaternion rotation);
    static Engine::SceneObject* Instantiate(Engine::SceneObject* original, Engine::Vector3 position,
                                            Engine::Quaternion rotation, Engine::Transform* parent);
    static Engine::SceneObject* Instantiate(Engine::SceneObject* original, Engine::Vector3 position,
                                            Engine::Quaternion rotation, Engine::Transform* parent, bool inWorldSpace);

    static PoolObject* Instantiate(PoolObject* original);
    static PoolObject* Instantiate(PoolObject* original, Engine::Transform* parent);
    static PoolObject* Instantiate(PoolObject* original, Engine::Vector3 position, Engine::Quaternion rotation);
    static PoolObject* Instantiate(PoolObject* original, Engine::Vector3 position, Engine::Quaternion rotation,
                                   Engine::Transform* parent);
    static PoolObject* Instantiate(PoolObject* original, Engine::Vector3 position, Engine::Quaternion rotation,
                                   Engine::Transform* parent, bool inWorldSpace);

    // A component of the template's scene object; returns the copy's T.
    template <typename T>
        requires(std::is_base_of_v<Engine::Component, T> && !std::is_same_v<T, PoolObject>)
    static T* Instantiate(T* original) {
        // changeTransform is false here, which marks the empty position and identity rotation as
        // fillers rather than values from the caller.
        return SpawnComponent(original, {}, Engine::Quaternion::Identity(), nullptr, false, false);
    }
    // The constraint shuts out PoolObject itself, so a PoolObject pointer goes to the plain
    // overloads above. A class derived from PoolObject does match, because is_same compares exact
    // types.
    template <typename T>
        requires(std::is_base_of_v<Engine::Component, T> && !std::is_same_v<T, PoolObject>)
    static T* Instantiate(T* original, Engine::Transform* parent) {
        return SpawnComponent(original, {}, Engine::Quaternion::Identity(), parent, false, false);
    }
    template <typename T>
        requires(std::is_base_of_v<Engine::Component, T> && !std::is_same_v<T, PoolObject>)
    static T* Instantiate(T* original, Engine::Vector3 position, Engine::Quaternion rotation) {
        // Without a parent there is no local space to place the copy in, so the position is passed
        // as a world one.
        return SpawnComponent(original, position, rotation, nullptr, true, true);
    }
    // Passing a parent, even a null one, changes how the position is read: Instantiate(t, p, r)
    // sends worldSpace as true, Instantiate(t, p, r, parent) sends false, and Instantiate(t, p, r,
    // parent, true) sends true again.
    template <typename T>
        requires(std::is_base_of_v<Engine::Component, T> && !std::is_same_v<T, PoolObject>)
    static T* Instantiate(T* original, Engine::Vector3 position, Engine::Quaternion rotation,
                          Engine::Transform* parent, bool inWorldSpace = false) {
        return SpawnComponent(original, position, rotation, parent, true, inWorldSpace);
    }

    // --- despawning ---
    static void Destroy(Engine::Object* object);
    static void Destroy(Engine::SceneObject* object);
    static void Destroy(PoolObject* object);

    // --- pools of the active manager ---
    static Pool* GetPool(Engine::SceneObject* original);
    static Pool* GetPool(PoolObject* original);
    static void DestroyPool(PoolObject* original);
    static void DestroyPool(Engine::SceneObject* original);
    static void DestroyAllPools();
    static void DestroyManager();
    static bool Active() { return Instance() != nullptr; }
    static PoolManager* Instance();
    // PoolObject::OnDestroy asks this and logs nothing when it is true.
    static bool IsQuitting();

    // --- instance operations ---
    const std::vector<ObjectPoolEntry>& Entries() const { return _entries; }
    void ClearPool();
    void ClearPool(PoolObject* original);
    void ClearPool(Engine::SceneObject* original);
    Engine::SceneObject* GetGo(PoolObject* original, Engine::Vector3 position, Engine::Quaternion rotation,
                               Engine::Transform* parent, bool changeTransform, bool worldSpace);
    void DisposeGo(Engine::SceneObject* object);
    void DisposeGo(PoolObject* object);
    void DeactivateObject(PoolObject* object, Pool* pool);
    // The pool of a template on this manager, made when absent.
    Pool& FindPool(PoolObject* original);

    // --- engine operations this facade does not support ---
    [[deprecated("Method is not supported")]] static void Destroy(Engine::Object* object, float delay);
    // The attribute only draws a compiler warning; a call still compiles.
    [[deprecated("Method is not supported")]] static void DestroyImmediate(Engine::Object* object);
    [[deprecated("Method is not supported")]] static void DestroyImmediate(Engine::Object* object,
                                                                           bool allowDestroyingAssets);
    [[deprecated("Method is not supported")]] static void FindObjectOfType();
    [[deprecated("Method is not supported")]] static void FindObjectsOfType();
    [[deprecated("Method is not supported")]] static void print(Engine::Object* message);

    static void RegisterStartupHooks(Engine::Runtime& runtime);

protected:
    PoolManager() = default;
    // Has to be written out, because _pools holds unique_ptr values and cannot be copied member by
    // member. The defaulted copy constructor of PoolManagerEngine runs this one for its base part.
    PoolManager(const PoolManager& other);

    void Awake() override;
    void OnDestroy() override;
    virtual void InternalAwake() = 0;
    // Receives a parent but no position or rotation, so a caller that has those must apply them to
    // the result.
    virtual Engine::SceneObject* InstantiateRegular(Engine::SceneObject* original, Engine::Transform* parent) = 0;

    void Prefill();

    // Owns the pools. The unique_ptr keeps a Pool at one address even if the map moves its
    // entries, so pointers and references to it last until its entry is removed or replaced. The
    // raw key does not keep the template alive; use it for lookup and take the object from
    // Pool::Template().
    Engine::SlotOrderedMap<PoolObject*, std::unique_ptr<Pool>> _pools;

private:
    // Lets Pool reach the protected InstantiateRegular through the manager reference it is given.
    friend class Pool;

    static Engine::SceneObject* SpawnSceneObject(Engine::SceneObject* original, Engine::Vector3 position,
                                                 Engine::Quaternion rotation, Engine::Transform* parent,
                                                 bool changeTransform, bool worldSpace);
    static PoolObject* SpawnPoolObject(PoolObject* original, Engine::Vector3 position, Engine::Quaternion rotation,
                                       Engine::Transform* parent, bool changeTransform, bool worldSpace);
    template <typename T>
    static T* SpawnComponent(T* original, Engine::Vector3 position, Engine::Quaternion rotation,
                             Engine::Transform* parent, bool changeTransform, bool worldSpace) {
        // A null template yields null instead of being dereferenced on the next line.
        if (original == nullptr) return nullptr;
        Engine::SceneObject* copy = SpawnSceneObject(original->GetSceneObject(), position, rotation, parent,
                                                     changeTransform, worldSpace);
        // The component is found by type, not by its place on the template, so with several T on
        // one object the result need not correspond to original. Null means that no copy came back
        // or that it has no T.
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    static Engine::SceneObject* InstantiateRegularStatic(Engine::SceneObject* original, Engine::Vector3 position,
                                                         Engine::Quaternion rotation, Engine::Transform* parent,
                                                         bool changeTransform, bool worldSpace);
    static void ChooseActive();
    static void ResetStatics();
    void DespawnInto(PoolObject* object, bool notify, bool returnToPool);

    static std::vector<Engine::Ref<PoolManager>>& Managers();
    static inline Engine::Ref<PoolManager> instance;
    static inline bool _quitting = false;
};

class PoolManagerEngine : public PoolManager {
    SA_COMPONENT(PoolManagerEngine, "Framework.ObjectPooling.PoolManagerEngine", PoolManager)

public:
    PoolManagerEngine() = default;
    // Public, unlike the base's copy constructor, so a concrete manager can be copied from
    // outside.
    PoolManagerEngine(const PoolManagerEngine& other) = default;

protected:
    void InternalAwake() override;
    Engine::SceneObject* InstantiateRegular(Engine::SceneObject* original, Engine::Transform* parent) override;
};

}  // namespace Framework::ObjectPooling
