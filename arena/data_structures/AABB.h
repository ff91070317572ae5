#pragma once
// Axis-aligned box that grows around circles (a snake's body box). Top is
// the larger y, Bottom the smaller.
#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"

namespace DataStructures {

class AABB {
public:
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
    bool Empty = true;

    void Clear() { Empty = true; }
    void Set(float left, float right, float bottom, float top);
    // At most one horizontal and one vertical edge moves per call.
    void Add(float x, float y, float pointRadius);
    void Add(Engine::Vector2 point, float pointRadius) { Add(point.x, point.y, pointRadius); }
    void Copy(const AABB& src) { *this = src; }
    bool Intersect(const AABB& other, float offset) const;
    bool IsPointInside(float x, float y, float radius) const;
    bool IsPointInside(Engine::Vector2 p, float radius) const { return IsPointInside(p.x, p.y, radius); }
    bool IsPointCrossEdgeOrOutside(float x, float y, float radius) const;
    void Translate(float x, float y);
    void Expand(float size);
    Engine::Vector2 GetRandomPointInside(float pointRadius) const;
    Engine::Bounds ToBounds(float expand) const;

    Engine::Vector2 Center() const { return {Left + (Right - Left) / 2.0f, Bottom + (Top - Bottom) / 2.0f}; }
    Engine::Vector2 Size() const;
    Engine::Vector2 LeftTop() const { return {Left, Top}; }
    Engine::Vector2 RightBottom() const { return {Right, Bottom}; }
};

}  // namespace DataStructures
