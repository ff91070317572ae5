#pragma once
// A layout group that lines its children up along one axis, like a horizontal
// or vertical layout group, with: paddings in units or percent of the
// parent's size; per-child minimum and maximum sizes (units or percent) and
// expand weights from LayoutElementExtended, with what the limits cut off
// shared out again among the others; a curve that offsets the children
// across the axis; and a switch of axis, spacing, alignment and paddings when
// the screen's orientation differs from the layout's default one.
//
// Redistribution, e.g. three expanding children in a length A where the third
// weighs 2: each starts at A/3, the third at 2A/3, leaving a pool of -A/3;
// one pass over the total weight 4 ends at A/4, A/4, A/2.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/TextAnchor.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/utils/RangedValues.h"

namespace Framework::UI {

// A size in units, or in percent (0..100) of a reference length.
struct SizeExtended {
    float _value = 0.0f;
    bool percentage = false;

    SizeExtended() = default;
    SizeExtended(int units) : _value(static_cast<float>(units)) {}  // NOLINT: units, never percent
    SizeExtended(float value, bool percent) : percentage(percent) { SetValue(value); }

    float Value() const { return _value; }
    void SetValue(float v);
    // In units against the reference length.
    float Resolve(float reference) const { return percentage ? _value * 0.01f * reference : _value; }
};

struct ToggleSize {
    bool enabled = false;
    float _value = 0.0f;
    bool percentage = false;

    float Value() const { return _value; }
    void SetValue(float v);
    float Resolve(float reference) const { return percentage ? _value * 0.01f * reference : _value; }
};

struct ToggleTextAnchor {
    bool enabled = false;
    Engine::TextAnchor value = Engine::TextAnchor::MiddleCenter;

    ToggleTextAnchor() = default;
    ToggleTextAnchor(Engine::TextAnchor v) : enabled(true), value(v) {}  // NOLINT: implicit on purpose
    ToggleTextAnchor(Engine::TextAnchor v, bool e) : enabled(e), value(v) {}
    operator Engine::TextAnchor() const { return value; }  // NOLINT: implicit on purpose
};

struct DistributionCurve {
    float offset = 0.0f;
    // Zero everywhere unless edited.
    Engine::AnimationCurve curve{{Engine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Engine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f)}};
};

// Per-child limits and weights for AxisLayoutExtended.
class LayoutElementExtended : public Engine::UIBehaviour, public Engine::ILayoutIgnorer {
    SA_COMPONENT(LayoutElementExtended, "Framework.UI.LayoutElementExtended", Engine::UIBehaviour,
                 Engine::ILayoutIgnorer)

public:
    LayoutElementExtended() = default;
    LayoutElementExtended(const LayoutElementExtended&) = default;

    bool ignoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool v);
    const ToggleSize& MinWidth() const { return _minWidth; }
    void SetMinWidth(ToggleSize v);
    const ToggleSize& MaxWidth() const { return _maxWidth; }
    void SetMaxWidth(ToggleSize v);
    const ToggleSize& MinHeight() const { return _minHeight; }
    void SetMinHeight(ToggleSize v);
    const ToggleSize& MaxHeight() const { return _maxHeight; }
    void SetMaxHeight(ToggleSize v);
    // Weights are 0 or more.
    const Framework::ToggleFloat& FlexibleWeightWidth() const { return _expandWeightWidth; }
    void SetFlexibleWeightWidth(Framework::ToggleFloat v);
    const Framework::ToggleFloat& FlexibleWeightHeight() const { return _expandWeightHeight; }
    void SetFlexibleWeightHeight(Framework::ToggleFloat v);

    // Marks the child's layout for a rebuild while active.
    void SetDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { SetDirty(); }

private:
    bool _ignoreLayout = false;
    ToggleSize _minWidth;
    ToggleSize _maxWidth;
    ToggleSize _minHeight;
    ToggleSize _maxHeight;
    Framework::ToggleFloat _expandWeightWidth{1.0f, false};
    Framework::ToggleFloat _expandWeightHeight{1.0f, false};
};

class AxisLayoutExtended : public Engine::LayoutGroup {
    SA_COMPONENT(AxisLayoutExtended, "Framework.UI.AxisLayoutExtended", Engine::LayoutGroup)

public:
    enum class LayoutAxis : int { Horizontal = 0, Vertical = 1 };
    enum class Orientation : int { Landscape = 0, Portrait = 1 };

    struct ElementInfo {
        bool completed = false;
        float min = 0.0f;
        float max = 0.0f;
        float resultSize = 0.0f;
        float sizeDelta = 0.0f;
        float scale = 1.0f;
        bool minMaxCorrected = false;
        float expandWeightValue = 1.0f;
        float defaultDistributedSizeFraction = 0.0f;
        float defaultElementSize = 0.0f;
    };

    AxisLayoutExtended() { _elementInfos.reserve(4); }
    AxisLayoutExtended(const AxisLayoutExtended&) = default;

    SizeExtended _paddingLeft;
    SizeExtended _paddingRight;
    SizeExtended _paddingTop;
    SizeExtended _paddingBottom;
    LayoutAxis _axis = LayoutAxis::Horizontal;
    float m_Spacing = 0.0f;
    bool m_ReverseArrangement = false;
    bool _useChildScaleX = false;
    bool _useChildScaleY = false;
    bool _expandWidth = false;
    bool _expandHeight = false;
    bool _controlWidth = false;
    bool _controlHeight = false;
    bool _usePreferredSize = false;
    DistributionCurve _secondaryAxisDistribution;
    bool _animationReady = false;
    bool _autoSwitchOrientation = false;
    Orientation _defaultOrientation = Orientation::Landscape;
    bool _switchedOrientationOverridePadding = false;
    SizeExtended _switchedOrientationPaddingLeft;
    SizeExtended _switchedOrientationPaddingRight;
    SizeExtended _switchedOrientationPaddingTop;
    SizeExtended _switchedOrientationPaddingBottom;
    Framework::ToggleFloat _overrideSpacing{0.0f, false};
    ToggleTextAnchor _overrideChildAlignment{Engine::TextAnchor::MiddleCenter, false};
    bool _switchLayoutAxis = true;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    float minWidth() const override { return _totalMinItemsSize.x; }
    float minHeight() const override { return _totalMinItemsSize.y; }

    float PaddingLeft() const;
    float PaddingRight() const;
    float PaddingTop() const;
    float PaddingBottom() const;
    float PaddingHorizontal() const { return PaddingLeft() + PaddingRight(); }
    float PaddingVertical() const { return PaddingTop() + PaddingBottom(); }

    void ReLayout();
    static LayoutElementExtended* GetLayoutProperty(Engine::RectTransform* rect);

    // The pass's values, for tests.
    LayoutAxis IterationAxis() const { return _iterationLayoutAxis; }
    bool IterationSwitched() const { return _iterationSwitchOrientation; }
    const std::vector<ElementInfo>& ElementInfos() const { return _elementInfos; }
    static bool ShouldSwitchAxis(Orientation defaultOrientation);

protected:
    void LateUpdate() override;

private:
    void PrecalculateInput(int axis);
    void SetLayout(int axis);
    void LayoutSecondaryAxis(int axis);
    float AlignmentFactor(int axis) const;
    bool Expand(int axis) const { return axis == 0 ? _expandWidth : _expandHeight; }
    bool Control(int axis) const { return axis == 0 ? _controlWidth : _controlHeight; }
    bool ChildScale(int axis) const { return axis == 0 ? _useChildScaleX : _useChildScaleY; }
    float OwnSize(int axis) const;

    std::vector<ElementInfo> _elementInfos;
    Engine::Vector2 _totalMinItemsSize;
    Engine::Rect _iterationSizeRect;
    bool _iterationSwitchOrientation = false;
    float _iterationSpacing = 0.0f;
    Engine::TextAnchor _iterationTextAnchor = Engine::TextAnchor::UpperLeft;
    LayoutAxis _iterationLayoutAxis = LayoutAxis::Horizontal;
};

}  // namespace Framework::UI
