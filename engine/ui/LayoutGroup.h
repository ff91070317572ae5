#pragma once
// Layout groups: components that place the children of their rect (Layout.h
// has the passes). A group collects its active rect children, leaving out
// those whose layout ignorer says so; it is itself a layout element (its
// sizes come from its children), so groups nest and content size fitters can
// size a rect to its group.
//
// Children are placed from the group's top-left corner (y down), inside the
// padding, and aligned by childAlignment within the free space.
#include <cstdint>
#include <vector>

#include "engine/core/TextAnchor.h"
#include "engine/core/Vector.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
    SA_COMPONENT(LayoutGroup, "Engine.UI.LayoutGroup", UIBehaviour, ILayoutElement, ILayoutGroup)

public:
    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    // The children of the last collection (CalculateLayoutInputHorizontal).
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return GetTotalMinSize(0); }
    float preferredWidth() const override { return GetTotalPreferredSize(0); }
    float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
    float minHeight() const override { return GetTotalMinSize(1); }
    float preferredHeight() const override { return GetTotalPreferredSize(1); }
    float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
    int layoutPriority() const override { return 0; }

    // Queues this group's layout for the frame's canvas update.
    void SetDirty();

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override;
    void OnTransformParentChanged() override;

    float GetTotalMinSize(int axis) const { return axis == 0 ? _totalMin.x : _totalMin.y; }
    float GetTotalPreferredSize(int axis) const { return axis == 0 ? _totalPreferred.x : _totalPreferred.y; }
    float GetTotalFlexibleSize(int axis) const { return axis == 0 ? _totalFlexible.x : _totalFlexible.y; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    // 0, 0.5 or 1 along the axis (left to right; top to bottom).
    float GetAlignmentOnAxis(int axis) const;
    // Where content of that size starts on the axis, from the near padding edge.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the top-left and puts its near edge at pos along
    // the axis; with a size, also sets its size. scaleFactor is the child's
    // scale on that axis when the group counts it.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
    void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scaleFactor) const;
    void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size, float scaleFactor) const;

    DrivenRectTransformTracker m_Tracker;
    std::vector<RectTransform*> _rectChildren;

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    Vector2 _totalMin;
    Vector2 _totalPreferred;
    Vector2 _totalFlexible;
};

// Children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    SA_COMPONENT(HorizontalOrVerticalLayoutGroup, "Engine.UI.HorizontalOrVerticalLayoutGroup", LayoutGroup)

public:
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    // Children share the free space on that axis (along the row) or fill it (across).
    bool childForceExpandWidth() const { return _expand[0]; }
    void SetChildForceExpandWidth(bool v);
    bool childForceExpandHeight() const { return _expand[1]; }
    void SetChildForceExpandHeight(bool v);
    // The group sets the children's size on that axis from their layout sizes.
    bool childControlWidth() const { return _control[0]; }
    void SetChildControlWidth(bool v);
    bool childControlHeight() const { return _control[1]; }
    void SetChildControlHeight(bool v);
    // The children's local scale counts on that axis.
    bool childScaleWidth() const { return _scale[0]; }
    void SetChildScaleWidth(bool v);
    bool childScaleHeight() const { return _scale[1]; }
    void SetChildScaleHeight(bool v);
    // The last child first.
    bool reverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool v);

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                       float& flexible) const;

    float _spacing = 0.0f;
    bool _expand[2] = {true, true};
    bool _control[2] = {true, true};
    bool _scale[2] = {false, false};
    bool _reverse = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    SA_COMPONENT(HorizontalLayoutGroup, "Engine.UI.HorizontalLayoutGroup", HorizontalOrVerticalLayoutGroup)

public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    SA_COMPONENT(VerticalLayoutGroup, "Engine.UI.VerticalLayoutGroup", HorizontalOrVerticalLayoutGroup)

public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Children in cells of one size, filled row by row (or column by column)
// from a start corner.
class GridLayoutGroup : public LayoutGroup {
    SA_COMPONENT(GridLayoutGroup, "Engine.UI.GridLayoutGroup", LayoutGroup)

public:
    enum class Corner : std::uint8_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : std::uint8_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : std::uint8_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner c);
    Axis startAxis() const { return _startAxis; }
    void SetStartAxis(Axis a);
    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint c);
    // Columns (or rows) of the fixed constraints; at least 1.
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace Engine
