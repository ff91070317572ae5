/*
 * Lays children out in a row or column that can change direction, spacing, alignment and paddings
 * with the screen's orientation. CalculateLayoutInputHorizontal must run first in a pass, since it
 * fixes the iteration values that the paddings and both SetLayout methods read. Along the layout
 * axis, PrecalculateInput works out sizes into _elementInfos and SetLayout turns them into
 * positions; across it, LayoutSecondaryAxis places each child independently. LayoutElementExtended
 * supplies limits and weights per child and asks for a rebuild when they change.
 */
#include "ui/AxisLayoutExtended.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Layout.h"

namespace Framework::UI {

using Engine::RectTransform;
namespace Mathf = Engine::Mathf;

namespace {

// Stands in for a missing limit, so sizes can be compared with min and max without separate flags.
constexpr float kNoLimit = 1e9f;
constexpr float kWeightEpsilon = 0.001f;
constexpr float kMaxPercent = 100.0f;

float Axis(Engine::Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Engine::Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// The clamp depends on percentage at the time of the call, so that flag has to be set before the
// value. Absolute values pass unchanged, negative ones included.
void SizeExtended::SetValue(float v) { _value = percentage ? std::clamp(v, 0.0f, kMaxPercent) : v; }
void ToggleSize::SetValue(float v) { _value = percentage ? std::clamp(v, 0.0f, kMaxPercent) : v; }

// ---- LayoutElementExtended -----------------------------------------------------------

void LayoutElementExtended::SetDirty() {
    // Changes made while inactive request nothing here; OnEnable calls this again, so they are
    // picked up then.
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) Engine::LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutElementExtended::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutElementExtended::OnDisable() {
    // Marked while still counted as active, so the group relays out without it.
    if (RectTransform* rt = rectTransform()) Engine::LayoutRebuilder::MarkLayoutForRebuild(*rt);
    UIBehaviour::OnDisable();
}

void LayoutElementExtended::SetIgnoreLayout(bool v) {
    _ignoreLayout = v;
    SetDirty();
}
void LayoutElementExtended::SetMinWidth(ToggleSize v) {
    _minWidth = v;
    SetDirty();
}
void LayoutElementExtended::SetMaxWidth(ToggleSize v) {
    _maxWidth = v;
    SetDirty();
}
void LayoutElementExtended::SetMinHeight(ToggleSize v) {
    _minHeight = v;
    SetDirty();
}
void LayoutElementExtended::SetMaxHeight(ToggleSize v) {
    _maxHeight = v;
    SetDirty();
}
void LayoutElementExtended::SetFlexibleWeightWidth(Framework::ToggleFloat v) {
    // A negative weight would take a share of the wrong sign and could bring the weight sum to
    // zero, so it is raised to zero even when the toggle is off.
    v.value = std::max(0.0f, v.value);
    _expandWeightWidth = v;
    SetDirty();
}
void LayoutElementExtended::SetFlexibleWeightHeight(Framework::ToggleFloat v) {
    v.value = std::max(0.0f, v.value);
    _expandWeightHeight = v;
    SetDirty();
}

// ---- iteration values -----------------------------------------------------------------

bool AxisLayoutExtended::ShouldSwitchAxis(Orientation defaultOrientation) {
    // A square screen counts as portrait. At 1920 by 1080 a Portrait default switches and a
    // Landscape default does not.
    const bool landscape = Engine::Screen::Height() < Engine::Screen::Width();
    return landscape ? defaultOrientation == Orientation::Portrait : defaultOrientation == Orientation::Landscape;
}

void AxisLayoutExtended::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    RectTransform* own = rectTransform();
    auto* parent = own != nullptr ? dynamic_cast<RectTransform*>(own->Parent()) : nullptr;
    // Percentage paddings are measured against the parent's rect, not this object's own. The own
    // rect is used only without a RectTransform parent, and an empty one when there is neither.
    _iterationSizeRect = parent != nullptr ? parent->GetRect() : (own != nullptr ? own->GetRect() : Engine::Rect{});

    _iterationSwitchOrientation = _autoSwitchOrientation && ShouldSwitchAxis(_defaultOrientation);
    if (_iterationSwitchOrientation) {
        // Each override has its own toggle and counts only while switched; otherwise the normal
        // spacing or alignment carries over.
        _iterationSpacing = _overrideSpacing.enabled ? _overrideSpacing.value : m_Spacing;
        _iterationTextAnchor = _overrideChildAlignment.enabled ? _overrideChildAlignment.value : childAlignment();
        _iterationLayoutAxis = _switchLayoutAxis
                                   ? (_axis == LayoutAxis::Horizontal ? LayoutAxis::Vertical : LayoutAxis::Horizontal)
                                   : _axis;
    } else {
        _iterationSpacing = m_Spacing;
        _iterationTextAnchor = childAlignment();
        _iterationLayoutAxis = _axis;
    }
}

float AxisLayoutExtended::PaddingLeft() const {
    if (_iterationSwitchOrientation && _switchedOrientationOverridePadding) {
        return _switchedOrientationPaddingLeft.Resolve(_iterationSizeRect.width);
    }
    return _paddingLeft.Resolve(_iterationSizeRect.width);
}

float AxisLayoutExtended::PaddingRight() const {
    if (_iterationSwitchOrientation && _switchedOrientationOverridePadding) {
        return _switchedOrientationPaddingRight.Resolve(_iterationSizeRect.width);
    }
    return _paddingRight.Resolve(_iterationSizeRect.width);
}

float AxisLayoutExtended::PaddingTop() const {
    // Switched paddings in percent are all of the width.
    if (_iterationSwitchOrientation && _switchedOrientationOverridePadding) {
        return _switchedOrientationPaddingTop.Resolve(_iterationSizeRect.width);
    }
    return _paddingTop.Resolve(_iterationSizeRect.height);
}

float AxisLayoutExtended::PaddingBottom() const {
    if (_iterationSwitchOrientation && _switchedOrientationOverridePadding) {
        return _switchedOrientationPaddingBottom.Resolve(_iterationSizeRect.width);
    }
    return _paddingBottom.Resolve(_iterationSizeRect.height);
}

float AxisLayoutExtended::AlignmentFactor(int axis) const {
    // The anchor value is read as a cell of a grid three wide: the remainder is the column, the
    // quotient the row. Value 5 gives column 2 and row 1, so factor 1 horizontally and 0.5
    // vertically.
    const int a = static_cast<int>(_iterationTextAnchor);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float AxisLayoutExtended::OwnSize(int axis) const {
    const RectTransform* own = rectTransform();
    return own != nullptr ? Axis(own->GetRect().size(), axis) : 0.0f;
}

LayoutElementExtended* AxisLayoutExtended::GetLayoutProperty(RectTransform* rect) {
    if (rect == nullptr) return nullptr;
    auto* le = rect->GetSceneObject()->GetComponent<LayoutElementExtended>();
    // A disabled element is treated as absent, so its limits and weights stop applying while the
    // child itself is still laid out.
    return le != nullptr && le->IsActiveAndEnabled() ? le : nullptr;
}

// ---- passes ---------------------------------------------------------------------------

void AxisLayoutExtended::SetLayoutHorizontal() {
    if (_iterationLayoutAxis == LayoutAxis::Horizontal) {
        // SetLayout reads the sizes that PrecalculateInput leaves in _elementInfos, so the two
        // must run in this order for the same axis.
        PrecalculateInput(0);
        SetLayout(0);
    } else {
        LayoutSecondaryAxis(0);
    }
}

void AxisLayoutExtended::SetLayoutVertical() {
    if (_iterationLayoutAxis == LayoutAxis::Vertical) {
        PrecalculateInput(1);
        SetLayout(1);
    } else {
        LayoutSecondaryAxis(1);
    }
}

void AxisLayoutExtended::PrecalculateInput(int axis) {
    const std::vector<RectTransform*>& children = rectChildren();
    const std::size_t n = children.size();
    if (n == 0) return;
    // The buffer only grows. Entries past n may be left from an earlier pass, so loops must stop
    // at n and not at its size.
    if (_elementInfos.size() < n) _elementInfos.resize(n);

    const bool E = Expand(axis);
    const bool C = Control(axis);
    const bool K = ChildScale(axis);
    const float P = axis == 0 ? PaddingHorizontal() : PaddingVertical();
    const float S = OwnSize(axis);
    const float g = _iterationSpacing;

    float T = 0.0f;
    float sumScale = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        RectTransform& child = *children[i];
        ElementInfo& info = _elementInfos[i];
        info.scale = K ? Axis(child.LocalScale(), axis) : 1.0f;
        info.completed = false;
        info.min = -kNoLimit;
        info.max = kNoLimit;
        info.minMaxCorrected = false;
        info.expandWeightValue = 1.0f;
        if (_usePreferredSize) {
            info.min = std::max(-kNoLimit, Engine::LayoutUtility::GetMinSize(child, axis));
            info.sizeDelta = Engine::LayoutUtility::GetPreferredSize(child, axis);
            T += info.sizeDelta;
        } else {
            info.sizeDelta = Axis(child.GetRect().size(), axis);
        }
        sumScale += info.scale;
    }
    // Scales that sum to zero would make the division by sumScale below fail.
    if (Mathf::Approximately(sumScale, 0.0f)) sumScale = 1.0f;

    const float count = static_cast<float>(n);
    // A is the length left for children after paddings and gaps. With S 500, P 20, g 10 and four
    // children it is 500 - 20 - 30 = 450. It goes negative when those alone exceed S.
    const float A = S - P - g * (count - 1.0f);
    // In this mode children expand by scale without their size being controlled: they start from
    // their own scaled length, and the unused rest is added to the pool later.
    const bool Z = !C && K && E;
    float F = 0.0f;
    float U = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        ElementInfo& info = _elementInfos[i];
        float d = info.sizeDelta;
        if (_usePreferredSize) {
            // Children that prefer no size at all share the length equally
            // rather than dividing by a zero sum.
            d = T != 0.0f ? A * d / T : A / count;
        }
        const float h = d * info.scale;
        info.defaultDistributedSizeFraction = _usePreferredSize && T != 0.0f ? info.sizeDelta / T : 1.0f / count;
        if (E && !_usePreferredSize && !Z) {
            // The length is split in proportion to scale: 300 over scales 1 and 2 gives 100 and
            // 200. Without child scaling every scale is 1, so the shares are equal.
            info.defaultElementSize = A * info.scale / sumScale;
        } else if (Z) {
            info.defaultElementSize = h;
        } else if (_usePreferredSize) {
            info.defaultElementSize = d;
        } else {
            info.defaultElementSize = A / count;
        }
        float size = E ? info.defaultElementSize : d;
        if (const LayoutElementExtended* le = GetLayoutProperty(children[i])) {
            const Framework::ToggleFloat& weight = axis == 0 ? le->FlexibleWeightWidth() : le->FlexibleWeightHeight();
            if (E && weight.enabled) {
                info.expandWeightValue = weight.value;
                // The part of the size that the weight gives up goes to the pool. Size 100 at
                // weight 0.5 keeps 50 and adds 50; at weight 2 it becomes 200 and takes 100 from
                // the pool.
                F += size * (1.0f - weight.value);
                size *= weight.value;
            }
            const ToggleSize& mn = axis == 0 ? le->MinWidth() : le->MinHeight();
            const ToggleSize& mx = axis == 0 ? le->MaxWidth() : le->MaxHeight();
            // Limits set on the element replace those from the preferred size pass. Both resolve
            // against A, so a percentage means a part of the length left after paddings and gaps.
            if (mn.enabled) info.min = mn.Resolve(A);
            if (mx.enabled) info.max = mx.Resolve(A);
        }
        info.resultSize = size;

        // When the limits contradict each other the minimum wins: min 200 with max 100 gives
        // exactly 200.
        if (info.min > info.max) info.max = info.min;
        if (info.resultSize < info.min) {
            // Raising a child to its minimum is paid for by the pool, and cutting one to its
            // maximum refunds it. A child of 100 with minimum 120 lowers F by 20.
            if (C && E) F -= info.min - info.resultSize;
            info.resultSize = info.min;
            info.minMaxCorrected = true;
            U += info.min;
        } else if (info.resultSize > info.max) {
            if (C && E) F += info.resultSize - info.max;
            info.resultSize = info.max;
            info.minMaxCorrected = true;
            U += info.max;
        } else {
            // The full h is counted, not the weighted size, because the difference is already in F
            // and would otherwise be shared out twice.
            U += h;
        }
    }
    if (Z && A > U) F += A - U;

    // Share the pool by weight among the children not yet at a limit; each
    // pass that clamps one completes it, so at most n passes run.
    float pool = F;
    // With pool 60 and weights 1 and 2 the shares are 20 and 40. If the second child has room for
    // only 10, it is completed and the other 30 go to the first in the next pass. Without
    // expansion the pool is zero and one pass changes nothing.
    for (std::size_t pass = 0; pass <= n; ++pass) {
        float W = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            if (!_elementInfos[i].completed) W += _elementInfos[i].expandWeightValue;
        }
        bool clamped = false;
        bool allCompleted = true;
        float next = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            ElementInfo& info = _elementInfos[i];
            if (info.completed) continue;
            // A near-zero weight sum would blow up the division, so the pool is multiplied by it
            // instead, which adds next to nothing.
            info.resultSize += std::fabs(W) < kWeightEpsilon ? pool * W : pool * info.expandWeightValue / W;
            if (info.resultSize < info.min) {
                // This is negative: the remaining children must give up what the minimum took
                // beyond this child's share.
                if (E) next += info.resultSize - info.min;
                info.resultSize = info.min;
                info.completed = true;
                clamped = true;
            } else if (info.resultSize > info.max) {
                if (E) next += info.resultSize - info.max;
                info.resultSize = info.max;
                info.completed = true;
                clamped = true;
            }
            if (!info.completed) allCompleted = false;
        }
        pool = next;
        // Without a clamp the whole pool has been handed out; with every child completed nobody is
        // left to take the rest.
        if (!clamped || allCompleted) break;
    }

    float total = P + g * std::max(0.0f, count - 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const ElementInfo& info = _elementInfos[i];
        total += !C && !E && K ? info.resultSize * info.scale : info.resultSize;
    }
    (axis == 0 ? _totalMinItemsSize.x : _totalMinItemsSize.y) = total;
}

void AxisLayoutExtended::SetLayout(int axis) {
    const std::vector<RectTransform*>& children = rectChildren();
    const std::size_t n = children.size();
    if (n == 0) return;
    const bool E = Expand(axis);
    const bool C = Control(axis);
    const bool K = ChildScale(axis);
    const float g = _iterationSpacing;
    const float S = OwnSize(axis);
    const float paddings = axis == 0 ? PaddingHorizontal() : PaddingVertical();
    const float nearPadding = axis == 0 ? PaddingLeft() : PaddingTop();
    const float align = AlignmentFactor(axis);

    float total = g * std::max(0.0f, static_cast<float>(n) - 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const ElementInfo& info = _elementInfos[i];
        // Under expansion resultSize is already the length taken up on screen, so scale is applied
        // only without it.
        total += K && !E ? info.resultSize * info.scale : info.resultSize;
    }
    // The spare length is split by the alignment. With S 500, paddings 10 and 10, total 280 and
    // centering, the first child starts at 0.5 * 200 + 10 = 110.
    float pos = align * (S - paddings - total) + nearPadding;
    for (std::size_t k = 0; k < n; ++k) {
        // Reversing changes only the visiting order; child and info keep the same index, so sizes
        // stay with their child.
        const std::size_t i = m_ReverseArrangement ? n - 1 - k : k;
        RectTransform& child = *children[i];
        const ElementInfo& info = _elementInfos[i];
        float advance = info.resultSize;
        if (E && C) {
            // The size is set before scaling, so it is divided to fill the slot once scaled: a
            // slot of 100 at scale 2 needs 50. A zero scale cannot be divided by and leaves the
            // size as it is.
            const float size = Mathf::Approximately(info.scale, 0.0f) ? info.resultSize : info.resultSize / info.scale;
            SetChildAlongAxisWithScale(child, axis, pos, size, info.scale);
        } else if (!E) {
            SetChildAlongAxisWithScale(child, axis, pos, info.scale);
            advance = info.resultSize * info.scale;
        } else {
            // The child keeps its own size and is aligned inside its slot. A child of 50 at scale
            // 2 centered in a slot of 200 moves in by 50; one larger than its slot starts at the
            // slot's edge.
            const float inside = std::max(0.0f, align * (info.resultSize - info.scale * info.sizeDelta));
            SetChildAlongAxisWithScale(child, axis, pos + inside, info.scale);
        }
        pos += advance + g;
    }
}

void AxisLayoutExtended::LayoutSecondaryAxis(int axis) {
    const std::vector<RectTransform*>& children = rectChildren();
    const std::size_t n = children.size();
    // With no children the loop below does nothing, but this inner length is still stored as the
    // total.
    const float R = OwnSize(axis) - (axis == 0 ? PaddingHorizontal() : PaddingVertical());
    (axis == 0 ? _totalMinItemsSize.x : _totalMinItemsSize.y) = R;
    const bool E = Expand(axis);
    const bool C = Control(axis);
    const bool K = ChildScale(axis);
    const float nearPadding = axis == 0 ? PaddingLeft() : PaddingTop();
    const float align = AlignmentFactor(axis);
    for (std::size_t i = 0; i < n; ++i) {
        RectTransform& child = *children[i];
        const float size = E && C ? R : Axis(child.GetRect().size(), axis);
        const float scale = K ? Axis(child.LocalScale(), axis) : 1.0f;
        const float pos = align * (R - size) + nearPadding;
        if (E && C) {
            SetChildAlongAxisWithScale(child, axis, pos, Mathf::Approximately(scale, 0.0f) ? size : size / scale, scale);
        } else {
            // Children are spread over the curve from 0 to 1 by index, so three sample it at 0,
            // 0.5 and 1. A lone child takes the middle, which also avoids dividing zero by zero.
            const float t = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
            const float shift = _secondaryAxisDistribution.curve.Evaluate(t) + _secondaryAxisDistribution.offset;
            // pos was found with the unscaled size, so the length lost or gained by scaling is
            // aligned here. With R 200, size 100, scale 0.5 and end alignment, 100 + 50 puts the
            // scaled child's end at 200, before padding and shift.
            SetChildAlongAxisWithScale(child, axis, pos + align * (size - scale * size) + shift, scale);
        }
    }
}

void AxisLayoutExtended::ReLayout() {
    if (RectTransform* rt = rectTransform()) Engine::LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void AxisLayoutExtended::LateUpdate() {
    // While the flag is set a rebuild is requested every frame, so the layout follows values that
    // change without a setter call.
    if (_animationReady) ReLayout();
}

}  // namespace Framework::UI
