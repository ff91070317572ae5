/*
 * Collects the children of a layout group, sums their sizes into totals for the group's own rect,
 * then places them. The horizontal calculation must run first, because it rebuilds the child list
 * that the later passes walk. The calculate passes store totals per axis through
 * SetLayoutInputForAxis, and the row and column groups read them back to share out the space the
 * rect really received. Positions are distances from the top left corner until
 * SetChildAlongAxisWithScale turns them into anchored positions. Functions take an axis index, 0
 * for horizontal and 1 for vertical, so the same code serves both directions.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

float At(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Put(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// One enabled ignorer that says yes is enough. A disabled one is skipped, so turning off a
// LayoutElement puts its object back into the group; a component that is no Behaviour has no
// enabled state and counts as it is.
bool Ignored(const SceneObject& o) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        const Component* c = o.ComponentAt(i);
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c);
        if (ignorer == nullptr) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(c); b != nullptr && !b->IsEnabled()) continue;
        if (ignorer->ignoreLayout()) return true;
    }
    return false;
}

// Setting only what differs keeps a settled layout from moving children.
void SetIfChanged(RectTransform& rt, Vector2 anchorMin, Vector2 anchorMax) {
    if (rt.AnchorMin() != anchorMin) rt.SetAnchorMin(anchorMin);
    if (rt.AnchorMax() != anchorMax) rt.SetAnchorMax(anchorMax);
}

}  // namespace

// ---- LayoutGroup ----------------------------------------------------------------

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : UIBehaviour(other),
      ILayoutElement(other),
      ILayoutGroup(other),
      _padding(other._padding),
      _childAlignment(other._childAlignment) {}

// As in the other setters, an equal value returns before SetDirty, so repeated assignments queue
// no rebuild.
void LayoutGroup::SetPadding(RectOffset padding) {
    if (padding == _padding) return;
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment == _childAlignment) return;
    _childAlignment = alignment;
    SetDirty();
}

// Rebuilds the list from nothing on every rebuild, in child order, so inactive, ignored or removed
// children drop out. Derived groups call this before they add up sizes. The list holds plain
// pointers to the children's rects and owns none of them.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    const SceneObject* o = GetSceneObject();
    if (o == nullptr) return;
    for (std::size_t i = 0; i < o->ChildCount(); ++i) {
        SceneObject* child = o->ChildAt(i);
        RectTransform* rt = child->GetRectTransform();
        if (rt == nullptr || !child->ActiveInHierarchy() || Ignored(*child)) continue;
        _rectChildren.push_back(rt);
    }
    m_Tracker.Clear();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    Put(_totalMin, axis, totalMin);
    Put(_totalPreferred, axis, totalPreferred);
    Put(_totalFlexible, axis, totalFlexible);
}

// Reads the anchor's number as a 3x3 grid in row order: the remainder picks the column and the
// quotient the row. The results are 0, 0.5 or 1, from left to right or top to bottom. Value 5
// gives 1 horizontally (5 % 3 = 2) and 0.5 vertically (5 / 3 = 1).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Takes the content size without padding and adds the padding itself, so callers must not include
// it. With width 300, left 10, right 20, content 150 and centre alignment, the surplus is 300 -
// 180 = 120 and the start is 10 + 60 = 70. Content that is too large gives a negative surplus,
// which moves a centred or end-aligned block back past the leading padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    const RectTransform* rt = rectTransform();
    const float available = rt != nullptr ? At(rt->GetRect().size(), axis) : 0.0f;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    SetChildAlongAxisWithScale(child, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    SetChildAlongAxisWithScale(child, axis, pos, size, 1.0f);
}

// Moves the child but keeps its size. The size still matters, because the anchored position refers
// to the pivot and not to the child's edge.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scaleFactor) const {
    SetIfChanged(child, {0.0f, 1.0f}, {0.0f, 1.0f});
    const float size = At(child.SizeDelta(), axis);
    Vector2 p = child.AnchoredPosition();
    const float pivot = At(child.Pivot(), axis);
    Put(p, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor);
    if (p != child.AnchoredPosition()) child.SetAnchoredPosition(p);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size,
                                             float scaleFactor) const {
    // Both anchors go to the parent's top left corner. As they coincide, sizeDelta is the child's
    // actual size, which the next lines rely on.
    SetIfChanged(child, {0.0f, 1.0f}, {0.0f, 1.0f});
    Vector2 s = child.SizeDelta();
    Put(s, axis, size);
    if (s != child.SizeDelta()) child.SetSizeDelta(s);
    Vector2 p = child.AnchoredPosition();
    const float pivot = At(child.Pivot(), axis);
    // `pos` grows to the right and downwards, while anchored y grows upwards, hence the minus
    // signs and the inverted pivot for the vertical axis. For pos 10, size 40, pivot 0.5 and scale
    // 1, x becomes 10 + 20 = 30 and y becomes -10 - 20 = -30.
    Put(p, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor);
    if (p != child.AnchoredPosition()) child.SetAnchoredPosition(p);
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

// Queues the mark without SetDirty, whose IsActive test could reject it during disabling.
void LayoutGroup::OnDisable() {
    m_Tracker.Clear();
    UIBehaviour::OnDisable();
    // The parent's layout may have counted this group's sizes.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// A new size of the group's own rect changes the space to share, so the children need placing
// again.
void LayoutGroup::OnRectTransformDimensionsChange() { SetDirty(); }
void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }
void LayoutGroup::OnTransformParentChanged() { SetDirty(); }

// ---- HorizontalOrVerticalLayoutGroup ----------------------------------------------

#define SA_SETTER_(Name, field)                                   \
    void HorizontalOrVerticalLayoutGroup::Name(bool v) {          \
        if (field == v) return;                                   \
        field = v;                                                \
        SetDirty();                                               \
    }
SA_SETTER_(SetChildForceExpandWidth, _expand[0])
SA_SETTER_(SetChildForceExpandHeight, _expand[1])
SA_SETTER_(SetChildControlWidth, _control[0])
SA_SETTER_(SetChildControlHeight, _control[1])
SA_SETTER_(SetChildScaleWidth, _scale[0])
SA_SETTER_(SetChildScaleHeight, _scale[1])
SA_SETTER_(SetReverseArrangement, _reverse)
#undef SA_SETTER_

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing == _spacing) return;
    _spacing = spacing;
    SetDirty();
}

// Both the calculate and the set pass take child sizes from here, which keeps the totals and the
// placement in agreement.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool control, bool expand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child that is not controlled keeps its own size, so that size serves as both minimum and
    // preferred, and it asks for no extra space.
    if (!control) {
        min = At(child.SizeDelta(), axis);
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expanding gives each child at least one share of the spare space. For an uncontrolled child
    // only its slot grows, not the child.
    if (expand) flexible = std::max(flexible, 1.0f);
}

// Measures the group along one axis, padding included. Along the layout direction three children
// of 50 with spacing 10 and padding 20 give 20 + 3 * 60 - 10 = 190; across it the largest child
// decides, giving 70.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const RectOffset pad = padding();
    const float combinedPadding = static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
    const bool control = _control[axis];
    const bool useScale = _scale[axis];
    const bool expand = _expand[axis];
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // Across the row each child needs the whole extent; along it they add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : _rectChildren) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (useScale) {
            const float s = axis == 0 ? child->LocalScale().x : child->LocalScale().y;
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after every child, the last one included, so one is taken off. With
    // no children none was added and the total stays the bare padding.
    if (!alongOtherAxis && !_rectChildren.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // The two sums are built separately; this keeps the preferred total from falling below the
    // minimum, which the interpolation in SetChildrenAlongAxis expects.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children from the totals that CalcAlongAxis stored for the same axis, so that pass
// must have run with the same settings.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* own = rectTransform();
    if (own == nullptr) return;
    const RectOffset pad = padding();
    const float size = At(own->GetRect().size(), axis);
    const bool control = _control[axis];
    const bool useScale = _scale[axis];
    const bool expand = _expand[axis];
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const int n = static_cast<int>(_rectChildren.size());
    // Reversing changes only the order of the walk; the stored list stays in child order.
    auto child = [&](int k) -> RectTransform& { return *_rectChildren[static_cast<std::size_t>(_reverse ? n - 1 - k : k)]; };
    auto scaleOf = [&](const RectTransform& c) {
        return useScale ? (axis == 0 ? c.LocalScale().x : c.LocalScale().y) : 1.0f;
    };

    if (alongOtherAxis) {
        const float inner = size - static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
        for (int k = 0; k < n; ++k) {
            RectTransform& c = child(k);
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            GetChildSizes(c, axis, control, expand, min, preferred, flexible);
            const float scale = scaleOf(c);
            // Across the layout direction each child is sized alone. With size 200, inner 180,
            // minimum 50 and preferred 100, a child without flexible size gets 100 and a flexible
            // one gets the inner 180. If the inner space is below the minimum, the child keeps its
            // minimum and overflows.
            const float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxisWithScale(c, axis, start, required, scale);
            } else {
                // The child keeps its size inside a possibly larger slot, and the alignment
                // decides where. A slot of 180 around a child of 100, centred, gives an offset of
                // 40.
                const float offsetInCell = (required - At(c.SizeDelta(), axis)) * alignment;
                SetChildAlongAxisWithScale(c, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? pad.left : pad.top);
    float itemFlexibleMultiplier = 0.0f;
    // Spare space is what remains beyond the preferred total, which already includes padding.
    // Without any, children start at the leading padding and shrink towards their minimums.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // With nothing flexible the spare space stays empty and the whole block is aligned in it.
        // The padding is taken off the total because GetStartOffset adds it again.
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical()));
        } else {
            // Space per unit of flexible size: size 300 with a preferred total of 200 and a
            // flexible total of 2 gives 50, so a child with flexible 1 grows by 50.
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Avoids a division by zero when minimum and preferred totals are equal. Otherwise this is how
    // far the rect has got from one to the other: size 150 between 100 and 200 gives 0.5, and a
    // child with minimum 20 and preferred 60 gets 40. Below the minimum total the factor stays 0,
    // so children keep their minimums and run over the end.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (int k = 0; k < n; ++k) {
        RectTransform& c = child(k);
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(c, axis, control, expand, min, preferred, flexible);
        const float scale = scaleOf(c);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxisWithScale(c, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - At(c.SizeDelta(), axis)) * alignment;
            SetChildAlongAxisWithScale(c, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled size, matching the totals, where minimum, preferred and flexible
        // sizes were scaled as well.
        pos += childSize * scale + _spacing;
    }
}

// The base call comes first because CalcAlongAxis walks the list it fills. The false flag marks a
// row, so axis 0 adds the children up.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

// The true flag marks a column: on axis 0 the widest child sets the width instead of the sum.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

// ---- GridLayoutGroup --------------------------------------------------------------

void GridLayoutGroup::SetStartCorner(Corner c) {
    if (c == _startCorner) return;
    _startCorner = c;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
    if (a == _startAxis) return;
    _startAxis = a;
    SetDirty();
}
void GridLayoutGroup::SetCellSize(Vector2 size) {
    if (size == _cellSize) return;
    _cellSize = size;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    if (spacing == _spacing) return;
    _spacing = spacing;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    if (c == _constraint) return;
    _constraint = c;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int count) {
    // Counts below 1 become 1, since the count is used as a divisor for rows and columns. Clamping
    // before the comparison means that setting 0 over a stored 1 queues nothing.
    count = std::max(1, count);
    if (count == _constraintCount) return;
    _constraintCount = count;
    SetDirty();
}

namespace {
int CeilToInt(float v) { return Mathf::CeilToInt(v); }
}  // namespace

// Turns a number of columns into a width; the cells have a fixed size, so the children's own
// layout sizes are not asked for.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(_rectChildren.size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps an
        // exact quotient such as 6 / 3 from being rounded up to 3 by float error.
        minColumns = preferredColumns = CeilToInt(static_cast<float>(count) / static_cast<float>(_constraintCount) - 0.001f);
    } else {
        // A free grid can shrink to one column and prefers a roughly square shape: 10 children
        // give ceil(3.16) = 4 columns.
        minColumns = 1;
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    const float pad = static_cast<float>(padding().horizontal());
    // N columns have N - 1 gaps, so one spacing is taken off: 3 columns of 100 with spacing 10
    // need 320 plus padding. The -1 means no opinion on flexible size.
    SetLayoutInputForAxis(pad + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
                          pad + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1.0f,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(_rectChildren.size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(_constraintCount) - 0.001f);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        // The free grid's height depends on its width, which is settled by now because the
        // horizontal set pass runs earlier.
        const RectTransform* rt = rectTransform();
        const float width = rt != nullptr ? rt->GetRect().width : 0.0f;
        // One spacing is added to the width because the last column needs no gap after it, and
        // 0.001 lets an exact fit survive rounding. Width 320 with cells of 100 and spacing 10
        // gives 330 / 110 = 3 columns, so 7 children need 3 rows. A width too small for one cell
        // still counts as one column.
        const int cellCountX = std::max(
            1, Mathf::FloorToInt((width - static_cast<float>(padding().horizontal()) + _spacing.x + 0.001f) /
                                 (_cellSize.x + _spacing.x)));
        minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(cellCountX));
    }
    const float minSpace =
        static_cast<float>(padding().vertical()) + (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

// Works in two steps, selected by the axis: the horizontal pass gives each child the cell size,
// the vertical pass places it on both axes.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(_rectChildren.size());
    if (axis == 0) {
        // Sizes first, on the horizontal pass; positions on the vertical one,
        // once the grid's own height is known.
        for (RectTransform* c : _rectChildren) {
            SetIfChanged(*c, {0.0f, 1.0f}, {0.0f, 1.0f});
            if (c->SizeDelta() != _cellSize) c->SetSizeDelta(_cellSize);
        }
        return;
    }
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const Vector2 size = rt->GetRect().size();
    int cellCountX = 1;
    int cellCountY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = _constraintCount;
        // Integer division rounded up: 7 children in 3 columns give 2 + 1 = 3 rows.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = _constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A cell step of zero or less cannot be divided into the width, so the row counts as
        // unlimited; the clamp to the child count below brings it back to a usable number.
        cellCountX = _cellSize.x + _spacing.x <= 0.0f
                         ? INT_MAX
                         : std::max(1, Mathf::FloorToInt((size.x - static_cast<float>(padding().horizontal()) +
                                                          _spacing.x + 0.001f) /
                                                         (_cellSize.x + _spacing.x)));
        cellCountY = _cellSize.y + _spacing.y <= 0.0f
                         ? INT_MAX
                         : std::max(1, Mathf::FloorToInt((size.y - static_cast<float>(padding().vertical()) +
                                                          _spacing.y + 0.001f) /
                                                         (_cellSize.y + _spacing.y)));
    }
    // Splits the corner's number in two: an odd value mirrors the columns, a value of 2 or more
    // mirrors the rows.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (_startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the columns and rows really used, so that alignment and mirroring work on the
        // filled block and not on all cells that would fit. 5 children with room for 3 columns and
        // 4 rows, filled row by row, use 3 columns and min(4, ceil(5 / 3)) = 2 rows.
        actualX = std::clamp(cellCountX, 1, std::max(1, count));
        actualY = std::clamp(cellCountY, 1, std::max(1, CeilToInt(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, count));
        actualX = std::clamp(cellCountX, 1, std::max(1, CeilToInt(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    }
    const Vector2 required{static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x,
                           static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    // The index runs along the start axis first and then moves to the next line. With 3 cells per
    // row, child 3 lands at x 0, y 1; mirrored over 3 used columns its x becomes 3 - 1 - 0 = 2.
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        if (_startAxis == Axis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& c = *_rectChildren[static_cast<std::size_t>(i)];
        // Sets both axes in this one pass, because the start offsets need the final width and
        // height of the grid.
        SetChildAlongAxis(c, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x);
        SetChildAlongAxis(c, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y);
    }
}

}  // namespace Engine
