// The snapping carousel: geometry and nearest items, the loop's borrowed
// items for four and five items, snaps after release and wheel notches,
// switching the short way round, items scanned once, bullets, the scale
// plugin and click-to-snap through the pass-through trigger.
#include "ui/ScrollSnap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "gameplay/controls/PreventBlockingUIRaycasts.h"

namespace Framework::UI {
namespace {

using Engine::PointerEventData;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

// Items 100 wide with the default padding 5: a step of 105.
constexpr float kStep = 105.0f;

// Each call of Make replaces root, content, scroll and snap, so a test that builds a second
// carousel destroys the first root beforehand. The activated lists are not cleared by Make; a test
// that checks them exactly either looks at its first activations or clears activated itself.
class ScrollSnapTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Screen::SetSize(400, 400);
        Engine::Screen::SetDpi(160.0f);
        EngineFixture::SetUp();
        canvas = SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
    }

    void TearDown() override {
        // The time scale, the input and the screen's DPI are global, so they would carry over into
        // the next test; one test here leaves the clock at 0.
        Engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
        Engine::Input::Reset();
        Engine::Screen::SetDpi(0.0f);
    }

    // A 300 x 100 carousel in the middle of the screen, made inactive so that
    // its settings are in place before it is created; `configure` sets them.
    template <typename F>
    ScrollSnap* Make(int items, F configure, Vector2 ownSize = {300, 100}) {
        root = SceneObject::Create("Carousel", canvas->GetTransform(), false, true);
        RectTransform* own = root->GetRectTransform();
        own->SetSizeDelta(ownSize);
        RectTransform* c = SceneObject::Create("Content", own, true, true)->GetRectTransform();
        scroll = root->AddComponent<ScrollRectEx>();
        scroll->SetContent(c);
        for (int i = 0; i < items; ++i) AddChild(c, i);
        snap = root->AddComponent<ScrollSnap>();
        // Added before the root is activated, so that the set-up's own activation of item 0 is
        // recorded too. The handler looks items up through snap, which the line above has already
        // assigned.
        snap->onItemActivated.Add(Engine::Delegate::Of(snap, [this](ScrollSnapItemSimple* item, bool byUser) {
            activated.push_back(IndexOf(item));
            activatedByUser.push_back(byUser);
        }));
        configure(*snap);
        root->SetActive(true);
        content = c;
        return snap;
    }
    ScrollSnap* Make(int items) {
        return Make(items, [](ScrollSnap&) {});
    }

    static SceneObject* AddChild(RectTransform* parent, int i) {
        SceneObject* o = SceneObject::Create("Item" + std::to_string(i), parent, true, true);
        o->GetRectTransform()->SetSizeDelta({100, 100});
        o->AddComponent<Engine::Image>();
        return o;
    }

    int IndexOf(const IScrollSnapItem* item) const {
        const auto& all = snap->GetEnabledItems();
        return static_cast<int>(std::find(all.begin(), all.end(), item) - all.begin());
    }

    // The scroll position that centres item i. It falls as the index rises: with five items 210
    // for item 0, 0 for item 2 and -210 for item 4.
    float P(int i) const { return snap->GetItemPositionFromIndex(i); }

    Engine::Canvas* canvas = nullptr;
    SceneObject* root = nullptr;
    RectTransform* content = nullptr;
    ScrollRectEx* scroll = nullptr;
    ScrollSnap* snap = nullptr;
    std::vector<int> activated;
    std::vector<bool> activatedByUser;
};

TEST_F(ScrollSnapTest, GeometryAndTheNearestItem) {
    Make(5);
    Step();
    EXPECT_EQ(snap->ItemSize(), 100.0f) << "taken from the first item";
    // Five items of 100 and four gaps of 5. Item 0 is centred at half of what is left after one
    // item, (520 - 100) / 2 = 210.
    EXPECT_FLOAT_EQ(snap->TotalItemsSize(), 520.0f);
    struct Case {
        float pos;
        int index;
    };
    // The expected index is (210 - pos) / 105, rounded: 60 gives 1.43 and so 1, while 52.5 and
    // -52.5 give 1.5 and 2.5, which both go to 2. 1000 gives about -7.5 and is held at 0.
    const Case cases[] = {
        {210, 0}, {105, 1}, {0, 2}, {-105, 3}, {-210, 4},
        {52.5f, 2},   // halfway between 1 and 2: the even one
        {-52.5f, 2},  // halfway between 2 and 3: the even one again
        {60, 1},      {1000, 0}, {-1000, 4},  // clamped without a loop
    };
    for (const Case& c : cases) EXPECT_EQ(snap->GetClosestItemIndex(c.pos), c.index) << c.pos;
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(P(i), 210.0f - kStep * static_cast<float>(i));
    EXPECT_EQ(snap->CurrentItemIndex(), 0);
    EXPECT_FLOAT_EQ(snap->ScrollPos(), 210.0f);
    EXPECT_EQ(activated, (std::vector<int>{0}));
}

TEST_F(ScrollSnapTest, OneItemIsAlwaysTheNearest) {
    Make(1);
    Step();
    // The total length less one item is 0 here, so there is no span of positions to divide;
    // whatever the position, the answer must stay 0.
    for (float pos : {-500.0f, 0.0f, 37.0f, 500.0f}) EXPECT_EQ(snap->GetClosestItemIndex(pos), 0) << pos;
    EXPECT_FLOAT_EQ(snap->TotalItemsSize() - snap->ItemSize(), 0.0f);
}

TEST_F(ScrollSnapTest, ALoopTooShortForTheViewIsNoLoop) {
    Make(2, [](ScrollSnap& s) { s._loop = true; });  // 205 long in a 300 view
    Step();
    EXPECT_FALSE(snap->InternalLoop());
    // Item 0 is centred at 52.5, so 1000 is about nine steps before it. Held at the end that is
    // item 0; wrapped round two items it would be item 1.
    EXPECT_EQ(snap->GetClosestItemIndex(1000), 0);
}

TEST_F(ScrollSnapTest, TheLoopBorrowsItemsFromTheOtherEnd) {
    struct Case {
        int n;
        int current;
        std::vector<int> leftToRight;  // visible items by position
        std::vector<int> wrapped;
    };
    // The visible items are the current one with two before it and, with five items, two after it.
    // Four items leave only one for the far side, so the row is lopsided: 2 and 3, then 0, then 1.
    // The wrapped list names just those moved from their usual place; with item 2 of five current
    // nothing has to move.
    const Case cases[] = {
        {5, 0, {3, 4, 0, 1, 2}, {3, 4}},
        {5, 4, {2, 3, 4, 0, 1}, {0, 1}},
        {5, 2, {0, 1, 2, 3, 4}, {}},
        {4, 0, {2, 3, 0, 1}, {2, 3}},
        {4, 3, {1, 2, 3, 0}, {0}},
    };
    for (const Case& c : cases) {
        Make(c.n, [](ScrollSnap& s) { s._loop = true; });
        Step();
        ASSERT_TRUE(snap->InternalLoop());
        snap->SwitchItemFast(c.current);
        Step();
        EXPECT_EQ(snap->CurrentItemIndex(), c.current);
        std::vector<std::pair<float, int>> byPos;
        std::vector<int> wrapped;
        const auto& items = snap->GetEnabledItems();
        for (int i = 0; i < c.n; ++i) {
            const IScrollSnapItem* item = items[static_cast<std::size_t>(i)];
            if (item->Visible()) byPos.emplace_back(item->Position(), i);
            if (item->LoopWrapped()) wrapped.push_back(i);
        }
        std::sort(byPos.begin(), byPos.end());
        std::vector<int> order;
        for (std::size_t i = 0; i < byPos.size(); ++i) {
            order.push_back(byPos[i].second);
            if (i > 0) {
                // The gap must also hold at the seam between a borrowed item and its neighbour, so
                // it is checked for every adjacent pair.
                EXPECT_FLOAT_EQ(byPos[i].first - byPos[i - 1].first, kStep) << "n " << c.n << " at " << i;
            }
        }
        EXPECT_EQ(order, c.leftToRight) << "n " << c.n << " current " << c.current;
        EXPECT_EQ(wrapped, c.wrapped) << "n " << c.n << " current " << c.current;
        // The current item is drawn at the view's centre.
        const Vector3 centre = items[static_cast<std::size_t>(c.current)]->RectTransform()->Position();
        EXPECT_NEAR(centre.x, root->GetTransform()->Position().x, 1e-3f) << "n " << c.n;
        // Destroy takes effect by the end of the frame; the step clears the old carousel away
        // before the next is built on the same canvas.
        Engine::Destroy(root);
        Step();
    }
}

TEST_F(ScrollSnapTest, SwitchingFromTheLastToTheFirstGoesTheShortWayRound) {
    Make(5, [](ScrollSnap& s) { s._loop = true; });
    Step();
    snap->SwitchItemFast(4);
    Step();
    activated.clear();
    // The direct way from -210 to 210 would be 420 units past items 3, 2 and 1. A cycle is 5 * 105
    // = 525, and -210 + 525 = 315 shows the same picture just one step from item 0.
    snap->SwitchItemSmooth(0);
    // One cycle back: the content now shows item 4 one step before item 0.
    EXPECT_TRUE(snap->IsSnapping());
    ASSERT_TRUE(StepUntil([&] { return !snap->IsSnapping(); }, 300));
    Step();
    EXPECT_EQ(snap->CurrentItemIndex(), 0);
    EXPECT_NEAR(snap->ScrollPos(), P(0), 1e-3f) << "at rest centred on item 0";
    // No item in between was announced on the way (the wrap of -1 and n).
    EXPECT_EQ(activated, (std::vector<int>{0}));
}

TEST_F(ScrollSnapTest, ALoopIndexPastEitherEndWrapsToTheOtherEndOutsideADrag) {
    Make(5, [](ScrollSnap& s) { s._loop = true; });
    Step();
    snap->SwitchItemFast(2);
    Step();
    activated.clear();
    // Parked one step before item 0 (index -1) and one past item 4 (index n).
    snap->SetScrollPos(P(0) + kStep);
    // Position 315 is index -1, which must come out as item 4, and -315 below is index 5, which
    // must come out as item 0. ForceReLayout announces the activation at once, so no step is
    // needed.
    snap->ForceReLayout();
    EXPECT_EQ(activated, (std::vector<int>{4}));
    activated.clear();
    snap->SetScrollPos(P(4) - kStep);
    snap->ForceReLayout();
    EXPECT_EQ(activated, (std::vector<int>{0}));
}

TEST_F(ScrollSnapTest, NextAndPreviousAtTheEnds) {
    Make(3);
    Step();
    snap->SwitchItemFast(2);
    Step();
    snap->SwitchToNextSmooth();
    EXPECT_FALSE(snap->IsSnapping()) << "no loop: nothing after the last item";
    snap->SwitchToPreviousSmooth();
    EXPECT_TRUE(snap->IsSnapping());
    EXPECT_FLOAT_EQ(snap->LerpTarget(), P(1));
}

TEST_F(ScrollSnapTest, AReleaseWithoutVelocitySnapsToTheNearestItem) {
    Make(5);
    Step();
    snap->SwitchItemFast(2);
    Step();
    snap->SetScrollPos(P(2) + 30.0f);
    PointerEventData up;
    up.pointerId = Engine::kMouseLeftId;  // equals the carousel's "no drag" id
    snap->OnPointerUp(up);
    ASSERT_TRUE(snap->IsSnapping());
    EXPECT_FLOAT_EQ(snap->LerpTarget(), P(2));
    // The duration grows slowly with the distance: 30 units give (sqrt(4.40) - 1) * 0.135, about
    // 0.148, and 300 would give about 0.215.
    EXPECT_NEAR(snap->LerpDuration(), (std::sqrt(std::log(30.0f) + 1.0f) - 1.0f) * 0.135f, 1e-5f);
    ASSERT_TRUE(StepUntil([&] { return !snap->IsSnapping(); }, 120));
    EXPECT_NEAR(snap->ScrollPos(), P(2), 1e-3f);
}

TEST_F(ScrollSnapTest, AFlingPicksTheItemItsTravelReaches) {
    Make(9);
    Step();
    // A measured velocity of 1000 to the left: d = (|v| - 1) / |ln r| ≈ 493 units.
    scroll->SetVelocity({-1000, 0});
    PointerEventData e;
    e.pointerId = 0;
    snap->OnBeginDrag(e);
    snap->OnEndDrag(e);
    // This gives about 499. Nine items put P(0) at 420, and 420 - 499 = -79 is 4.75 steps on, so
    // the nearest is item 5, at -105.
    const float d = (1000.0f - 1.0f) / std::fabs(std::log(0.135f));
    EXPECT_FLOAT_EQ(snap->LerpTarget(), snap->GetClosestItemPosition(P(0) - d));
    EXPECT_EQ(snap->GetClosestItemIndex(snap->LerpTarget()), 5);
    ASSERT_TRUE(StepUntil([&] { return !snap->IsSnapping(); }, 300));
    Step();
    EXPECT_EQ(snap->CurrentItemIndex(), 5);
    EXPECT_EQ(activatedByUser.back(), true);
}

TEST_F(ScrollSnapTest, AWheelNotchSnapsAboutFortyNineUnitsOn) {
    Make(5);
    Step();
    snap->SwitchItemFast(2);
    Step();
    // 4 units past item 2: 49.4 more reaches past the midpoint to item 1
    // (52.5 away); a travel of 48.5 or less would stay on item 2.
    snap->SetScrollPos(P(2) + 4.0f);
    PointerEventData e;
    e.scrollDelta = {0, 1};
    snap->OnScroll(e);
    EXPECT_FLOAT_EQ(scroll->velocity().x, 100.0f);
    EXPECT_FLOAT_EQ(snap->LerpVelocity(), 100.0f);
    // The 49.4 is (100 - 1) / |ln 0.135|, the fling's formula at the velocity of one notch; 4 +
    // 49.4 = 53.4 lies just beyond the midpoint at 52.5.
    EXPECT_FLOAT_EQ(snap->LerpTarget(), P(1));
}

TEST_F(ScrollSnapTest, TwoWheelEventsInOneFrameAddUpOnBothAxes) {
    for (SnapDirection dir : {SnapDirection::Horizontal, SnapDirection::Vertical}) {
        Make(5, [dir](ScrollSnap& s) { s._direction = dir; }, dir == SnapDirection::Horizontal ? Vector2{300, 100} : Vector2{100, 300});
        Step();
        PointerEventData e;
        e.scrollDelta = {0, 1};
        snap->OnScroll(e);
        snap->OnScroll(e);
        // No step lies between the two events. The second raises the velocity from 100 to 150
        // rather than setting it to 100 again.
        EXPECT_FLOAT_EQ(snap->LerpVelocity(), 150.0f) << static_cast<int>(dir);
        e.scrollDelta = {0, 60};
        snap->OnScroll(e);
        EXPECT_FLOAT_EQ(snap->LerpVelocity(), ScrollSnap::MAX_SCROLL_VELOCITY) << static_cast<int>(dir);
        Engine::Destroy(root);
        Step();
    }
}

TEST_F(ScrollSnapTest, SnapsKeepMovingWhileTheGameClockIsPaused) {
    Make(5);
    Step();
    // With the scale at 0 scaled time stands still; a snap driven by it would never end and
    // StepUntil would give up after 300 steps.
    Engine::Time::SetTimeScale(0.0f);
    snap->SwitchItemSmooth(3);
    ASSERT_TRUE(StepUntil([&] { return !snap->IsSnapping(); }, 300));
    EXPECT_NEAR(snap->ScrollPos(), P(3), 1e-3f);
}

TEST_F(ScrollSnapTest, ItemsAreNotAddedTwiceWhenTheMenuIsShownTwice) {
    // Content filled at run time, then scanned once by the menu.
    Make(0);
    Step();
    for (int i = 0; i < 4; ++i) AddChild(content, i);
    // Children created after set-up become items through this call; the later hide and show rounds
    // must not add them again.
    snap->ScanAndAddChildrenItems(true);
    EXPECT_EQ(snap->ItemsCount(), 4);
    for (int shown = 0; shown < 2; ++shown) {
        root->SetActive(false);
        Step();
        root->SetActive(true);
        Step();
    }
    EXPECT_EQ(snap->ItemsCount(), 4);
    EXPECT_EQ(snap->GetItems().size(), 4u);

    // Content filled in the editor: the set-up's own scan finds it once.
    Engine::Destroy(root);
    Step();
    Make(3);
    root->SetActive(false);
    root->SetActive(true);
    Step();
    EXPECT_EQ(snap->ItemsCount(), 3);
}

TEST_F(ScrollSnapTest, TypedListsKeepEveryItemAndTheEnabledOnesInOrder) {
    Make(4);
    Step();
    auto names = [](const std::vector<ScrollSnapItemSimple*>& items) {
        std::vector<std::string> out;
        for (const ScrollSnapItemSimple* item : items) out.push_back(item->SceneObject()->Name());
        return out;
    };
    const std::vector<std::string> all = {"Item0", "Item1", "Item2", "Item3"};
    std::vector<ScrollSnapItemSimple*> items = snap->GetItemsGeneric();
    EXPECT_EQ(names(items), all);
    EXPECT_EQ(names(snap->GetEnabledItemsGeneric()), all);

    items[1]->SetEnabled(false);
    // SetEnabled only sets the item's flag; this call brings the enabled list up to date.
    snap->InvalidateAfterItemsChanged(true);
    EXPECT_EQ(names(snap->GetItemsGeneric()), all);
    EXPECT_EQ(names(snap->GetEnabledItemsGeneric()), (std::vector<std::string>{"Item0", "Item2", "Item3"}));
    // Indices count enabled items only, so index 1 now means Item2.
    EXPECT_EQ(snap->GetEnabledItemsGeneric()[1], snap->GetScrollItemAt(1));
    EXPECT_EQ(snap->ItemsCount(), 3);
}

TEST_F(ScrollSnapTest, ScalePluginCurveValues) {
    const Engine::AnimationCurve curve = ScrollSnapScalePlugin::DefaultCurve();
    // The keys at 0.4 and 0.5 both hold 1 with flat tangents, and 0.55 and 0.6 mirror back to 0.45
    // and 0.4.
    for (float f : {0.4f, 0.45f, 0.5f, 0.55f, 0.6f}) EXPECT_NEAR(curve.Evaluate(f), 1.0f, 1e-4f) << f;
    EXPECT_NEAR(curve.Evaluate(-1.0f), 0.6f, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(2.0f), 0.6f, 1e-4f);
    EXPECT_LT(curve.Evaluate(0.0f), 1.0f);
    EXPECT_NEAR(curve.Evaluate(0.0f), curve.Evaluate(1.0f), 1e-4f) << "symmetric about 0.5";
}

TEST_F(ScrollSnapTest, ScalePluginShrinksTheNeighbours) {
    Make(5, [](ScrollSnap& s) { s.GetSceneObject()->AddComponent<ScrollSnapScalePlugin>(); });
    Step();
    snap->SwitchItemFast(2);
    Step();
    const auto& items = snap->GetEnabledItems();
    EXPECT_NEAR(items[2]->ViewPositionFactor(), 0.5f, 1e-4f);
    EXPECT_NEAR(items[2]->RectTransform()->LocalScale().x, 1.0f, 1e-4f);
    // Items 1 and 3 lie 105 either side of the centre of a 300 view, at factors 0.15 and 0.85,
    // which the symmetric curve scales alike.
    EXPECT_LT(items[1]->RectTransform()->LocalScale().x, 1.0f);
    EXPECT_NEAR(items[1]->RectTransform()->LocalScale().x, items[3]->RectTransform()->LocalScale().x, 1e-4f);
}

TEST_F(ScrollSnapTest, BulletsFollowTheItemsAndTheCurrentOne) {
    // The bullet template: a 10-wide normal image and a toggled one.
    SceneObject* templ = SceneObject::Create("Bullet", nullptr, false, true);
    auto* toggle = templ->AddComponent<ScrollSnapPaginationToggle>();
    for (int look = 0; look < 2; ++look) {
        SceneObject* img = SceneObject::Create(look == 0 ? "Normal" : "Toggled", templ->GetTransform(), true, true);
        img->GetRectTransform()->SetSizeDelta({10, 10});
        (look == 0 ? toggle->normalImage : toggle->toggledImage) = img->AddComponent<Engine::Image>();
    }
    RectTransform* container = SceneObject::Create("Bullets", canvas->GetTransform(), true, true)->GetRectTransform();
    Make(3, [&](ScrollSnap& s) {
        s.paginationContainer = container;
        s.paginationToggleTemplate = toggle;
    });
    Step();
    ASSERT_EQ(container->ChildCount(), 3u);
    auto bullet = [&](std::size_t i) { return container->GetChild(i)->GetSceneObject()->GetRectTransform(); };
    // Bullets 10 wide stand 15 apart and the row is centred on the container: -15, 0 and 15 for
    // three, -7.5 and 7.5 once two are left.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(bullet(i)->AnchoredPosition(), (Vector2{-15.0f + 15.0f * static_cast<float>(i), 0}));
    snap->SwitchItemFast(1);
    snap->ChangeBulletsInfo(snap->CurrentItemIndex());
    for (std::size_t i = 0; i < 3; ++i) {
        auto* t = container->GetChild(i)->GetSceneObject()->GetComponent<ScrollSnapPaginationToggle>();
        EXPECT_EQ(t->toggledImage->GetSceneObject()->ActiveSelf(), i == 1) << i;
        EXPECT_EQ(t->normalImage->GetSceneObject()->ActiveSelf(), i != 1) << i;
    }

    // Removing the first item deletes the last bullet; destroyed this frame,
    // it still counts until the frame ends.
    Engine::Transform* last = container->GetChild(2);
    snap->RemoveItem(0, true);
    // The bullet being destroyed is still a child here. Laying out again before the frame ends
    // must not take it for a surplus one and delete another; the count of 2 after the step shows
    // that.
    snap->LayoutPagination();
    EXPECT_EQ(container->ChildCount(), 3u);
    Step();
    ASSERT_EQ(container->ChildCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_NE(container->GetChild(i), last);
    snap->ForceReLayout();
    EXPECT_EQ(bullet(0)->AnchoredPosition(), (Vector2{-7.5f, 0}));
    Engine::DestroyImmediate(templ);
}

// Other tests call the carousel's handlers directly; these go through a mouse and an event system,
// so that hit testing and the item's trigger take part.
class ScrollSnapClickTest : public ScrollSnapTest {
protected:
    void SetUp() override {
        ScrollSnapTest::SetUp();
        Engine::Input::AddMouse();
        SceneObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
};

TEST_F(ScrollSnapClickTest, ClickingAnItemSnapsToIt) {
    // ScrollSnapItemSimple::Initialize adds its trigger only if the setting is already on, so it
    // is switched on before the carousel is activated.
    Make(5, [](ScrollSnap& s) { s.SetActivateItemOnClick(true); });
    Step();
    IScrollSnapItem* second = snap->GetItemAt(1);
    ASSERT_NE(second->SceneObject()->GetComponent<Framework::Input::PreventBlockingUIRaycasts>(), nullptr);
    // Item 1 is drawn one step right of the centre (screen 200, 200).
    Engine::Input::QueueMouseMove({200 + kStep, 200});
    // Press and release go in separate steps, with the pointer still over the item; the click
    // follows on the release.
    Engine::Input::QueueMouseButton(Engine::MouseButton::Left, true);
    Step();
    Engine::Input::QueueMouseButton(Engine::MouseButton::Left, false);
    Step();
    EXPECT_TRUE(snap->IsSnapping());
    ASSERT_TRUE(StepUntil([&] { return !snap->IsSnapping(); }, 300));
    Step();
    EXPECT_EQ(snap->CurrentItemIndex(), 1);
    EXPECT_EQ(activatedByUser.back(), true);
}

}  // namespace
}  // namespace Framework::UI
