/*
 * Resizes, splits and merges rectangles held as a corner plus width and height, returning the
 * result by value.
 */
#include "framework/math/RectExtensions.h"

#include "engine/core/Mathf.h"

namespace Framework::Math {

using Engine::Rect;

Rect RectExtensions::Scale(const Rect& rect, float scaleX, float scaleY) {
    const Engine::Vector2 c = rect.center();
    const float hw = scaleX * 0.5f * rect.width;
    const float hh = scaleY * 0.5f * rect.height;
    return {c.x - hw, c.y - hh, 2.0f * hw, 2.0f * hh};
}

// With a width of 10 and a pieceWidth of 3, the strip starts at x + 7. cutPiece must not be the
// same object as rect, since it is written before rect is read again.
Rect RectExtensions::TrimRight(const Rect& rect, float pieceWidth, Rect& cutPiece) {
    cutPiece = Rect(rect.x + rect.width - pieceWidth, rect.y, pieceWidth, rect.height);
    return {rect.x, rect.y, rect.width - pieceWidth, rect.height};
}

Rect RectExtensions::Union(const Rect& rect, const Rect& secondRect) {
    namespace Mathf = Engine::Mathf;
    const float xMin = Mathf::Min(rect.xMin(), secondRect.xMin());
    const float yMin = Mathf::Min(rect.yMin(), secondRect.yMin());
    const float xMax = Mathf::Max(rect.xMax(), secondRect.xMax());
    const float yMax = Mathf::Max(rect.yMax(), secondRect.yMax());
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

}  // namespace Framework::Math
