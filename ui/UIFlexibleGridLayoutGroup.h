#pragma once
// Sizes the cells (and optionally the spacing) of the grid layout group on
// the same object whenever the object's size changes, so that a grid fills
// its width or height on any screen: a fixed number of columns, a fixed
// number of rows, or as many columns as fit between a minimum and a maximum
// cell size. It must come before the grid among the object's components, so
// that the layout pass runs it first.
//   Fixed 3 columns, width 330, spacing 10 kept: cells (330 - 30) / 3 = 100 wide.
#include <array>

#include "engine/core/Vector.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/utils/RangedValues.h"

namespace Framework::UI {

class UIFlexibleGridLayoutGroup : public Engine::UIBehaviour, public Engine::ILayoutController {
    SA_COMPONENT(UIFlexibleGridLayoutGroup, "Framework.UI.UIFlexibleGridLayoutGroup", Engine::UIBehaviour,
                 Engine::ILayoutController)

public:
    UIFlexibleGridLayoutGroup() = default;
    UIFlexibleGridLayoutGroup(const UIFlexibleGridLayoutGroup&) = default;

    bool keepDefaultSpacing = true;
    bool autoResizeIfFlexible = true;
    // A 0 component means no limit on that side.
    Framework::ToggleVector2 minSize;
    Framework::ToggleVector2 maxSize;
    Framework::ToggleInt maxColumns{2, false};
    float cellAspectRatio = 1.0f;
    Engine::Ref<Engine::RectTransform> aspectRatioFromTransform;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}

    void SetDirty();
    void CheckSizedChanged();
    float GetLimitedWidth(float w) const;
    float GetLimitedHeight(float h) const;
    void RefreshSize(float rectWidth, float numCols);
    void UpdateFlexible();
    void UpdateFixedColumnCount();
    void UpdateFixedRowCount();

protected:
    void OnEnable() override;

private:
    Engine::GridLayoutGroup* Grid();
    float AspectRatio();
    Engine::Routine DelayedSetDirty();

    Engine::Ref<Engine::GridLayoutGroup> _grid;
    float _lastWidth = 0.0f;
    float _lastHeight = 0.0f;
    std::array<Engine::Vector3, 4> _corners{};
    bool _dirty = true;
};

}  // namespace Framework::UI
