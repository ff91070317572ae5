#pragma once
// The tile bookkeeping shared by the world's tile scroller and the UI's image
// tile scroller: the tiles laid out now and the parked ones, reused before any
// new tile is made. A parked tile is inactive and sits under the scroller's
// pool container. Tile is a small record with a `sceneObject` and a `Root()`
// transform (the one reparented between the container and the pool).
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Framework::Graphics {

template <class Tile>
class TilePool {
public:
    // A parked tile, or a new one from make(Tile&) -> bool; false when neither.
    // The tile comes back active; the caller places it and calls AddUsed.
    template <class Make>
    bool Take(Tile& out, Make&& make) {
        if (!_parked.empty()) {
            out = _parked.back();
            _parked.pop_back();
        } else if (!make(out)) {
            return false;
        }
        if (!out.sceneObject->ActiveSelf()) out.sceneObject->SetActive(true);
        return true;
    }

    void AddUsed(const Tile& tile) { _used.push_back(tile); }

    // Parks every tile laid out now.
    void ParkUsed(Engine::Transform* poolContainer) {
        for (Tile& t : _used) {
            if (t.sceneObject->ActiveSelf()) t.sceneObject->SetActive(false);
            t.Root()->SetParent(poolContainer, false);
            _parked.push_back(t);
        }
        _used.clear();
    }

    void DestroyUsed() {
        for (Tile& t : _used) Engine::DestroyImmediate(t.sceneObject);
        _used.clear();
    }

    void DestroyParked() {
        while (!_parked.empty()) {
            Engine::DestroyImmediate(_parked.back().sceneObject);
            _parked.pop_back();
        }
    }

    // Drops the records without touching the objects (a copy made by
    // instantiation must not share its original's tiles).
    void Forget() {
        _used.clear();
        _parked.clear();
    }

    // Every tile, laid out or parked.
    template <class F>
    void ForEach(F&& f) {
        for (Tile& t : _used) f(t);
        for (Tile& t : _parked) f(t);
    }

    const std::vector<Tile>& Used() const { return _used; }
    int Parked() const { return static_cast<int>(_parked.size()); }

private:
    std::vector<Tile> _used;
    std::vector<Tile> _parked;
};

}  // namespace Framework::Graphics
