#pragma once
// The data of a rectangle transform: anchors, pivot, anchored position and
// size delta relative to the parent's rect (zero when the parent has none).
// The anchored values are the truth: the local position follows them and
// follows the parent's rect; setting the local position moves the anchored
// position. The canvas toolkit builds its layout on this.
#include <array>

#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"
#include "engine/scene/Transform.h"

namespace Engine {

class RectTransform : public Transform {
    SA_COMPONENT(RectTransform, "Engine.RectTransform", Transform)

public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 AnchorMin() const noexcept { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const noexcept { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const noexcept { return _pivot; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const noexcept { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const noexcept { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);

    // offsetMin = aP - sD*pivot; offsetMax = aP + sD*(1 - pivot).
    Vector2 OffsetMin() const noexcept;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const noexcept;
    void SetOffsetMax(Vector2 v);

    // (-pivot*size, size) with size = A1 - A0 + sizeDelta.
    Rect GetRect() const;
    // Keeps the anchors: sizeDelta = size - (anchorMax - anchorMin) * parent size.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Bottom-left, top-left, top-right, bottom-right; local or world space.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The parent's rect, zero when the parent is not a rect transform.
    Rect ParentRect() const;

protected:
    void OnLocalChanged() override;
    void OnParentChanged() override;

private:
    // The anchor reference point of the pivot in the parent's space.
    Vector2 AnchorReference() const;
    // Moves the local position to follow the anchored values, then lets rect children follow this rect.
    void Refresh();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace Engine
