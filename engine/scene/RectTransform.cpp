/*
 * Converts between anchored layout values and a transform's local position, in both directions.
 * Setters store a value and call Refresh, which recomputes the position and passes down through
 * rect children; OnLocalChanged goes the other way and derives the anchored position. Rects are
 * worked out on demand through the chain of rect parents, so no stored size can go stale.
 */
#include "engine/scene/RectTransform.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(Parent())) return p->GetRect();
    return Rect::Zero();
}

// With a parent rect from -50 to 50, anchors 0 and 1 and pivot 0.5, the result is 0 on that axis.
Vector2 RectTransform::AnchorReference() const {
    const Rect p = ParentRect();
    const Vector2 a0 = p.min() + _anchorMin * p.size();
    const Vector2 a1 = p.min() + _anchorMax * p.size();
    return a0 + (a1 - a0) * _pivot;
}

Rect RectTransform::GetRect() const {
    const Rect p = ParentRect();
    const Vector2 size = (_anchorMax - _anchorMin) * p.size() + _sizeDelta;
    return Rect(-(_pivot * size), size);
}

void RectTransform::Refresh() {
    const Vector3 lp = LocalPosition();
    const Vector2 xy = AnchorReference() + _anchoredPosition;
    SetLocalPositionQuiet(Vector3(xy.x, xy.y, lp.z));
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->Refresh();
    }
}

// The position is already set here, so only the anchored value is derived from it.
void RectTransform::OnLocalChanged() {
    const Vector3 lp = LocalPosition();
    _anchoredPosition = Vector2(lp.x, lp.y) - AnchorReference();
}

void RectTransform::OnParentChanged() { Refresh(); }

void RectTransform::SetAnchorMin(Vector2 v) {
    _anchorMin = v;
    Refresh();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    _anchorMax = v;
    Refresh();
}
void RectTransform::SetPivot(Vector2 v) {
    _pivot = v;
    Refresh();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    _anchoredPosition = v;
    Refresh();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    _sizeDelta = v;
    Refresh();
}

Vector2 RectTransform::OffsetMin() const noexcept { return _anchoredPosition - _sizeDelta * _pivot; }
Vector2 RectTransform::OffsetMax() const noexcept {
    return _anchoredPosition + _sizeDelta * (Vector2::One() - _pivot);
}

// Moves one edge and keeps OffsetMax. From size 100, position 0 and pivot 0.5, setting -30 gives
// size 80 and position 10, so the maximum stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 delta = v - OffsetMin();
    _sizeDelta -= delta;
    _anchoredPosition += delta * (Vector2::One() - _pivot);
    Refresh();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 delta = v - OffsetMax();
    _sizeDelta += delta;
    _anchoredPosition += delta * _pivot;
    Refresh();
}

// With a parent width of 200, anchors 0 to 1 and a size of 150, the stored delta is -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parentSize = ParentRect().size();
    if (axis == Axis::Horizontal) {
        _sizeDelta.x = size - (_anchorMax.x - _anchorMin.x) * parentSize.x;
    } else {
        _sizeDelta.y = size - (_anchorMax.y - _anchorMin.y) * parentSize.y;
    }
    Refresh();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> c = GetLocalCorners();
    for (auto& v : c) v = TransformPoint(v);
    return c;
}

}  // namespace Engine
