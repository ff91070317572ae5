// Scrollbars (values, handle size, visibility), the viewport shrink for
// expanding bars, the occlusion band, and a drawn list read back pixel by
// pixel: what lies beyond the band is not drawn, and after a fling the item
// under the view's centre is the one the deceleration predicts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/ScrollRectEx.h"
#include "ui/ScrollTestPlaceholder.h"
#include "ui/ScrollTestSupport.h"

namespace Framework::UI {
namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Vis = ScrollRectEx::ScrollbarVisibility;
using Testing::TestItemPlaceholder;

class ScrollBarsTest : public Testing::ScrollFixture {
protected:
    // A bar as a direct child of the scroll view: vertical on the right edge,
    // horizontal along the bottom, 20 units thick.
    Engine::Scrollbar* Bar(bool vertical) {
        RectTransform* rt = Child(scroll->GetTransform(), vertical ? "VBar" : "HBar");
        if (vertical) {
            rt->SetAnchorMin({1, 0});
            rt->SetAnchorMax({1, 1});
            rt->SetPivot({1, 0.5f});
            rt->SetSizeDelta({20, 0});
        } else {
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({1, 0});
            rt->SetPivot({0.5f, 0});
            rt->SetSizeDelta({0, 20});
        }
        return rt->GetSceneObject()->AddComponent<Engine::Scrollbar>();
    }
};

TEST_F(ScrollBarsTest, VisibilityByModeAndContentSize) {
    struct Case {
        Vis mode;
        bool axisEnabled;
        float contentHeight;
        bool shown;
    };
    const Case cases[] = {
        {Vis::Permanent, true, 100, true},
        {Vis::Permanent, false, 1000, false},
        {Vis::AutoHide, true, 200.005f, false},  // within 0.01 of the view: nothing to scroll
        {Vis::AutoHide, true, 250, true},
        {Vis::AutoHideAndExpandViewport, true, 200.005f, false},
        {Vis::AutoHideAndExpandViewport, true, 250, true},
    };
    for (const Case& c : cases) {
        MakeList({200, c.contentHeight}, false, c.axisEnabled);
        Engine::Scrollbar* bar = Bar(true);
        scroll->SetVerticalScrollbar(bar);
        scroll->SetVerticalScrollbarVisibility(c.mode);
        Step(2);
        EXPECT_EQ(bar->GetSceneObject()->ActiveSelf(), c.shown)
            << "mode " << static_cast<int>(c.mode) << " axis " << c.axisEnabled << " height " << c.contentHeight;
        Engine::Destroy(scroll->GetSceneObject());
        Step();
    }
}

TEST_F(ScrollBarsTest, BothBarsTakeTheirRoomInOnePass) {
    // Wide but not tall: only the horizontal bar's room makes it tall enough
    // to need the vertical bar too.
    MakeList({300, 190}, true, true);
    Engine::Scrollbar* h = Bar(false);
    Engine::Scrollbar* v = Bar(true);
    scroll->SetHorizontalScrollbar(h);
    scroll->SetVerticalScrollbar(v);
    scroll->SetHorizontalScrollbarVisibility(Vis::AutoHideAndExpandViewport);
    scroll->SetVerticalScrollbarVisibility(Vis::AutoHideAndExpandViewport);
    viewport->SetSizeDelta({-50, -50});  // the layout resets this first
    Step();
    EXPECT_EQ(viewport->SizeDelta(), (Vector2{-20, -20}));
    EXPECT_EQ(viewport->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(viewport->AnchorMax(), (Vector2{1, 1}));
    // Each bar stops short of the other.
    EXPECT_EQ(h->GetSceneObject()->GetRectTransform()->SizeDelta().x, -20.0f);
    EXPECT_EQ(v->GetSceneObject()->GetRectTransform()->SizeDelta().y, -20.0f);
    Step();
    EXPECT_TRUE(h->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(v->GetSceneObject()->ActiveSelf());
}

TEST_F(ScrollBarsTest, NoRoomIsMadeWhenABarIsNotADirectChild) {
    MakeList({300, 190}, true, true);
    Engine::Scrollbar* h = Bar(false);
    h->GetTransform()->SetParent(viewport, false);
    scroll->SetHorizontalScrollbar(h);
    scroll->SetHorizontalScrollbarVisibility(Vis::AutoHideAndExpandViewport);
    Step(2);
    EXPECT_EQ(viewport->SizeDelta(), (Vector2{0, 0}));
    EXPECT_TRUE(h->GetSceneObject()->ActiveSelf()) << "it still shows and hides";
}

TEST_F(ScrollBarsTest, HandleShrinksWithTheOvershootUnlessFixed) {
    struct Case {
        bool fixed;
        float pulled;
        float size;
    };
    for (const Case& c : {Case{false, 0, 0.5f}, Case{false, -100, 0.25f}, Case{true, -100, 0.2f}}) {
        MakeList({200, 400}, false, true);
        Engine::Scrollbar* bar = Bar(true);
        scroll->SetVerticalScrollbar(bar);
        scroll->_verticalScrollbarFixedHeight.enabled = c.fixed;
        Step();
        content->SetAnchoredPosition({0, c.pulled});
        if (c.pulled == 0) content->SetAnchoredPosition({0, 100});  // a move in bounds
        Step();
        EXPECT_NEAR(bar->size(), c.size, 1e-4f) << c.fixed << " " << c.pulled;
        Engine::Destroy(scroll->GetSceneObject());
        Step();
    }
}

TEST_F(ScrollBarsTest, BarAndPositionFollowEachOther) {
    MakeList({200, 1000}, false, true);
    Engine::Scrollbar* bar = Bar(true);
    scroll->SetVerticalScrollbar(bar);
    Step();
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4f) << "the list starts at its top";
    bar->SetValue(0.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(content->AnchoredPosition().y, 800.0f, 0.02f);
    content->SetAnchoredPosition({0, 400});
    Step();
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
}

TEST_F(ScrollBarsTest, LayoutAnswersAreAllMinusOne) {
    MakeList({200, 200}, true, true);
    const Engine::ILayoutElement& e = *scroll;
    for (float v : {e.minWidth(), e.preferredWidth(), e.flexibleWidth(), e.minHeight(), e.preferredHeight(),
                    e.flexibleHeight()}) {
        EXPECT_EQ(v, -1.0f);
    }
    EXPECT_EQ(e.layoutPriority(), -1);
}

// ---- occlusion ---------------------------------------------------------------------

class OcclusionTest : public Testing::ScrollFixture {
protected:
    // A 50 x 50 item centred at (x, y) of the scroll view's own space.
    TestItemPlaceholder* Item(Vector2 centre) {
        RectTransform* rt = Child(content, "Item");
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetSizeDelta({50, 50});
        rt->SetPosition(scroll->GetTransform()->TransformPoint(Vector3(centre)));
        return rt->GetSceneObject()->AddComponent<TestItemPlaceholder>();
    }
};

TEST_F(OcclusionTest, TheBandIsTheOwnRectPlusTheMarginOnTheScrollingAxes) {
    struct Case {
        const char* name;
        Vector2 centre;
        bool verticalOnly, horizontalOnly, both;
    };
    // The own rect is -100..100 on both axes, the band -200..200 where it scrolls.
    const Case cases[] = {
        {"in view", {0, 0}, true, true, true},
        {"below the view inside the margin", {0, -220}, true, true, true},
        // Scrolling both ways, one overlap suffices.
        {"below the band", {0, -260}, false, true, true},
        {"same rows, far right", {1000, 0}, true, false, true},
        {"far on both axes", {1000, -1000}, false, false, false},
    };
    for (int mode = 0; mode < 3; ++mode) {
        MakeList({3000, 3000}, mode != 0, mode != 1);
        // A viewport smaller than the scroll view: the band does not follow it.
        viewport->SetSizeDelta({-100, -100});
        std::vector<TestItemPlaceholder*> items;
        for (const Case& c : cases) items.push_back(Item(c.centre));
        SceneObject* off = Item({0, 0})->GetSceneObject();
        off->GetComponent<TestItemPlaceholder>()->SetVisible(false);
        off->SetActive(false);
        Step();
        scroll->SetAutohideInvisibleChildren(true);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Case& c = cases[i];
            const bool expected = mode == 0 ? c.verticalOnly : mode == 1 ? c.horizontalOnly : c.both;
            EXPECT_EQ(items[i]->Visible(), expected) << c.name << " mode " << mode;
        }
        EXPECT_FALSE(off->GetComponent<TestItemPlaceholder>()->Visible()) << "an inactive child is never touched";
        EXPECT_EQ(off->GetComponent<TestItemPlaceholder>()->sets, 1);
        Engine::Destroy(scroll->GetSceneObject());
        Step();
    }
}

TEST_F(OcclusionTest, MovingTheContentRunsThePassAndSwitchingItOffStopsIt) {
    MakeList({200, 3000}, false, true);
    TestItemPlaceholder* item = Item({0, -400});
    Step();
    scroll->SetAutohideInvisibleChildren(true);
    EXPECT_FALSE(item->Visible());
    content->SetAnchoredPosition({0, 400});
    Step();
    EXPECT_TRUE(item->Visible());
    scroll->SetAutohideInvisibleChildren(false);
    const int sets = item->sets;
    content->SetAnchoredPosition({0, 0});
    Step();
    EXPECT_EQ(item->sets, sets);
}

// ---- drawn --------------------------------------------------------------------------

// On the 64 x 64 test screen: a 32 x 32 vertical list at (16, 16); items are
// full width and 8 tall, each drawn by an image on a child; the occlusion
// margin is 4, so the band covers screen rows 12..52.
class ScrollDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    static constexpr int kItems = 24;
    static constexpr float kItemHeight = 8.0f;
    static constexpr float kViewTop = 48.0f;
    static constexpr int kCentreRow = 32;

    static Engine::Color ItemColor(int i) {
        return Engine::Color(static_cast<float>(i * 10) / 255.0f, static_cast<float>(255 - i * 10) / 255.0f, 1.0f,
                             1.0f);
    }

    void Build(bool occlude) {
        Engine::Canvas* canvas = SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
        RectTransform* own = SceneObject::Create("Scroll", canvas->GetTransform(), true, true)->GetRectTransform();
        PlaceLowerLeft(*own, {16, 16}, {32, 32});
        RectTransform* view = SceneObject::Create("Viewport", own, true, true)->GetRectTransform();
        view->SetAnchorMin({0, 0});
        view->SetAnchorMax({1, 1});
        view->SetSizeDelta({0, 0});
        content = SceneObject::Create("Content", view, true, true)->GetRectTransform();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, kItems * kItemHeight});
        for (int i = 0; i < kItems; ++i) {
            RectTransform* item = SceneObject::Create("Item", content, true, true)->GetRectTransform();
            item->SetAnchorMin({0, 1});
            item->SetAnchorMax({1, 1});
            item->SetPivot({0, 1});
            item->SetSizeDelta({0, kItemHeight});
            item->SetAnchoredPosition({0, -kItemHeight * static_cast<float>(i)});
            item->GetSceneObject()->AddComponent<TestItemPlaceholder>();
            RectTransform* g = SceneObject::Create("Graphic", item, true, true)->GetRectTransform();
            g->SetAnchorMin({0, 0});
            g->SetAnchorMax({1, 1});
            g->SetSizeDelta({0, 0});
            g->GetSceneObject()->AddComponent<Engine::Image>()->SetColor(ItemColor(i));
        }
        scroll = own->GetSceneObject()->AddComponent<ScrollRectEx>();
        scroll->m_Horizontal = false;
        scroll->SetViewport(view);
        scroll->SetContent(content);
        scroll->_childRectMarginToCheckVisibility = 4.0f;
        if (occlude) scroll->SetAutohideInvisibleChildren(true);
    }

    // The item drawn at a screen row (column 32), or -1 for background.
    static int ItemAt(int row) {
        const auto p = PixelAt(32, row);
        if (p[2] < 200) return -1;
        const int i = (p[0] + 5) / 10;
        return i < kItems && std::abs(p[1] - (255 - i * 10)) <= 3 ? i : -1;
    }

    // The item whose rows hold the pixel row's centre, for a content at y.
    static int ItemUnder(int row, float y) {
        return static_cast<int>(std::floor((y + kViewTop - (static_cast<float>(row) + 0.5f)) / kItemHeight));
    }

    RectTransform* content = nullptr;
    ScrollRectEx* scroll = nullptr;
};

TEST_F(ScrollDrawingTest, ItemsBeyondTheBandAreNotDrawnAndTheFlingEndsWhereItShould) {
    Build(true);
    Step(2);
    EXPECT_EQ(ItemAt(kCentreRow), ItemUnder(kCentreRow, 0.0f));
    EXPECT_EQ(ItemAt(6), -1) << "below the band: occluded";

    // A fling: 4 px a frame upwards for 4 frames, then inertia on its own.
    Engine::PointerEventData e;
    e.position = {32, 32};
    scroll->OnInitializePotentialDrag(e);
    scroll->OnBeginDrag(e);
    for (int i = 0; i < 4; ++i) {
        e.position = e.position + Vector2{0, 4};
        scroll->OnDrag(e);
        Step();
    }
    scroll->OnEndDrag(e);
    // The expected rest, from the deceleration law: v keeps 0.07425 per second.
    float v = scroll->velocity().y;
    ASSERT_NEAR(v, 240.0f, 0.5f);
    float y = content->AnchoredPosition().y;
    while (std::fabs(v *= std::pow(0.135f * 0.55f, kFrame)) >= 1.0f) y += kFrame * v;
    ASSERT_TRUE(StepUntil([&] { return scroll->velocity().y == 0.0f; }, 600));
    Step();
    EXPECT_NEAR(content->AnchoredPosition().y, y, 0.05f);
    ASSERT_GT(y, 64.0f) << "far enough for items above and below the band";
    EXPECT_EQ(ItemAt(kCentreRow), ItemUnder(kCentreRow, y));
    EXPECT_EQ(ItemAt(6), -1);
    EXPECT_EQ(ItemAt(58), -1);
    EXPECT_EQ(ItemAt(14), ItemUnder(14, y)) << "inside the band, outside the view: still drawn";
}

TEST_F(ScrollDrawingTest, WithoutOcclusionTheWholeListDraws) {
    Build(false);
    Step(2);
    EXPECT_EQ(ItemAt(6), ItemUnder(6, 0.0f));
}

}  // namespace
}  // namespace Framework::UI
