/*
 * Lends an object its own copy of a sprite, taken from a shared pool keyed by the source's
 * address. InitFromSprite has to supply the copy before ColorOffset can write to it. Switching the
 * source returns a copy to the pool, while Dispose and the destructor destroy it.
 */
#include "gameplay/legacy/ColorOffsetSprite.h"

#include "engine/render/Sprite.h"

namespace Gameplay {

ColorOffsetSprite::Pool& ColorOffsetSprite::SharedPool() {
    // Held through a pointer: objects destroyed at exit may still release into it.
    static auto* pool = new Pool();
    return *pool;
}

ColorOffsetSprite::~ColorOffsetSprite() { Dispose(); }

std::size_t ColorOffsetSprite::PooledCopies(const Engine::Sprite* source) {
    // A lookup with find, so that asking about an unknown source adds no empty entry.
    const auto it = SharedPool().find(source);
    return it != SharedPool().end() ? it->second.size() : 0;
}

void ColorOffsetSprite::ClearPool() { SharedPool().clear(); }

void ColorOffsetSprite::Release() {
    if (_copy) SharedPool()[_source].push_back(std::move(_copy));
    _copy.reset();
    _source = nullptr;
}

Engine::Sprite* ColorOffsetSprite::InitFromSprite(const Engine::Sprite* source) {
    if (source == _source && _copy) return _copy.get();
    // Comes before the null check, so passing null also hands the current copy back.
    Release();
    if (source == nullptr) return nullptr;
    auto& waiting = SharedPool()[source];
    if (!waiting.empty()) {
        // A pooled copy keeps the uv values its last holder wrote, so ColorOffset has to run after
        // a switch of source.
        _copy = std::move(waiting.back());
        waiting.pop_back();
    } else {
        _copy = Engine::Sprite::CopyWithVertices(*source);
    }
    _source = source;
    const std::size_t n = _copy->Vertices().size();
    if (_offsets.size() != n) _offsets.assign(n, Engine::Vector2{0.0f, 0.0f});
    return _copy.get();
}

void ColorOffsetSprite::ColorOffset(Engine::Vector2 offset) {
    if (!_copy) return;
    for (std::size_t i = 0; i < _offsets.size(); ++i) {
        _offsets[i] = offset;
        _copy->SetUV1(static_cast<int>(i), {offset.x, offset.y, 0.0f, 0.0f});
    }
}

void ColorOffsetSprite::Dispose() {
    _offsets.clear();
    _offsets.shrink_to_fit();
    _copy.reset();
    _source = nullptr;
}

}  // namespace Gameplay
