#pragma once
// Rectangle corners and scaling. The names read with y growing downwards:
// top is yMin, bottom is yMax.
#include "engine/core/Geometry.h"

namespace Framework::Math {

class RectExtensions {
public:
    using Rect = Engine::Rect;
    using Vector2 = Engine::Vector2;

    static Vector2 LeftMiddle(const Rect& rect) { return {rect.xMin(), rect.center().y}; }
    static Vector2 RightMiddle(const Rect& rect) { return {rect.xMax(), rect.center().y}; }
    static Vector2 MiddleTop(const Rect& rect) { return {rect.center().x, rect.yMin()}; }
    static Vector2 MiddleBottom(const Rect& rect) { return {rect.center().x, rect.yMax()}; }
    static Vector2 LeftBottom(const Rect& rect) { return {rect.xMin(), rect.yMax()}; }
    static Vector2 RightTop(const Rect& rect) { return {rect.xMax(), rect.yMin()}; }
    // Same centre, sizes multiplied.
    static Rect Scale(const Rect& rect, float scale) { return Scale(rect, scale, scale); }
    static Rect Scale(const Rect& rect, float scaleX, float scaleY);
    // cutPiece is the right strip of pieceWidth; the rest is returned.
    // pieceWidth is not checked against the width.
    static Rect TrimRight(const Rect& rect, float pieceWidth, Rect& cutPiece);
    // The smallest rectangle holding both.
    static Rect Union(const Rect& rect, const Rect& secondRect);
};

}  // namespace Framework::Math
