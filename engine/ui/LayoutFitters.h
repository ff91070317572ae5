/*
 * Declares three components that hook one rect into the layout passes. LayoutElement is a passive
 * source of numbers that LayoutUtility weighs against the rect's other elements, while the two
 * fitters are self controllers and so act before a group on the same object places its children.
 * Changes of a setting, and the size or parent callbacks overridden here, lead to SetDirty and
 * from there to a queued rebuild.
 */
#pragma once
// Layout helpers on one rect: LayoutElement overrides a rect's layout sizes
// (or takes it out of its group); ContentSizeFitter sizes the rect to its own
// layout sizes (a vertical group of texts grows with its texts);
// AspectRatioFitter keeps the rect at an aspect ratio.
#include <cstdint>

#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
    SA_COMPONENT(LayoutElement, "Engine.UI.LayoutElement", UIBehaviour, ILayoutElement, ILayoutIgnorer)

public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    bool ignoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool v);

    // Nothing to calculate: the reported sizes are the stored settings, current as soon as a
    // setter returns.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    // -1: no opinion.
    float minWidth() const override { return _min.x; }
    float preferredWidth() const override { return _preferred.x; }
    float flexibleWidth() const override { return _flexible.x; }
    float minHeight() const override { return _min.y; }
    float preferredHeight() const override { return _preferred.y; }
    float flexibleHeight() const override { return _flexible.y; }
    int layoutPriority() const override { return _priority; }
    void SetMinWidth(float v);
    void SetPreferredWidth(float v);
    void SetFlexibleWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleHeight(float v);
    void SetLayoutPriority(int v);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { SetDirty(); }

private:
    void SetDirty();

    // A layout group honours this only while the component is enabled.
    bool _ignoreLayout = false;
    // Axis x holds the width and y the height. Negative values leave that property to the rect's
    // other elements, so one component can override a single size.
    Vector2 _min{-1.0f, -1.0f};
    Vector2 _preferred{-1.0f, -1.0f};
    Vector2 _flexible{-1.0f, -1.0f};
    // The highest priority with an opinion wins, even with a smaller value: a preferred width of
    // 80 here beats 120 reported at priority 0.
    int _priority = 1;
};

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
    SA_COMPONENT(ContentSizeFitter, "Engine.UI.ContentSizeFitter", UIBehaviour, ILayoutSelfController)

public:
    // PreferredSize never ends below the minimum, since the preferred size is at least the min
    // size.
    enum class FitMode : std::uint8_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;

    FitMode horizontalFit() const { return _fit[0]; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return _fit[1]; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }
    void SetDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Also answers size changes that the fitter made itself; the extra rebuild finds the size
    // equal and writes nothing.
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void HandleSelfFittingAlongAxis(int axis);

    // Indexed by axis, 0 horizontal and 1 vertical, matching the argument of
    // HandleSelfFittingAlongAxis.
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
    DrivenRectTransformTracker m_Tracker;
};

class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
    SA_COMPONENT(AspectRatioFitter, "Engine.UI.AspectRatioFitter", UIBehaviour, ILayoutSelfController)

public:
    enum class AspectMode : std::uint8_t {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        // Inside the parent's rect, as large as fits; covering it, as small as covers.
        FitInParent = 3,
        EnvelopeParent = 4,
    };

    AspectRatioFitter() = default;
    AspectRatioFitter(const AspectRatioFitter&) = default;

    AspectMode aspectMode() const { return _mode; }
    void SetAspectMode(AspectMode mode);
    // Width over height; kept above a small positive minimum.
    float aspectRatio() const { return _ratio; }
    void SetAspectRatio(float ratio);

    // Either pass may write either axis: WidthControlsHeight sets the height already in the
    // horizontal pass.
    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override { UpdateRect(); }
    void SetDirty();

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    // The two parent modes size against the parent's rect, so a new parent needs a new fit.
    void OnTransformParentChanged() override { SetDirty(); }

private:
    void UpdateRect();

    // None leaves the rect as it is, so a newly added fitter changes nothing until a mode is set.
    AspectMode _mode = AspectMode::None;
    float _ratio = 1.0f;
    DrivenRectTransformTracker m_Tracker;
};

}  // namespace Engine
