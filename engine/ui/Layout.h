#pragma once
// Automatic layout on the canvas.
//
// Layout elements report sizes (min, preferred, flexible, per axis, with a
// priority); layout controllers set sizes and positions (groups place their
// children, self controllers such as fitters size their own rect).
//
// A rebuild of a layout root runs four passes over its subtree:
//   1. CalculateLayoutInputHorizontal, bottom-up (children before parents);
//   2. SetLayoutHorizontal, top-down;
//   3. CalculateLayoutInputVertical, bottom-up;
//   4. SetLayoutVertical, top-down.
// Top-down, an object's self controllers run first, then its other
// controllers, each group in component order (a component that must prepare
// a grid, such as a cell-size adapter, goes before the grid), then its
// children. A subtree without controllers at its top is not walked.
//
// LayoutRebuilder::MarkLayoutForRebuild(rect) walks up from the rect while
// the parent holds an enabled layout group and queues the topmost one for
// this frame's canvas update (CanvasUpdateRegistry), so a child's new
// preferred size relays out its group in the same frame.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace Engine {

class ILayoutElement {
    SA_INTERFACE(ILayoutElement, "Engine.UI.ILayoutElement")

public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    // A negative value means "no opinion".
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // Among the elements of one rect the highest priority that has an opinion wins.
    virtual int layoutPriority() const = 0;
};

class ILayoutController {
    SA_INTERFACE(ILayoutController, "Engine.UI.ILayoutController")

public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its children; rebuild marks pass up through it.
class ILayoutGroup : public ILayoutController {
    SA_INTERFACE(ILayoutGroup, "Engine.UI.ILayoutGroup", ILayoutController)
};

// A controller of its own rect; runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController {
    SA_INTERFACE(ILayoutSelfController, "Engine.UI.ILayoutSelfController", ILayoutController)
};

// A child that a layout group leaves out while ignoreLayout holds.
class ILayoutIgnorer {
    SA_INTERFACE(ILayoutIgnorer, "Engine.UI.ILayoutIgnorer")

public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// Which rect properties a component drives. Kept so that code written
// against a tracker reads the same; it records nothing (no editor to lock
// fields in).
enum class DrivenTransformProperties : std::uint32_t {
    None = 0,
    AnchoredPositionX = 1 << 1,
    AnchoredPositionY = 1 << 2,
    AnchorMinX = 1 << 8,
    AnchorMinY = 1 << 9,
    AnchorMaxX = 1 << 10,
    AnchorMaxY = 1 << 11,
    SizeDeltaX = 1 << 12,
    SizeDeltaY = 1 << 13,
    PivotX = 1 << 14,
    PivotY = 1 << 15,
    All = 0xFFFFFFFFu,
};
constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

struct DrivenRectTransformTracker {
    void Add(const Object* /*driver*/, RectTransform* /*rect*/, DrivenTransformProperties /*properties*/) {}
    void Clear() {}
};

namespace LayoutUtility {
using Axis = RectTransform::Axis;
// The rect's layout sizes from its elements; 0 when none has an opinion.
float GetMinSize(const RectTransform& rect, int axis);
// At least the min size.
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
float GetMinWidth(const RectTransform& rect);
float GetPreferredWidth(const RectTransform& rect);
float GetFlexibleWidth(const RectTransform& rect);
float GetMinHeight(const RectTransform& rect);
float GetPreferredHeight(const RectTransform& rect);
float GetFlexibleHeight(const RectTransform& rect);
// The winning value of a property: the highest priority with a value of 0
// or more; among equal priorities the largest value. `source` (optional)
// gets the element that gave it.
float GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&), float defaultValue,
                        ILayoutElement** source = nullptr);
}  // namespace LayoutUtility

class LayoutRebuilder final : public ICanvasElement {
public:
    // Queues the layout root above the rect (see the top of this file).
    static void MarkLayoutForRebuild(RectTransform& rect);
    // The four passes on the rect's subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);

    void Rebuild(CanvasUpdate executing) override;
    Transform* transform() override;
    void LayoutComplete() override;

private:
    static void MarkRootForRebuild(RectTransform& root);
    Ref<RectTransform> _root;
};

}  // namespace Engine
