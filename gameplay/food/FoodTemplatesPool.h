#pragma once
// Views reused frame after frame without switching them off and on: a cycle
// starts by making last cycle's views the first candidates (NewCycle), every
// Get takes one of those if any is left (it stays active), else a switched-off
// one, else a new instance; at the end of the cycle the candidates nobody took
// are switched off (ReleaseAllNotUsed). So a view drawn in consecutive frames
// is never toggled, and instances are made only when more views are wanted
// than ever before.
//   frame 1: Get A, Get B        -> A B active
//   frame 2: Get (A), release    -> A active, B off
//   frame 3: Get (A), Get (B)    -> A B active, B switched on again
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Gameplay {

template <typename T>
class FoodTemplatesPool {
public:
    struct PoolItem {
        T* component = nullptr;
        Engine::Transform* transform = nullptr;
        Engine::SceneObject* sceneObject = nullptr;
    };

    void Init(const T* templateComponent, Engine::Transform* container) {
        _template = templateComponent;
        _container = container;
    }

    void NewCycle() { std::swap(_used, _notUsed); }

    // An empty item (no component) without a template.
    PoolItem Get() {
        std::size_t index;
        if (!_notUsed.empty()) {
            index = _notUsed.back();
            _notUsed.pop_back();
        } else if (!_pool.empty()) {
            index = _pool.back();
            _pool.pop_back();
            _items[index].sceneObject->SetActive(true);
        } else {
            if (_template == nullptr) return {};
            PoolItem made;
            made.component = Engine::Instantiate(_template, _container);
            if (made.component == nullptr) return {};
            made.sceneObject = made.component->GetSceneObject();
            // Templates are kept switched off; their copies draw at once.
            if (!made.sceneObject->ActiveSelf()) made.sceneObject->SetActive(true);
            made.transform = made.component->GetTransform();
            index = _items.size();
            _items.push_back(made);
            // Room for every view in every stack, so later cycles never grow them.
            _pool.reserve(_items.size());
            _notUsed.reserve(_items.size());
            _used.reserve(_items.size());
        }
        _used.push_back(index);
        return _items[index];
    }

    void ReleaseAllNotUsed() {
        for (std::size_t index : _notUsed) {
            _items[index].sceneObject->SetActive(false);
            _pool.push_back(index);
        }
        _notUsed.clear();
    }

    int NumInstances() const { return static_cast<int>(_items.size()); }
    int NumActive() const {
        int n = 0;
        for (const PoolItem& i : _items) n += i.sceneObject->ActiveSelf() ? 1 : 0;
        return n;
    }
    const std::vector<PoolItem>& Items() const { return _items; }

private:
    // Indices into _items, whose entries never move once made.
    std::vector<std::size_t> _pool;
    std::vector<std::size_t> _notUsed;
    std::vector<std::size_t> _used;
    std::vector<PoolItem> _items;
    const T* _template = nullptr;
    Engine::Transform* _container = nullptr;
};

}  // namespace Gameplay
