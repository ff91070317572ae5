/*
 * Feeds and applies layout on a single rect: one component supplies sizes, the two fitters write
 * the rect's own size during the set passes. Setters compare first, store the value and then call
 * SetDirty, which queues a rebuild through LayoutRebuilder while the component is active. The
 * rebuild calls back into the fitters, which compare the current rect with the wanted one and
 * write only a difference, so a rect that already fits stays untouched and the cycle comes to
 * rest.
 */
#include "engine/ui/LayoutFitters.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
constexpr float kMinAspectRatio = 0.001f;
}

// ---- LayoutElement ----------------------------------------------------------------

void LayoutElement::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutElement::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

// Marks directly instead of through SetDirty, whose IsActive test could drop the mark while the
// component is being turned off. The group must still relayout without this element's sizes.
void LayoutElement::OnDisable() {
    UIBehaviour::OnDisable();
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// Each generated setter leaves at once on an equal value, so assigning the same number every frame
// queues no rebuild.
#define SA_FIELD_SETTER_(Name, Type, field) \
    void LayoutElement::Name(Type v) {      \
        if (field == v) return;             \
        field = v;                          \
        SetDirty();                         \
    }
SA_FIELD_SETTER_(SetIgnoreLayout, bool, _ignoreLayout)
SA_FIELD_SETTER_(SetMinWidth, float, _min.x)
SA_FIELD_SETTER_(SetPreferredWidth, float, _preferred.x)
SA_FIELD_SETTER_(SetFlexibleWidth, float, _flexible.x)
SA_FIELD_SETTER_(SetMinHeight, float, _min.y)
SA_FIELD_SETTER_(SetPreferredHeight, float, _preferred.y)
SA_FIELD_SETTER_(SetFlexibleHeight, float, _flexible.y)
SA_FIELD_SETTER_(SetLayoutPriority, int, _priority)
#undef SA_FIELD_SETTER_

// ---- ContentSizeFitter ------------------------------------------------------------

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == _fit[0]) return;
    _fit[0] = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == _fit[1]) return;
    _fit[1] = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    m_Tracker.Clear();
    UIBehaviour::OnDisable();
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// Runs once per axis in that axis's set pass. The horizontal size is therefore final before
// heights are calculated, so an element whose height depends on its width measures against the
// fitted width.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || _fit[axis] == FitMode::Unconstrained) return;
    const auto a = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    const float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                      : LayoutUtility::GetPreferredSize(*rt, axis);
    // Compares with the real rect, not with sizeDelta, which equals the size only when the anchors
    // coincide on that axis.
    const float now = axis == 0 ? rt->GetRect().width : rt->GetRect().height;
    if (size != now) rt->SetSizeWithCurrentAnchors(a, size);
}

// ---- AspectRatioFitter ------------------------------------------------------------

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    if (mode == _mode) return;
    _mode = mode;
    SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // Zero, negative and NaN input all fail the `> 0` test and become 0.001, so UpdateRect can
    // divide by the ratio.
    ratio = std::max(kMinAspectRatio, ratio > 0.0f ? ratio : kMinAspectRatio);
    if (ratio == _ratio) return;
    _ratio = ratio;
    SetDirty();
}

void AspectRatioFitter::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void AspectRatioFitter::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

// Both set passes run this in full. The second run picks up a size that changed after the
// horizontal pass, and writes nothing if the rect already matches.
void AspectRatioFitter::UpdateRect() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !IsActive()) return;
    m_Tracker.Clear();
    const Rect r = rt->GetRect();
    switch (_mode) {
        case AspectMode::None: return;
        case AspectMode::WidthControlsHeight: {
            const float h = r.width / _ratio;
            if (h != r.height) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
            return;
        }
        case AspectMode::HeightControlsWidth: {
            const float w = r.height * _ratio;
            if (w != r.width) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
            return;
        }
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const Vector2 parent = rt->ParentRect().size();
            Vector2 sizeDelta = Vector2::Zero();
            // Stretched over the parent, then one axis cut (fit) or grown (envelope).
            const bool parentWider = parent.y * _ratio < parent.x;
            // With a 200x100 parent and ratio 1, parentWider is true. FitInParent takes the else
            // branch: x = 100 - 200 = -100, giving 100x100. EnvelopeParent takes this one: y = 200
            // - 100 = 100, giving 200x200.
            if (parentWider != (_mode == AspectMode::FitInParent)) {
                sizeDelta.y = parent.x / _ratio - parent.y;
            } else {
                sizeDelta.x = parent.y * _ratio - parent.x;
            }
            // The size delta above is relative to the parent's size, so it is right only with
            // anchors stretched from 0 to 1 on both axes.
            if (rt->AnchorMin() != Vector2::Zero()) rt->SetAnchorMin(Vector2::Zero());
            if (rt->AnchorMax() != Vector2::One()) rt->SetAnchorMax(Vector2::One());
            if (rt->AnchoredPosition() != Vector2::Zero()) rt->SetAnchoredPosition(Vector2::Zero());
            if (rt->SizeDelta() != sizeDelta) rt->SetSizeDelta(sizeDelta);
            return;
        }
    }
}

}  // namespace Engine
