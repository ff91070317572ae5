#pragma once
// Plain object pools of the arena. Pooled objects never move in memory:
// food, bots and views keep pointers to them. A pool owns every object it
// made and frees them when it goes; callers borrow them between Get and
// Dispose.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace DataStructures {

template <typename T>
class ObjectsPool {
public:
    using Constructor = std::function<std::unique_ptr<T>()>;

    explicit ObjectsPool(int initialCapacity = 0, Constructor constructor = nullptr)
        : _constructor(constructor ? std::move(constructor) : Constructor([] { return std::make_unique<T>(); })) {
        for (int i = 0; i < initialCapacity; ++i) _pool.push_back(Make());
    }
    ObjectsPool(const ObjectsPool&) = delete;
    ObjectsPool& operator=(const ObjectsPool&) = delete;

    // The most recently returned item, or a new one.
    T* Get() {
        if (_pool.empty()) return Make();
        T* item = _pool.back();
        _pool.pop_back();
        return item;
    }

    // Keeps the item again; nothing is reset or checked.
    void Dispose(T* item) { _pool.push_back(item); }

    // Forgets the idle items; they are freed with the pool.
    void Clear() { _pool.clear(); }
    const std::vector<T*>& Iterate() const { return _pool; }
    std::size_t IdleCount() const { return _pool.size(); }

protected:
    T* Make() {
        _owned.push_back(_constructor());
        return _owned.back().get();
    }

    std::vector<T*> _pool;
    Constructor _constructor;

private:
    std::vector<std::unique_ptr<T>> _owned;
};

class IObjectsPoolItem {
public:
    virtual ~IObjectsPoolItem() = default;
    virtual bool InPool() const = 0;
    virtual void SetInPool(bool value) = 0;
    virtual void Spawned() = 0;
    virtual void Despawned() = 0;
};

// Tells its items when they are taken and returned, and refuses a second return.
template <typename T>
class ObjectsPoolWithNotification {
public:
    using Constructor = typename ObjectsPool<T>::Constructor;

    explicit ObjectsPoolWithNotification(int initialCapacity = 0, Constructor constructor = nullptr)
        : _inner(initialCapacity, std::move(constructor)) {
        // Taking and returning one at a time would hand back the same item each time.
        for (T* item : _inner.Iterate()) item->SetInPool(true);
    }

    T* Get() {
        if (_inner.IdleCount() == 0) return _inner.Get();  // new: no notification
        T* item = _inner.Get();
        if (!item->InPool()) Engine::Log::Error(Engine::Format("Object {0} is already spawned!", Describe(item)));
        item->SetInPool(false);
        item->Spawned();
        return item;
    }

    void Dispose(T* item) {
        if (item->InPool()) {
            Engine::Log::Error(Engine::Format("Object {0} is already in the pool!", Describe(item)));
            return;
        }
        item->Despawned();
        _inner.Dispose(item);
        item->SetInPool(true);
    }

    void Clear() { _inner.Clear(); }
    const std::vector<T*>& Iterate() const { return _inner.Iterate(); }

private:
    static std::string Describe(const T* item) {
        if constexpr (requires { item->ToString(); }) {
            return item->ToString();
        } else {
            return Engine::Format("{0}", reinterpret_cast<std::uintptr_t>(item));
        }
    }

    ObjectsPool<T> _inner;
};

// The game's own static pool of lists per element type.
template <typename T>
class ListPool {
public:
    static std::vector<T>* Get() { return Pool().Get(); }
    static void Release(std::vector<T>* list) {
        list->clear();
        Pool().Dispose(list);
    }

private:
    static ObjectsPool<std::vector<T>>& Pool() {
        // Held through a pointer: lists lent out at exit stay reachable.
        static auto* s_ListPool = new ObjectsPool<std::vector<T>>(8);
        return *s_ListPool;
    }
};

}  // namespace DataStructures
