/*
 * Edge arithmetic for a box grown circle by circle: after a clear the first circle sets all four
 * edges, later ones push edges outward, and the overlap and containment queries read the result.
 * The Empty flag alone tells whether the edges mean anything, so those queries test it before any
 * edge.
 */
#include "arena/data_structures/AABB.h"

#include <cmath>

#include "framework/utils/RandomHelper.h"

namespace DataStructures {

void AABB::Set(float left, float right, float bottom, float top) {
    Left = left;
    Right = right;
    Bottom = bottom;
    Top = top;
    Empty = false;
}

void AABB::Add(float x, float y, float r) {
    // Clear leaves the old edges in place, so the first circle has to replace them rather than
    // extend them.
    if (Empty) {
        Set(x - r, x + r, y - r, y + r);
        return;
    }
    if (x - r < Left) {
        Left = x - r;
    } else if (x + r > Right) {
        Right = x + r;
    }
    if (y + r > Top) {
        Top = y + r;
    } else if (y - r < Bottom) {
        Bottom = y - r;
    }
}

bool AABB::Intersect(const AABB& other, float offset) const {
    if (Empty) return false;
    // The comparisons are strict, so at offset 0 boxes that only share an edge do not intersect.
    return Left < other.Right + offset && Right > other.Left - offset && Top > other.Bottom - offset &&
           Bottom < other.Top + offset;
}

bool AABB::IsPointInside(float x, float y, float r) const {
    if (Empty) return false;
    return x - r >= Left && x + r <= Right && y + r <= Top && y - r >= Bottom;
}

bool AABB::IsPointCrossEdgeOrOutside(float x, float y, float r) const {
    if (Empty) return false;
    // True as soon as the circle's bounding square touches the box, edges included.
    return x + r >= Left && x - r <= Right && y - r <= Top && y + r >= Bottom;
}

void AABB::Translate(float x, float y) {
    Left += x;
    Right += x;
    Top += y;
    Bottom += y;
}

void AABB::Expand(float size) {
    Left -= size;
    Right += size;
    Top += size;
    Bottom -= size;
    Empty = false;
}

Engine::Vector2 AABB::GetRandomPointInside(float r) const {
    const float x = Framework::Utils::RandomHelper::RangeFull(Left + r, Right - r);
    const float y = Framework::Utils::RandomHelper::RangeFull(Bottom + r, Top - r);
    return {x, y};
}

Engine::Vector2 AABB::Size() const { return {std::fabs(Right - Left), std::fabs(Bottom - Top)}; }

Engine::Bounds AABB::ToBounds(float expand) const {
    const Engine::Vector2 c = Center();
    const Engine::Vector2 s = Size();
    return Engine::Bounds(Engine::Vector3(c.x, c.y, 0.0f),
                          Engine::Vector3(s.x + 2.0f * expand, s.y + 2.0f * expand, 0.0f));
}

}  // namespace DataStructures
