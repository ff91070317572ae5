// Automatic layout over whole frames: groups, grids, fitters and layout
// elements, checked by where the children land (their edges measured from
// the group's top-left: offsetMin.x is the left edge, -offsetMax.y the top).
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {
namespace {

// Brace lists in the tables below fill this in the order left, top, width, height, so that order
// must stay.
struct Box {
    float left, top, width, height;
};

class LayoutTest : public Testing::EngineFixture {
protected:
    // The screen is 400 by 400, larger than every group built here. The canvas is the root under
    // which each test creates its own rects.
    void SetUp() override {
        Render::FrameRenderer::DefaultUIMaterial();
        Screen::SetSize(400, 400);
        EngineFixture::SetUp();
        canvas = SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Canvas>();
    }

    // A rect at the canvas's lower-left corner with pivot in the middle (the
    // group's own pivot must not matter).
    RectTransform* Rect(Transform* parent, const char* name, Vector2 size) {
        SceneObject* o = SceneObject::Create(name, parent, true, true);
        RectTransform* rt = o->GetRectTransform();
        // Both anchors sit on one point, so the size delta is the whole size of the rect and does
        // not depend on the parent.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta(size);
        // For a child of a group this position is only a starting value: the expected boxes hold
        // only if the group re-anchors the child and moves it.
        rt->SetAnchoredPosition({200, 200});
        return rt;
    }

    // Offsets count from the anchors, so this is meaningful only after a Step has let a group
    // place the child. The y axis points up, hence the negated top: an upper offset of -45 reads
    // as 45 below the group's top.
    static Box BoxOf(const RectTransform& rt) {
        // Children of a group are anchored to its top-left.
        return {rt.OffsetMin().x, -rt.OffsetMax().y, rt.GetRect().width, rt.GetRect().height};
    }

    // The tolerance of 0.01 lets the tables write thirds as 93.333.
    static void ExpectBoxes(const std::vector<RectTransform*>& children, const std::vector<Box>& expected,
                            const char* what) {
        // A fatal assertion leaves only this helper, and the calling test goes on. It has to come
        // first because the loop indexes expected by the position in children.
        ASSERT_EQ(children.size(), expected.size()) << what;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Box b = BoxOf(*children[i]);
            const Box& e = expected[i];
            EXPECT_NEAR(b.left, e.left, 0.01f) << what << ", child " << i;
            EXPECT_NEAR(b.top, e.top, 0.01f) << what << ", child " << i;
            EXPECT_NEAR(b.width, e.width, 0.01f) << what << ", child " << i;
            EXPECT_NEAR(b.height, e.height, 0.01f) << what << ", child " << i;
        }
    }

    Canvas* canvas = nullptr;
};

// With expansion, the preferred widths take 150 and the two gaps 20, which leaves 130 of the 300.
// A third of that is 43.333, so each child is 93.333 wide and the next starts at 93.333 + 10 =
// 103.333. Without control, the own widths of 30 leave 190, and 30 + 63.333 gives the same slots,
// but the children keep their 30.
TEST_F(LayoutTest, HorizontalGroupChildControlAndExpand) {
    // 300 x 100, three children of preferred 50 x 40 (own size 30 x 30), spacing 10.
    struct Row {
        bool control, expand;
        std::vector<Box> boxes;
    } rows[] = {
        // Sizes from the elements, the spare 130 shared out.
        {true, true, {{0, 0, 93.333f, 100}, {103.333f, 0, 93.333f, 100}, {206.667f, 0, 93.333f, 100}}},
        // Sizes from the elements, packed at the start.
        {true, false, {{0, 0, 50, 40}, {60, 0, 50, 40}, {120, 0, 50, 40}}},
        // Own sizes kept, each at the start of its shared slot.
        {false, true, {{0, 0, 30, 30}, {103.333f, 0, 30, 30}, {206.667f, 0, 30, 30}}},
        // Own sizes kept, packed.
        {false, false, {{0, 0, 30, 30}, {40, 0, 30, 30}, {80, 0, 30, 30}}},
    };
    for (const Row& r : rows) {
        RectTransform* g = Rect(canvas->GetTransform(), "Group", {300, 100});
        auto* h = g->GetSceneObject()->AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(10);
        // Control and expansion are set alike on both axes, so the heights in the table follow as
        // well: 100 when filled, 40 from the element, 30 when the child keeps its own.
        h->SetChildControlWidth(r.control);
        h->SetChildControlHeight(r.control);
        h->SetChildForceExpandWidth(r.expand);
        h->SetChildForceExpandHeight(r.expand);
        std::vector<RectTransform*> children;
        for (int i = 0; i < 3; ++i) {
            RectTransform* c = Rect(g, "Child", {30, 30});
            auto* e = c->GetSceneObject()->AddComponent<LayoutElement>();
            // The minimum plays no part in this test, as 300 is more than the 170 the children
            // prefer.
            e->SetMinWidth(20);
            e->SetPreferredWidth(50);
            e->SetPreferredHeight(40);
            children.push_back(c);
        }
        Step();
        ExpectBoxes(children, r.boxes, r.control ? (r.expand ? "control, expand" : "control") :
                                                   (r.expand ? "expand" : "neither"));
        // Each table row builds its own group, so the old one goes at once and does not reach the
        // next row's frame.
        DestroyImmediate(g->GetSceneObject());
    }
}

// The padding leaves 110 - 10 = 100. The minimum total is 40 and the preferred total 160, so the
// group stands at (100 - 40) / (160 - 40) = 0.5 between them, and each child gets 20 + 0.5 * (80 -
// 20) = 50. Spacing stays at its default of 0.
TEST_F(LayoutTest, HorizontalGroupBelowPreferredShrinksTowardsMin) {
    RectTransform* g = Rect(canvas->GetTransform(), "Group", {110, 50});
    auto* h = g->GetSceneObject()->AddComponent<HorizontalLayoutGroup>();
    h->SetChildForceExpandWidth(false);
    // The order is left, right, top, bottom. With no vertical padding, the children fill the full
    // height of 50 through the default control and expansion.
    h->SetPadding({5, 5, 0, 0});
    // The last child is placed first, at the left padding of 5, and the first child follows at 5 +
    // 50 = 55. The children vector keeps creation order, so its first box is the right-hand one.
    h->SetReverseArrangement(true);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 2; ++i) {
        RectTransform* c = Rect(g, "Child", {30, 30});
        auto* e = c->GetSceneObject()->AddComponent<LayoutElement>();
        e->SetMinWidth(20);
        e->SetPreferredWidth(80);
        children.push_back(c);
    }
    Step();
    // 100 inside the padding between min 40 and preferred 160: a tenth of the way.
    ExpectBoxes(children, {{55, 0, 50, 50}, {5, 0, 50, 50}}, "reversed, squeezed");
}

// Columns start at 10 and 10 + 40 + 5 = 55, rows at 10, 45 and 80. The start corner changes which
// cell a child takes, not where the block of cells lies: from the upper right the first child is
// at 55, and the 5 units of spare width stay on the right.
TEST_F(LayoutTest, FixedColumnGrid) {
    struct Row {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        std::vector<Vector2> topLefts;
    } rows[] = {
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         {{10, 10}, {55, 10}, {10, 45}, {55, 45}, {10, 80}}},
        {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal,
         {{55, 10}, {10, 10}, {55, 45}, {10, 45}, {55, 80}}},
        {GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal,
         {{10, 80}, {55, 80}, {10, 45}, {55, 45}, {10, 10}}},
        // Filled down the columns: three rows for five children in two columns.
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical,
         {{10, 10}, {10, 45}, {10, 80}, {55, 10}, {55, 45}}},
    };
    for (const Row& r : rows) {
        RectTransform* g = Rect(canvas->GetTransform(), "Grid", {100, 110});
        auto* grid = g->GetSceneObject()->AddComponent<GridLayoutGroup>();
        grid->SetPadding({10, 0, 10, 0});
        grid->SetCellSize({40, 30});
        grid->SetSpacing({5, 5});
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        // Two columns for five children make three rows, the last holding one child when filling
        // goes row by row.
        grid->SetConstraintCount(2);
        grid->SetStartCorner(r.corner);
        grid->SetStartAxis(r.axis);
        std::vector<RectTransform*> children;
        // The children's own size of 10 by 10 must not survive, since the grid gives each one the
        // cell size.
        for (int i = 0; i < 5; ++i) children.push_back(Rect(g, "Cell", {10, 10}));
        Step();
        std::vector<Box> boxes;
        for (Vector2 p : r.topLefts) boxes.push_back({p.x, p.y, 40, 30});
        ExpectBoxes(children, boxes, "grid");
        // Each row counts 30 plus a spacing of 5, and the spacing after the last row is taken off
        // again: 10 + 105 - 5 = 110, exactly the height of the grid.
        EXPECT_FLOAT_EQ(grid->preferredHeight(), 10 + 3 * 35 - 5);
        DestroyImmediate(g->GetSceneObject());
    }
}

TEST_F(LayoutTest, ContentSizeFitterFollowsItsGroupInTheSameFrame) {
    // The height of 10 is too small for the rows on purpose of the check: the fitter has to
    // replace it with the group's preferred height, while the width of 100 is left alone.
    RectTransform* list = Rect(canvas->GetTransform(), "List", {100, 10});
    auto* v = list->GetSceneObject()->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(4);
    v->SetPadding({0, 0, 3, 3});
    v->SetChildForceExpandHeight(false);
    auto* fit = list->GetSceneObject()->AddComponent<ContentSizeFitter>();
    fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<LayoutElement*> rows;
    for (int i = 0; i < 3; ++i) {
        auto* e = Rect(list, "Row", {10, 10})->GetSceneObject()->AddComponent<LayoutElement>();
        // The rows prefer 20, 30 and 40, distinct heights that show which row a wrong sum has
        // missed.
        e->SetPreferredHeight(20.0f + 10.0f * static_cast<float>(i));
        rows.push_back(e);
    }
    Step();
    // Padding, rows and gaps add up to 104. The expectations spell out the terms from top to
    // bottom.
    EXPECT_FLOAT_EQ(list->GetRect().height, 3 + 20 + 4 + 30 + 4 + 40 + 3);
    EXPECT_FLOAT_EQ(BoxOf(*rows[2]->rectTransform()).top, 3 + 20 + 4 + 30 + 4);
    // One frame: the child's new size reaches the group and the fitter.
    rows[0]->SetPreferredHeight(50);
    Step();
    EXPECT_FLOAT_EQ(list->GetRect().height, 3 + 50 + 4 + 30 + 4 + 40 + 3);
    EXPECT_FLOAT_EQ(BoxOf(*rows[2]->rectTransform()).top, 3 + 50 + 4 + 30 + 4);
    // Children that leave the layout make room.
    rows[1]->SetIgnoreLayout(true);
    Step();
    // The ignored row takes its gap with it: 134 - 30 - 4 = 100.
    EXPECT_FLOAT_EQ(list->GetRect().height, 3 + 50 + 4 + 40 + 3);
}

// The ratio is width over height, and the child starts at 200 by 120 in a parent of 300 by 100.
// The first two modes keep one side of the child: 200 / 2 = 100 and 120 * 2 = 240. The parent
// modes start from the parent's size: at ratio 1, fitting takes the smaller side and enveloping
// the larger. At ratio 6 the width is the limit, as 300 / 6 = 50 still fits into 100.
TEST_F(LayoutTest, AspectRatioFitter) {
    using M = AspectRatioFitter::AspectMode;
    struct Row {
        M mode;
        float ratio;
        Vector2 expected;
    } rows[] = {
        {M::WidthControlsHeight, 2.0f, {200, 100}},
        {M::HeightControlsWidth, 2.0f, {240, 120}},
        {M::FitInParent, 1.0f, {100, 100}},
        {M::EnvelopeParent, 1.0f, {300, 300}},
        {M::FitInParent, 6.0f, {300, 50}},
    };
    for (const Row& r : rows) {
        RectTransform* parent = Rect(canvas->GetTransform(), "Parent", {300, 100});
        RectTransform* rt = Rect(parent, "Child", {200, 120});
        auto* f = rt->GetSceneObject()->AddComponent<AspectRatioFitter>();
        f->SetAspectRatio(r.ratio);
        f->SetAspectMode(r.mode);
        Step();
        EXPECT_NEAR(rt->GetRect().width, r.expected.x, 0.01f) << static_cast<int>(r.mode) << " ratio " << r.ratio;
        EXPECT_NEAR(rt->GetRect().height, r.expected.y, 0.01f) << static_cast<int>(r.mode) << " ratio " << r.ratio;
        DestroyImmediate(parent->GetSceneObject());
    }
}

// Reports fixed sizes at a priority.
class FixedElement : public Behaviour, public ILayoutElement {
    SA_COMPONENT(FixedElement, "Tests.UI.FixedElement", Behaviour, ILayoutElement)

public:
    FixedElement() = default;
    FixedElement(const FixedElement&) = default;
    // Both passes are empty because the sizes are plain fields that need no calculation.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    // A negative size means that the element has no opinion, so only the preferred width takes
    // part in the test.
    float minWidth() const override { return -1; }
    float preferredWidth() const override { return width; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float preferredHeight() const override { return -1; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return priority; }
    // May be set to -1 to withdraw the opinion on the preferred width too.
    float width = 0;
    int priority = 0;
};

TEST_F(LayoutTest, HighestPriorityWithAnOpinionWins) {
    struct Row {
        float w1;
        int p1;
        float w2;
        int p2;
        float expected;
    } rows[] = {
        {10, 1, 20, 1, 20},   // equal priority: the larger
        {30, 2, 20, 1, 30},   // higher priority, even when smaller... and larger
        {10, 2, 20, 1, 10},
        {-1, 5, 20, 1, 20},   // no opinion at the higher priority
        {-1, 5, -1, 1, 0},    // nobody: 0
    };
    for (const Row& r : rows) {
        RectTransform* rt = Rect(canvas->GetTransform(), "E", {1, 1});
        auto* a = rt->GetSceneObject()->AddComponent<FixedElement>();
        a->width = r.w1;
        a->priority = r.p1;
        auto* b = rt->GetSceneObject()->AddComponent<FixedElement>();
        b->width = r.w2;
        b->priority = r.p2;
        // Both elements sit on one object and are queried directly, without a frame in between.
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rt), r.expected)
            << r.w1 << "@" << r.p1 << " vs " << r.w2 << "@" << r.p2;
        // A disabled element has no say.
        b->SetEnabled(false);
        // Only the first element is left to answer, so the first table row drops from 20 to 10,
        // and a first width of -1 leaves nobody and gives 0.
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rt), r.w1 >= 0 ? r.w1 : 0.0f);
        DestroyImmediate(rt->GetSceneObject());
    }
}

// The groups keep their defaults, control and forced expansion on both axes. The cells have no
// layout element, so their size comes wholly from sharing: 200 / 2 wide and 100 / 2 high.
TEST_F(LayoutTest, NestedGroupsAndAResizedParent) {
    // A column of two rows, each a row of two flexible cells, filling its parent.
    RectTransform* column = Rect(canvas->GetTransform(), "Column", {200, 100});
    column->GetSceneObject()->AddComponent<VerticalLayoutGroup>();
    std::vector<RectTransform*> cells;
    for (int r = 0; r < 2; ++r) {
        RectTransform* row = Rect(column, "Row", {10, 10});
        row->GetSceneObject()->AddComponent<HorizontalLayoutGroup>();
        // Cells are stored row by row, so cells[3] is the second cell of the second row, which
        // depends on both levels of grouping.
        for (int c = 0; c < 2; ++c) cells.push_back(Rect(row, "Cell", {10, 10}));
    }
    Step();
    EXPECT_FLOAT_EQ(cells[3]->GetRect().width, 100);
    EXPECT_FLOAT_EQ(cells[3]->GetRect().height, 50);
    // The column's own size changes: everything below follows in that frame.
    column->SetSizeDelta({300, 60});
    Step();
    // Only the column was resized, so the new cell of 300 / 2 by 60 / 2 has to come down through
    // the row in between.
    EXPECT_FLOAT_EQ(cells[3]->GetRect().width, 150);
    EXPECT_FLOAT_EQ(cells[3]->GetRect().height, 30);
    EXPECT_FLOAT_EQ(BoxOf(*cells[3]).left, 150);
}

// The first loop is a warm-up: it builds the layout and lets buffers reach their working size
// before counting starts. The measured frames must still do real layout work, so each one changes
// a row's height.
TEST_F(LayoutTest, SettledLayoutFramesAllocateNothing) {
    RectTransform* list = Rect(canvas->GetTransform(), "List", {100, 10});
    list->GetSceneObject()->AddComponent<VerticalLayoutGroup>();
    list->GetSceneObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    std::vector<LayoutElement*> rows;
    for (int i = 0; i < 50; ++i) {
        auto* o = Rect(list, "Row", {10, 10})->GetSceneObject();
        o->AddComponent<Image>();
        rows.push_back(o->AddComponent<LayoutElement>());
        rows.back()->SetPreferredHeight(10);
    }
    for (int i = 0; i < 5; ++i) {
        rows[static_cast<std::size_t>(i)]->SetPreferredHeight(12.0f + static_cast<float>(i));
        Step();
    }
    Testing::AllocationScope scope;
    for (int i = 0; i < 10; ++i) {
        // Each value differs from what the row held. Row 0, for example, goes from 12 to 10 at i =
        // 0 and to 17 at i = 7, so no frame repeats an old height.
        rows[static_cast<std::size_t>(i % 7)]->SetPreferredHeight(10.0f + static_cast<float>(i));
        Step();
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

// Asks for a canvas update from inside one.
struct Reentrant : ICanvasElement {
    bool sawRebuilding = false;
    int rebuilds = 0;
    void Rebuild(CanvasUpdate phase) override {
        // Other phases are ignored, so rebuilds counts layout calls alone.
        if (phase != CanvasUpdate::Layout) return;
        ++rebuilds;
        sawRebuilding = CanvasUpdateRegistry::IsRebuildingLayout();
        // Called while the registry is still rebuilding. If it started another pass over this
        // element, rebuilds would go past 1.
        Canvas::ForceUpdateCanvases();
    }
    // This element belongs to no scene object.
    Transform* transform() override { return nullptr; }
};

// With expansion off and no spacing, B starts where A ends, so its left edge shows directly which
// preferred width the last layout used.
TEST_F(LayoutTest, ForcedUpdatesRelayOutAtOnceAndDoNotNest) {
    RectTransform* g = Rect(canvas->GetTransform(), "Group", {300, 100});
    auto* h = g->GetSceneObject()->AddComponent<HorizontalLayoutGroup>();
    h->SetChildForceExpandWidth(false);
    RectTransform* a = Rect(g, "A", {10, 10});
    auto* e = a->GetSceneObject()->AddComponent<LayoutElement>();
    e->SetPreferredWidth(40);
    RectTransform* b = Rect(g, "B", {10, 10});
    Step();
    EXPECT_FLOAT_EQ(BoxOf(*b).left, 40);
    // As a pointer handler would: change, then force, then read.
    e->SetPreferredWidth(70);
    // Changing the width does not itself start a rebuild; the layout runs in the forced update
    // below.
    EXPECT_FALSE(CanvasUpdateRegistry::IsRebuildingLayout());
    Canvas::ForceUpdateCanvases();
    // Read without a Step, so the forced update alone must have moved B from 40 to 70.
    EXPECT_FLOAT_EQ(BoxOf(*b).left, 70);
    Reentrant r;
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(&r, nullptr);
    Canvas::ForceUpdateCanvases();
    // One forced update from outside and one from inside Rebuild lead to a single layout call.
    EXPECT_EQ(r.rebuilds, 1);
    EXPECT_TRUE(r.sawRebuilding);
}

}  // namespace
}  // namespace Engine
