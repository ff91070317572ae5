#pragma once
// The quads both snake body builders emit (the live SnakeRender and the
// preview SnakeMesh): a sprite laid along a heading, and a hat or glasses
// sprite placed on a head. Each appends four vertices with their 4D uv,
// colour and atlas rectangle, and two triangles (0, 2, 1), (2, 3, 1).
#include <vector>

#include "arena/snake/ISkinDef.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace Engine {
class Sprite;
}

namespace Arena {

struct SnakeQuadLists {
    std::vector<Engine::Vector3>& vertices;
    std::vector<Engine::Vector4>& uvs;
    std::vector<Engine::Color>& colors;
    std::vector<Engine::Vector4>& clipping;
    std::vector<int>& triangles;

    void Quad(const Engine::Vector2 corners[4], const float us[4], const float vs[4], float colorOffset,
              const Engine::Color& color, const Engine::Vector4& rect);

    // A full-width sprite centred on pos along angle a: half height r x s, half
    // length the same times the sprite's width / height. `half` starts it at pos.
    void SpriteQuad(Engine::Vector2 pos, const Engine::Sprite* sprite, const Engine::Vector4& rect,
                    const Engine::Color& color, float colorOffset, float r, float a, float s, bool half);

    // A worn item on a head at pos heading a, turned by extra; r is the head
    // radius (times its scale), pivot the item sprite's normalized pivot.
    void HatQuad(Engine::Vector2 pos, float a, float extra, const HatParameters& hat, float itemScale, float r,
                 const Engine::Sprite& sprite, Engine::Vector2 pivot, const Engine::Vector4& rect,
                 const Engine::Color& color, float colorOffset);

    // The body pair of one point: right side, then left side.
    void BodyPair(Engine::Vector2 pos, float a, float r, float z, float u, float colorOffset,
                  const Engine::Color& color, const Engine::Vector4& rect);
    // Two triangles joining the pair at `first` to the pair after it.
    void JoinPairs(int first);
};

}  // namespace Arena
