// Cell sizes written into the grid beside it: fixed columns with and without
// the default spacing, the flexible count between limits, fixed rows, a zero
// limit meaning none, and a grid that can never fit.
#include "ui/UIFlexibleGridLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"

namespace Framework::UI {
namespace {

using Engine::GridLayoutGroup;
using Engine::SceneObject;
using Engine::Vector2;
using Constraint = GridLayoutGroup::Constraint;

// Each test calls Make to build a grid under a canvas, sets fields on flex, then calls Layout and
// reads the numbers back from grid. Fields set between Make and the first Layout need no SetDirty,
// because a new component starts dirty.
class FlexibleGridTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Screen::SetSize(800, 800);
        EngineFixture::SetUp();
        canvas = SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
    }

    // The adapter first, then the grid: the layout pass runs them in that order.
    void Make(Vector2 size, Constraint constraint, int count, Vector2 cell, Vector2 spacing) {
        SceneObject* o = SceneObject::Create("Grid", canvas->GetTransform(), true, true);
        o->GetRectTransform()->SetSizeDelta(size);
        // The adapter does not read the children, so no expected number depends on how many there
        // are.
        for (int i = 0; i < 6; ++i) SceneObject::Create("Cell", o->GetTransform(), true, true);
        flex = o->AddComponent<UIFlexibleGridLayoutGroup>();
        grid = o->AddComponent<GridLayoutGroup>();
        grid->SetConstraint(constraint);
        grid->SetConstraintCount(count);
        grid->SetCellSize(cell);
        grid->SetSpacing(spacing);
    }

    void Layout() {
        // The frame comes first so that pending marks can run; the forced rebuild then makes sure
        // of a pass over the grid before the checks.
        Step();
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid->GetSceneObject()->GetRectTransform());
    }

    Engine::Canvas* canvas = nullptr;
    // Both point at what the latest Make built; the loop over cases destroys that object before it
    // makes the next.
    UIFlexibleGridLayoutGroup* flex = nullptr;
    GridLayoutGroup* grid = nullptr;
};

TEST_F(FlexibleGridTest, TheThreeCasesOfTheGrid) {
    struct Case {
        const char* name;
        Constraint constraint;
        bool keep;
        float ratio;
        Vector2 cell, spacing;
    };
    // First row: (330 - 30) / 3 = 100 wide, times 1.5 = 150 high. Second: 330 / 3 = 110 leaves
    // nothing for the gaps, so x spacing becomes 0. Third: with no limits the cell of 100 is both
    // minimum and maximum, 500 / 110 gives 4 columns, and (500 - 40) / 4 = 115.
    const Case cases[] = {
        {"3 columns, spacing kept", Constraint::FixedColumnCount, true, 1.5f, {100, 150}, {10, 10}},
        {"3 columns, spacing recomputed", Constraint::FixedColumnCount, false, 1.0f, {110, 110}, {0, 10}},
        {"flexible, cells of 100 + 10 in 500", Constraint::Flexible, true, 1.0f, {115, 115}, {10, 10}},
    };
    for (const Case& c : cases) {
        // The count of 3 has no part in the flexible case but must not be 0, or
        // SetLayoutHorizontal returns early.
        Make({c.constraint == Constraint::Flexible ? 500.0f : 330.0f, 400}, c.constraint, 3, {100, 100}, {10, 10});
        flex->keepDefaultSpacing = c.keep;
        flex->cellAspectRatio = c.ratio;
        Layout();
        EXPECT_NEAR(grid->cellSize().x, c.cell.x, 1e-3f) << c.name;
        EXPECT_NEAR(grid->cellSize().y, c.cell.y, 1e-3f) << c.name;
        EXPECT_NEAR(grid->spacing().x, c.spacing.x, 1e-3f) << c.name;
        EXPECT_NEAR(grid->spacing().y, c.spacing.y, 1e-3f) << c.name;
        Engine::DestroyImmediate(grid->GetSceneObject());
    }
}

TEST_F(FlexibleGridTest, FlexibleAddsAColumnOfSmallerCellsBetweenTheLimits) {
    // Width 500: 4 columns of at least 100 + 10 fit, 3 of at most 140 + 10
    // leave room, so one more column of cells below the maximum.
    Make({500, 400}, Constraint::Flexible, 1, {100, 100}, {10, 10});
    flex->minSize = Framework::ToggleVector2(Vector2{100, 0}, true);
    flex->maxSize = Framework::ToggleVector2(Vector2{140, 0}, true);
    Layout();
    EXPECT_NEAR(grid->cellSize().x, (500.0f - 40.0f) / 4.0f, 1e-3f);
    EXPECT_NEAR(grid->cellSize().y, 115.0f, 1e-3f) << "no height limits: the ratio of 1";

    flex->maxColumns = Framework::ToggleInt(2);
    // The rect has not changed and a plain field marks nothing, so the new cap needs SetDirty. Two
    // columns would be (500 - 20) / 2 = 240 wide, cut to 140.
    flex->SetDirty();
    Layout();
    EXPECT_NEAR(grid->cellSize().x, 140.0f, 1e-3f) << "two columns, each held at the maximum";
}

TEST_F(FlexibleGridTest, AZeroMaximumMeansNoLimit) {
    Make({330, 400}, Constraint::FixedColumnCount, 3, {100, 100}, {10, 10});
    flex->maxSize = Framework::ToggleVector2(Vector2{0, 0}, true);
    Layout();
    EXPECT_NEAR(grid->cellSize().x, 100.0f, 1e-3f);
    // Read straight from the limits, so no layout pass is needed.
    EXPECT_NEAR(flex->GetLimitedWidth(1e6f), 1e6f, 1.0f);
    flex->minSize = Framework::ToggleVector2(Vector2{50, 0}, true);
    EXPECT_NEAR(flex->GetLimitedWidth(10.0f), 50.0f, 1e-3f);
    EXPECT_NEAR(flex->GetLimitedHeight(-5.0f), -5.0f, 1e-3f) << "a zero minimum is none";
}

TEST_F(FlexibleGridTest, FixedRowsTakeTheHeight) {
    Make({400, 330}, Constraint::FixedRowCount, 3, {100, 100}, {10, 10});
    flex->cellAspectRatio = 2.0f;
    Layout();
    // (330 - 30) / 3 = 100 high, and 100 / 2 = 50 wide.
    EXPECT_NEAR(grid->cellSize().y, 100.0f, 1e-3f);
    EXPECT_NEAR(grid->cellSize().x, 50.0f, 1e-3f);
}

TEST_F(FlexibleGridTest, CellsAndSpacingOfNoWidthLeaveTheGridAsItIs) {
    Make({500, 400}, Constraint::Flexible, 1, {0, 0}, {0, 0});
    Layout();
    // UpdateFlexible returns before it divides by a cell plus spacing of 0, so nothing is written
    // and the values compare exactly.
    EXPECT_EQ(grid->cellSize(), (Vector2{0, 0}));
    EXPECT_EQ(grid->spacing(), (Vector2{0, 0}));
}

TEST_F(FlexibleGridTest, OnlyASizeChangeRecomputes) {
    Make({330, 400}, Constraint::FixedColumnCount, 3, {100, 100}, {10, 10});
    Layout();
    // Written behind the adapter's back: the 7 lasts only while the adapter leaves the grid alone.
    grid->SetCellSize({7, 7});
    Layout();
    EXPECT_EQ(grid->cellSize(), (Vector2{7, 7})) << "same size, nothing dirty";
    grid->GetSceneObject()->GetRectTransform()->SetSizeDelta({660, 400});
    Layout();
    // (660 - 30) / 3 = 210.
    EXPECT_NEAR(grid->cellSize().x, 210.0f, 1e-3f);
}

}  // namespace
}  // namespace Framework::UI
