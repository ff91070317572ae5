// The carousel's window of visible items, items gathered at the view's edges
// along the position curve, and the next and previous buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/ScrollSnap.h"

namespace Framework::UI {
namespace {

using Engine::RectTransform;
using Engine::SceneObject;

// Every test builds its carousel through Make, which also stores it in root and snap; Item and the
// checks read those, so Make must come first.
class ScrollSnapWindowTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Screen::SetSize(400, 400);
        EngineFixture::SetUp();
        canvas = SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
    }

    // A 300 x 100 carousel of n items 100 wide, set up by `configure` before it is created.
    template <typename F>
    ScrollSnap* Make(int n, F configure) {
        // The root stays inactive until the content, the items and the settings are all in place,
        // so the carousel's first activation already finds them.
        root = SceneObject::Create("Carousel", canvas->GetTransform(), false, true);
        root->GetRectTransform()->SetSizeDelta({300, 100});
        RectTransform* c = SceneObject::Create("Content", root->GetTransform(), true, true)->GetRectTransform();
        root->AddComponent<ScrollRectEx>()->SetContent(c);
        for (int i = 0; i < n; ++i) {
            SceneObject::Create("Item", c, true, true)->GetRectTransform()->SetSizeDelta({100, 100});
        }
        snap = root->AddComponent<ScrollSnap>();
        configure(*snap);
        root->SetActive(true);
        return snap;
    }

    IScrollSnapItem* Item(int i) const { return snap->GetItemAt(i); }

    Engine::Canvas* canvas = nullptr;
    SceneObject* root = nullptr;
    ScrollSnap* snap = nullptr;
};

TEST_F(ScrollSnapWindowTest, AFixedWindowShowsOnlyTheItemsAroundTheCurrentOne) {
    Make(7, [](ScrollSnap& s) {
        s.minimumVisibleItems = false;
        s.visibleItemsCount = 3;  // one on each side
    });
    Step();
    snap->SwitchItemFast(3);
    Step();
    for (int i = 0; i < 7; ++i) {
        // Item 3 is current, and a window of 3 leaves one neighbour each way: 2, 3 and 4.
        const bool shown = i >= 2 && i <= 4;
        EXPECT_EQ(Item(i)->Visible(), shown) << i;
        EXPECT_EQ(Item(i)->SceneObject()->ActiveSelf(), shown) << i;
    }
}

TEST_F(ScrollSnapWindowTest, AWindowOfNoneShowsEveryItem) {
    Make(7, [](ScrollSnap& s) {
        s.minimumVisibleItems = false;
        s.visibleItemsCount = 0;
    });
    Step();
    // Item 6 lies six steps from the current item 0, far outside the 300 wide view, and must count
    // as visible all the same.
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Item(i)->Visible()) << i;
}

TEST_F(ScrollSnapWindowTest, FittedItemsGatherAtTheViewsEdges) {
    Make(9, [](ScrollSnap& s) {
        s.minimumVisibleItems = false;
        s.visibleItemsCount = 0;
        s.fitItemsToView = true;
    });
    Step();
    // Item 4 is the middle one of nine, so four items lie on either side and both edges get
    // tested.
    snap->SwitchItemFast(4);
    Step();
    const float centre = root->GetTransform()->Position().x;
    EXPECT_NEAR(Item(4)->RectTransform()->Position().x, centre, 1e-3f);
    // At the default step of 105 item 8 would lie 420 from the centre; fitting pulls it in to 150,
    // half the view's width.
    EXPECT_NEAR(Item(8)->RectTransform()->Position().x, centre + 150.0f, 1e-3f) << "far right: on the right edge";
    EXPECT_NEAR(Item(0)->RectTransform()->Position().x, centre - 150.0f, 1e-3f) << "far left: on the left edge";
}

TEST_F(ScrollSnapWindowTest, TheButtonsSwitchToTheNeighbours) {
    // The buttons exist before the carousel, since configure hands them over while it is still
    // inactive.
    Engine::Button* next = SceneObject::Create("Next", canvas->GetTransform(), true, true)->AddComponent<Engine::Button>();
    Engine::Button* prev = SceneObject::Create("Prev", canvas->GetTransform(), true, true)->AddComponent<Engine::Button>();
    Make(3, [&](ScrollSnap& s) {
        s.nextButton = next;
        s.prevButton = prev;
    });
    Step();
    next->onClick.Invoke();
    // The click only starts a snap that runs over several frames. The index is read after it has
    // ended and one more step has passed; a snap still running after 300 steps fails the test.
    ASSERT_TRUE(StepUntil([&] { return !snap->IsSnapping(); }, 300));
    Step();
    EXPECT_EQ(snap->CurrentItemIndex(), 1);
    prev->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return !snap->IsSnapping(); }, 300));
    Step();
    EXPECT_EQ(snap->CurrentItemIndex(), 0);
}

}  // namespace
}  // namespace Framework::UI
