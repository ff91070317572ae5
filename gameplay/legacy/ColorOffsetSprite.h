#pragma once
// A per-vertex colour offset for a sprite: a copy of the source sprite whose
// second uv channel holds one 2D offset per vertex, for a shader that pushes
// each corner's colour. Copies of one source are pooled: a released copy
// serves the next object that shows the same sprite.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector.h"

namespace Engine {
class Sprite;
}

namespace Gameplay {

class ColorOffsetSprite {
public:
    ColorOffsetSprite() = default;
    ColorOffsetSprite(const ColorOffsetSprite&) = delete;
    ColorOffsetSprite& operator=(const ColorOffsetSprite&) = delete;
    ~ColorOffsetSprite();

    // The copy for this source: the current one when the source is unchanged,
    // else the old copy goes back to the pool and a pooled or new copy serves.
    Engine::Sprite* InitFromSprite(const Engine::Sprite* source);
    // Writes the offset into every vertex's second uv.
    void ColorOffset(Engine::Vector2 offset);
    void ColorOffsetUniform(float offset) { ColorOffset({offset, offset}); }
    // Frees the buffer and destroys the copy.
    void Dispose();

    Engine::Sprite* Copy() const { return _copy.get(); }
    const Engine::Sprite* Source() const { return _source; }
    const std::vector<Engine::Vector2>& Offsets() const { return _offsets; }

    // Released copies waiting per source.
    static std::size_t PooledCopies(const Engine::Sprite* source);
    static void ClearPool();

private:
    using Pool = std::unordered_map<const Engine::Sprite*, std::vector<std::unique_ptr<Engine::Sprite>>>;
    static Pool& SharedPool();
    void Release();

    const Engine::Sprite* _source = nullptr;
    std::unique_ptr<Engine::Sprite> _copy;
    std::vector<Engine::Vector2> _offsets;
};

}  // namespace Gameplay
