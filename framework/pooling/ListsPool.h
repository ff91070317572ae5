#pragma once
// Scratch lists borrowed for per-frame and per-call work and given back,
// instead of allocated each time. Lists move in and out, keeping their
// storage: a borrowed list belongs to the borrower until it is released.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Framework::ObjectPooling {

class IListPool {
public:
    virtual ~IListPool() = default;
};

template <typename T>
class ListPool final : public IListPool {
public:
    explicit ListPool(int defaultCapacity) : _defaultCapacity(defaultCapacity) {}

    std::vector<T> Get() {
        if (_pool.empty()) {
            std::vector<T> list;
            list.reserve(static_cast<std::size_t>(_defaultCapacity));
            return list;
        }
        std::vector<T> list = std::move(_pool.back());
        _pool.pop_back();
        return list;
    }

    // Clears the list (its capacity stays) and keeps it.
    void Release(std::vector<T>&& list) {
        list.clear();
        _pool.push_back(std::move(list));
    }

    std::size_t Count() const { return _pool.size(); }

private:
    std::vector<std::vector<T>> _pool;  // last released on top
    int _defaultCapacity;
};

class ListsPool {
public:
    // Never creates a pool: before the first release of a type every Get is a new list.
    template <typename T>
    static std::vector<T> Get() {
        if (ListPool<T>* pool = Find<T>()) return pool->Get();
        return {};
    }

    template <typename T>
    static void Release(std::vector<T>&& list) {
        ListPool<T>* pool = Find<T>();
        if (pool == nullptr) {
            auto created = std::make_unique<ListPool<T>>(8);
            pool = created.get();
            Pools().emplace(std::type_index(typeid(T)), std::move(created));
        }
        pool->Release(std::move(list));
    }

    template <typename T>
    static bool HasPool() {
        return Find<T>() != nullptr;
    }

private:
    template <typename T>
    static ListPool<T>* Find() {
        auto& pools = Pools();
        auto it = pools.find(std::type_index(typeid(T)));
        return it != pools.end() ? static_cast<ListPool<T>*>(it->second.get()) : nullptr;
    }
    static std::unordered_map<std::type_index, std::unique_ptr<IListPool>>& Pools() {
        // Through a pointer: the pooled lists stay reachable at exit.
        static auto* pools = new std::unordered_map<std::type_index, std::unique_ptr<IListPool>>();
        return *pools;
    }
};

}  // namespace Framework::ObjectPooling
