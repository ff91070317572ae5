// Warm frames of a flung list and of a snapping looping carousel allocate
// nothing; placeholders made by the scroll view sit under its content.
#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/ui/Image.h"
#include "ui/ScrollRectEx.h"
#include "ui/ScrollSnap.h"
#include "ui/ScrollTestPlaceholder.h"
#include "ui/ScrollTestSupport.h"

namespace Framework::UI {
namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Testing::TestItemPlaceholder;

class ScrollWarmFramesTest : public Testing::ScrollFixture {};

// Local positions are measured from the content's top-left pivot, so row i sits at y = -40 - 80 *
// i. A hundred rows at a step of 80 fill the content height of 8000, with row 99 at -7960.
TEST_F(ScrollWarmFramesTest, AFlungOccludedListAllocatesNothingOnceWarm) {
    MakeList({200, 8000}, false, true);
    for (int i = 0; i < 100; ++i) {
        TestItemPlaceholder* p =
            scroll->CreateOcclusionItemPlaceholder<TestItemPlaceholder>("Row", 200.0f, 76.0f);
        ASSERT_NE(p, nullptr);
        RectTransform* rt = p->GetSceneObject()->GetRectTransform();
        EXPECT_EQ(rt->Parent(), content);
        EXPECT_EQ(rt->GetRect().size(), (Vector2{200, 76}));
        rt->SetLocalPosition({100, -40.0f - 80.0f * static_cast<float>(i), 0});
        SceneObject::Create("Image", rt, true, true)->AddComponent<Engine::Image>();
    }
    scroll->SetAutohideInvisibleChildren(true);
    Step(3);
    auto flingFrames = [&] {
        Fling({200, 200}, {0, 20}, 4);
        Step(60);
        Fling({200, 200}, {0, -20}, 4);
        Step(60);
    };
    // The first pass may allocate while buffers grow to their working size. The scope opens after
    // it and counts the second pass alone, which repeats the same two opposite drags of 80 units.
    flingFrames();
    const Engine::Testing::AllocationScope scope;
    flingFrames();
    EXPECT_EQ(scope.Allocations(), 0u);
}

TEST_F(ScrollWarmFramesTest, ASnappingLoopingCarouselAllocatesNothingOnceWarm) {
    // The root starts inactive, so the content, all twelve items, the loop flag and the scale
    // plugin are in place before SetActive(true) lets the carousel run.
    SceneObject* root = SceneObject::Create("Carousel", canvas->GetTransform(), false, true);
    root->GetRectTransform()->SetSizeDelta({300, 100});
    RectTransform* c = Child(root->GetTransform(), "Content");
    auto* sr = root->AddComponent<ScrollRectEx>();
    sr->SetContent(c);
    for (int i = 0; i < 12; ++i) {
        RectTransform* item = Child(c, "Item");
        item->SetSizeDelta({100, 100});
    }
    auto* snap = root->AddComponent<ScrollSnap>();
    snap->SetLoop(true);
    root->AddComponent<ScrollSnapScalePlugin>();
    root->SetActive(true);
    auto cycle = [&] {
        // Fourteen switches over twelve items carry each cycle past the wrap, so the looping step
        // is measured too.
        for (int i = 0; i < 14; ++i) {
            snap->SwitchToNextSmooth();
            Step(20);
        }
    };
    cycle();
    const Engine::Testing::AllocationScope scope;
    cycle();
    EXPECT_EQ(scope.Allocations(), 0u);
    // Without this check a carousel that had fallen back to no looping could pass the allocation
    // count.
    EXPECT_TRUE(snap->InternalLoop());
}

}  // namespace
}  // namespace Framework::UI
