#pragma once
// Makes a template poolable, and is carried by every copy a pool makes:
// which template the copy belongs to, whether it is idle in a pool, and the
// receivers that hear about spawning and despawning.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Component.h"

namespace Framework::ObjectPooling {

class IPoolNotification {
    SA_INTERFACE(IPoolNotification, "Framework.ObjectPooling.IPoolNotification")

public:
    virtual ~IPoolNotification() = default;
    virtual void OnSpawned() = 0;
    virtual void OnDespawned() = 0;
};

class PoolObject : public Engine::Behaviour {
    SA_COMPONENT(PoolObject, "Framework.ObjectPooling.PoolObject", Engine::Behaviour)

public:
    static constexpr int ExecutionOrder = -100;
    static constexpr bool DisallowMultiple = true;

    enum class NotificationType { None = 0, Interface = 1 };
    using PoolObjectEvent = Engine::Event<PoolObject*>;

    PoolObject() = default;
    // Listeners of onDespawned belong to the original and are not copied.
    PoolObject(const PoolObject& other);

    bool InThePool() const { return _inThePool; }
    Engine::Transform* Transform();
    Engine::SceneObject* SceneObject();
    // The template this object belongs to; a template names itself.
    PoolObject* BaseTemplate();
    bool InstantiatedFromPool() const { return _instantiatedFromPool; }

    // Destroys the scene object without any complaint.
    void ForceDestroy();

    void SearchInterfaces();
    void Initialize();
    void InvokeReset();
    void InvokeDispose();
    void ToPool();

    // Editor-set.
    NotificationType _notificationType = NotificationType::Interface;
    bool _notifyChildren = true;
    bool _lazyChildrenSearch = false;
    PoolObjectEvent onDespawned;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PoolManager;
    friend class Pool;

    void EnsureReceivers();
    void FindReceivers();
    void CollectTree(Engine::SceneObject& object);
    // Receivers from the last found to the first.
    void NotifySpawned();
    void NotifyDespawned();

    Engine::Ref<Engine::Transform> _transform;
    Engine::Ref<Engine::SceneObject> _sceneObject;
    bool _inThePool = false;
    Engine::Ref<PoolObject> _baseTemplate;
    bool _instantiatedFromPool = false;
    std::vector<Engine::Ref<IPoolNotification>> _notificationInterfaces;
    bool _interfacesFound = false;
    bool _forceDestroyed = false;
};

}  // namespace Framework::ObjectPooling
