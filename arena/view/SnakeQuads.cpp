/*
 * Computes snake geometry and appends it to vertex, uv, colour, clipping and index lists owned by
 * the caller. SpriteQuad and HatQuad work out four corners and pass them to Quad, while BodyPair
 * and JoinPairs grow a strip two vertices at a time. The four per-vertex lists grow in step, so
 * one index addresses the same vertex in each of them.
 */
#include "arena/view/SnakeQuads.h"

#include <cmath>

#include "engine/render/Sprite.h"

namespace Arena {

namespace {

using Engine::Vector2;

Vector2 Rotate(Vector2 v, float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void SnakeQuadLists::Quad(const Vector2 corners[4], const float us[4], const float vs[4], float colorOffset,
                          const Engine::Color& color, const Engine::Vector4& rect) {
    // Taken before the pushes, so the indices stay right when the lists already hold other
    // geometry.
    const int base = static_cast<int>(vertices.size());
    for (int k = 0; k < 4; ++k) {
        vertices.push_back({corners[k].x, corners[k].y, 0.0f});
        uvs.push_back({us[k], vs[k], colorOffset, 0.0f});
        colors.push_back(color);
        clipping.push_back(rect);
    }
    for (int k : {0, 2, 1, 2, 3, 1}) triangles.push_back(base + k);
}

void SnakeQuadLists::SpriteQuad(Vector2 pos, const Engine::Sprite* sprite, const Engine::Vector4& rect,
                                const Engine::Color& color, float colorOffset, float r, float a, float s,
                                bool half) {
    const float rr = r * s;
    const float aspect = sprite != nullptr && sprite->GetRect().height > 0.0f
                             ? sprite->GetRect().width / sprite->GetRect().height
                             : 1.0f;
    // With r 2, s 1 and a 200 x 100 sprite, aspect is 2 and length 4, so at angle 0 the full quad
    // spans 8 by 4.
    const float length = rr * aspect;
    const Vector2 dir{std::cos(a), std::sin(a)};
    const Vector2 n{std::sin(a), -std::cos(a)};
    const Vector2 back = half ? pos : pos - dir * length;
    const Vector2 front = pos + dir * length;
    const Vector2 corners[4] = {back + n * rr, front + n * rr, back - n * rr, front - n * rr};
    // A half sprite starts at its middle column, so the part drawn keeps the scale and place it
    // has in the full quad.
    const float u0 = half ? 0.5f : 0.0f;
    const float us[4] = {u0, 1.0f, u0, 1.0f};
    const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Quad(corners, us, vs, colorOffset, color, rect);
}

void SnakeQuadLists::HatQuad(Vector2 pos, float a, float extra, const HatParameters& hat, float itemScale, float r,
                             const Engine::Sprite& sprite, Vector2 pivot, const Engine::Vector4& rect,
                             const Engine::Color& color, float colorOffset) {
    const float sz = hat.scale * r * itemScale;
    const float w = sprite.GetRect().height > 0.0f ? sz * (sprite.GetRect().width / sprite.GetRect().height) : sz;
    Vector2 v = Rotate(pivot * (2.0f * sz), -hat.rotation);
    // v is kept with y pointing down; the minus on v.y below flips it, which makes this a turn by
    // +(a + extra). With a 0, extra a quarter turn, no pivot shift and offset (0, 1), v becomes
    // (r, 0), one radius ahead of pos.
    v = Rotate(v + hat.offset * r, -(a + extra));
    const Vector2 centre{pos.x + v.x, pos.y - v.y};
    const float bc = std::cos(a + extra + hat.rotation);
    const float cs = std::sin(a + extra + hat.rotation);
    const Vector2 along{bc, cs};
    const Vector2 across{cs, -bc};
    const Vector2 back = centre - along * w;
    const Vector2 front = centre + along * w;
    const Vector2 corners[4] = {back + across * sz, front + across * sz, back - across * sz, front - across * sz};
    const float us[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Quad(corners, us, vs, colorOffset, color, rect);
}

void SnakeQuadLists::BodyPair(Vector2 pos, float a, float r, float z, float u, float colorOffset,
                              const Engine::Color& color, const Engine::Vector4& rect) {
    const float s = std::sin(a);
    const float c = std::cos(a);
    vertices.push_back({pos.x + r * s, pos.y - r * c, z});
    vertices.push_back({pos.x - r * s, pos.y + r * c, z});
    uvs.push_back({u, 0.0f, colorOffset, 0.0f});
    uvs.push_back({u, 1.0f, colorOffset, 0.0f});
    colors.push_back(color);
    colors.push_back(color);
    clipping.push_back(rect);
    clipping.push_back(rect);
}

void SnakeQuadLists::JoinPairs(int first) {
    // The indices reach first + 3, so the caller must append another pair right after this one.
    // The winding matches Quad when pairs run from tail to head.
    for (int k : {0, 1, 2, 2, 1, 3}) triangles.push_back(first + k);
}

}  // namespace Arena
