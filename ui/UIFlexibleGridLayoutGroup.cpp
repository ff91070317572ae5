/*
 * Works out cell size and spacing from the object's rect and writes them into the grid. The layout
 * pass calls SetLayoutHorizontal, which compares the rect with the remembered size and, when
 * _dirty is set, picks one of three calculations by the grid's constraint. The two column cases
 * share RefreshSize; the row case writes its result itself. SetDirty sets the flag and asks for a
 * layout pass, and the flag is cleared just before the calculation.
 */
#include "ui/UIFlexibleGridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace Framework::UI {

using Engine::GridLayoutGroup;
using Engine::Vector2;
namespace Mathf = Engine::Mathf;

namespace {

constexpr float kWidthSlack = 0.001f;

// A limit of 0 means none on that side.
float Limited(float v, bool minOn, float mn, bool maxOn, float mx) {
    const float lo = minOn ? (mn != 0.0f ? mn : -std::numeric_limits<float>::infinity()) : v;
    float hi = maxOn ? (mx != 0.0f ? mx : std::numeric_limits<float>::infinity()) : v;
    // std::clamp needs lo <= hi. With only a minimum of 50 on, v = 10 gives lo = 50 and hi = 10,
    // so hi is raised and the result is 50.
    if (hi < lo) hi = lo;
    return std::clamp(v, lo, hi);
}

}  // namespace

GridLayoutGroup* UIFlexibleGridLayoutGroup::Grid() {
    // Looked up on use, since the grid comes after this component on the object.
    if (_grid.Get() == nullptr) _grid = GetSceneObject()->GetComponent<GridLayoutGroup>();
    return _grid.Get();
}

void UIFlexibleGridLayoutGroup::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void UIFlexibleGridLayoutGroup::SetDirty() {
    _dirty = true;
    if (!IsActive()) return;
    // A mark made while layout is being rebuilt is put off through a routine; _dirty is already
    // set, so the running pass can still do the work.
    if (Engine::CanvasUpdateRegistry::IsRebuildingLayout()) {
        StartRoutine(DelayedSetDirty());
    } else if (Engine::RectTransform* rt = rectTransform()) {
        Engine::LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
}

Engine::Routine UIFlexibleGridLayoutGroup::DelayedSetDirty() {
    co_yield Engine::Next{};
    if (Engine::RectTransform* rt = rectTransform()) Engine::LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void UIFlexibleGridLayoutGroup::CheckSizedChanged() {
    const Engine::RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const Engine::Rect r = rt->GetRect();
    // The remembered size starts at 0 x 0, so the first pass with a real size counts as a change.
    if (!Mathf::Approximately(r.width, _lastWidth) || !Mathf::Approximately(r.height, _lastHeight)) {
        SetDirty();
        _lastWidth = r.width;
        _lastHeight = r.height;
    }
}

void UIFlexibleGridLayoutGroup::SetLayoutHorizontal() {
    GridLayoutGroup* grid = Grid();
    if (grid == nullptr || grid->constraintCount() == 0) return;
    CheckSizedChanged();
    // _dirty stays set while the grid is disabled, so the change is applied by the first pass
    // after it is enabled.
    if (!_dirty || !grid->IsEnabled()) return;
    _dirty = false;
    switch (grid->constraint()) {
        case GridLayoutGroup::Constraint::FixedColumnCount: UpdateFixedColumnCount(); break;
        case GridLayoutGroup::Constraint::FixedRowCount: UpdateFixedRowCount(); break;
        case GridLayoutGroup::Constraint::Flexible: UpdateFlexible(); break;
    }
}

float UIFlexibleGridLayoutGroup::GetLimitedWidth(float w) const {
    return Limited(w, minSize.enabled, minSize.Value().x, maxSize.enabled, maxSize.Value().x);
}

float UIFlexibleGridLayoutGroup::GetLimitedHeight(float h) const {
    return Limited(h, minSize.enabled, minSize.Value().y, maxSize.enabled, maxSize.Value().y);
}

float UIFlexibleGridLayoutGroup::AspectRatio() {
    if (const Engine::RectTransform* from = aspectRatioFromTransform.Get()) {
        _corners = from->GetLocalCorners();
        const float w = _corners[2].x - _corners[1].x;
        const float h = _corners[1].y - _corners[0].y;
        // The ratio is height over width: a 200 x 100 rect gives 0.5.
        return w != 0.0f ? h / w : cellAspectRatio;
    }
    return cellAspectRatio;
}

void UIFlexibleGridLayoutGroup::RefreshSize(float rectWidth, float numCols) {
    GridLayoutGroup* grid = Grid();
    if (grid == nullptr || !(numCols > 0.0f)) return;
    const Vector2 spacing = grid->spacing();
    float cellWidth = 0.0f;
    if (keepDefaultSpacing) {
        rectWidth -= spacing.x * numCols;
        cellWidth = rectWidth / numCols;
    } else {
        // Whole units only; the rest goes into the spacing below: 500 over 3 columns gives cells
        // of 166 and gaps of (500 - 498) / 2 = 1.
        cellWidth = std::trunc(rectWidth / numCols);
    }
    const float w = GetLimitedWidth(cellWidth);
    const float h = GetLimitedHeight(w * AspectRatio());
    grid->SetCellSize({w, h});
    // One column has no gap, and the division would be by 0.
    if (!keepDefaultSpacing && numCols != 1.0f) {
        grid->SetSpacing({(rectWidth - w * numCols) / (numCols - 1.0f), spacing.y});
    }
}

void UIFlexibleGridLayoutGroup::UpdateFixedColumnCount() {
    GridLayoutGroup* grid = Grid();
    const Engine::RectTransform* rt = rectTransform();
    if (grid == nullptr || rt == nullptr) return;
    const Engine::RectOffset pad = grid->padding();
    RefreshSize(rt->GetRect().width - static_cast<float>(pad.left) - static_cast<float>(pad.right),
                static_cast<float>(grid->constraintCount()));
}

void UIFlexibleGridLayoutGroup::UpdateFlexible() {
    if (!autoResizeIfFlexible) return;
    GridLayoutGroup* grid = Grid();
    const Engine::RectTransform* rt = rectTransform();
    if (grid == nullptr || rt == nullptr) return;
    const Engine::RectOffset pad = grid->padding();
    const float width = rt->GetRect().width;
    const float W = width - static_cast<float>(pad.horizontal()) + kWidthSlack;
    const float sx = grid->spacing().x;
    const float m = minSize.enabled ? minSize.Value().x : grid->cellSize().x;
    const float M = maxSize.enabled ? maxSize.Value().x : grid->cellSize().x;
    // A cell and its spacing of no width would fit endlessly: the grid is left as it is.
    if (m + sx <= 0.0f || M + sx <= 0.0f) return;
    const int c1 = std::max(1, Mathf::FloorToInt(W / (m + sx)));
    int n = std::max(1, Mathf::FloorToInt(W / (M + sx)));
    // Columns at the maximum leave room, so one more is added unless the minimum allows no more. W
    // = 500 with cells of 100 to 140 and spacing 10: c1 = 4, n = 3 and 50 is left over, so n
    // becomes 4. With a minimum of 130, c1 is 3 too and n stays.
    if (W - (M + sx) * static_cast<float>(n) > 0.0f && c1 != n) n += 1;
    if (maxColumns.enabled) n = std::min(n, maxColumns.value);
    RefreshSize(width - static_cast<float>(pad.left) - static_cast<float>(pad.right), static_cast<float>(n));
}

void UIFlexibleGridLayoutGroup::UpdateFixedRowCount() {
    GridLayoutGroup* grid = Grid();
    const Engine::RectTransform* rt = rectTransform();
    if (grid == nullptr || rt == nullptr) return;
    const Engine::RectOffset pad = grid->padding();
    const float k = static_cast<float>(grid->constraintCount());
    const Vector2 spacing = grid->spacing();
    float H = rt->GetRect().height - static_cast<float>(pad.top) - static_cast<float>(pad.bottom);
    if (keepDefaultSpacing) H -= spacing.y * k;
    const float c = keepDefaultSpacing ? H / k : std::trunc(H / k);
    // Width follows from height here, so the ratio divides: 3 rows in 330 with a spacing of 10
    // kept give c = 100, and a ratio of 2 gives d = 50. It is taken from c before the height
    // limits apply.
    float d = c / cellAspectRatio;
    if (const Engine::RectTransform* from = aspectRatioFromTransform.Get()) {
        _corners = from->GetLocalCorners();
        const float w = _corners[2].x - _corners[1].x;
        const float h = _corners[1].y - _corners[0].y;
        d = h != 0.0f ? c * w / h : d;
    }
    const float cellHeight = GetLimitedHeight(c);
    grid->SetCellSize({GetLimitedWidth(d), cellHeight});
    if (!keepDefaultSpacing && k != 1.0f) grid->SetSpacing({spacing.x, (H - cellHeight * k) / (k - 1.0f)});
}

}  // namespace Framework::UI
