// The scroll view driven frame by frame with synthetic pointer and wheel
// events (fixed dt): fling decay, rubber band, clamping, wheel mapping,
// normalized positions, scroll-to, several fingers, a paused game clock and
// zero-length frames; then scrollbars, the viewport shrink and occlusion.
#include "ui/ScrollRectEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "ui/ScrollTestSupport.h"

namespace Framework::UI {
namespace {

using Engine::PointerEventData;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Move = ScrollRectEx::MovementType;
using Testing::ScrollFixture;

// True when both coordinates are finite, so NaN or an infinity in either one fails the check.
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

class ScrollRectExTest : public ScrollFixture {};

TEST_F(ScrollRectExTest, AFlingKeepsSevenPercentOfItsSpeedAfterOneSecondAndThenStops) {
    MakeList({200, 4000}, /*horizontal=*/false, /*vertical=*/true);
    Step();
    // 20 px a frame upwards: 1200 units per second.
    Fling({200, 200}, {0, 20}, 5);
    const float v0 = scroll->velocity().y;
    ASSERT_NEAR(v0, 1200.0f, 1.0f);
    Step(60);
    // Two rates act on the released speed, 0.135 and 0.55 a second, together 0.07425. Sixty frames
    // make one second, so a fling released at 1200 reads about 89 units per second here.
    EXPECT_NEAR(scroll->velocity().y / v0, 0.135f * 0.55f, 0.002f);
    float last = scroll->velocity().y;
    // After the loop, last holds the final speed before zero. The 600 frames are a bound for a
    // fling that does not stop: from 89 units per second the decay needs a little over 100 frames
    // to fall below 1.
    for (int i = 0; i < 600 && scroll->velocity().y != 0.0f; ++i) {
        last = scroll->velocity().y;
        Step();
    }
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_GE(last, 1.0f);
    // Together with the check above this pins the stopping frame: last was still at least 1, and
    // one more frame of decay, a factor of about 0.958, takes it below 1.
    EXPECT_LT(last * std::pow(0.07425f, kFrame), 1.0f) << "it stops at the first frame below 1 unit/s";
}

TEST_F(ScrollRectExTest, OneViewPullOvershootsAboutAThirdAndClampedHoldsTheEdge) {
    struct Case {
        Move type;
        float expectedY;
    };
    // The drag pulls the content 200 units past its edge, as far as the view is long. An overshoot
    // / view of 1 gives (1 - 1 / (0.55 * 1 + 1)) * 200 = 70.97, negative because the pull is
    // downwards.
    const float elastic = -(1.0f - 1.0f / (0.55f + 1.0f)) * 200.0f;  // about -71: 35% of the view
    for (const Case& c : {Case{Move::Elastic, elastic}, Case{Move::Clamped, 0.0f}}) {
        MakeList({2000, 2000}, true, true);
        scroll->m_MovementType = c.type;
        content->SetAnchoredPosition({-500, 0});  // in the middle across, at the top edge
        Step();
        PointerEventData e = Press({200, 200});
        for (int i = 1; i <= 10; ++i) {
            // Ten frames of 5 px to the right and 20 px down. The x pull adds up to 50 and stays
            // inside the list, so -500 becomes -450 with no rubber band; the y pull leaves the
            // list from the first frame.
            e.position = Vector2{200.0f + 5.0f * static_cast<float>(i), 200.0f - 20.0f * static_cast<float>(i)};
            scroll->OnDrag(e);
            Step();
        }
        EXPECT_NEAR(content->AnchoredPosition().y, c.expectedY, 0.05f) << static_cast<int>(c.type);
        EXPECT_NEAR(content->AnchoredPosition().x, -450.0f, 0.01f);
        if (c.type == Move::Clamped) {
            EXPECT_EQ(scroll->velocity().y, 0.0f) << "the blocked direction measures nothing";
            EXPECT_NEAR(scroll->velocity().x, 300.0f, 0.5f);
        }
        scroll->OnEndDrag(e);
        Engine::Destroy(scroll->GetSceneObject());
        Step();
    }
}

TEST_F(ScrollRectExTest, WheelAxesMapToTheAxisThatScrolls) {
    struct Case {
        const char* name;
        bool horizontal, vertical;
        Vector2 delta;
        Vector2 wheelVelocity;
    };
    // One wheel unit is worth 200 units per second. An axis reading its own wheel component turns
    // the sign round, so a y of -1 gives 200. A single-axis view that takes the larger component
    // of the other axis keeps the sign, so 3 sideways gives 600 and the smaller y of 1 is dropped.
    const Case cases[] = {
        {"vertical view, sideways track-pad swipe", false, true, {3, 1}, {0, 600}},
        {"vertical view, wheel turned towards the user", false, true, {0, -1}, {0, 200}},
        {"horizontal view, vertical wheel", true, false, {0, 1}, {200, 0}},
        {"both axes keep both", true, true, {1, 1}, {-200, -200}},
    };
    for (const Case& c : cases) {
        MakeList({2000, 2000}, c.horizontal, c.vertical);
        content->SetAnchoredPosition({-500, 500});
        Step();
        Wheel(c.delta);
        EXPECT_NEAR(scroll->mouseScrollVelocity().x, c.wheelVelocity.x, 1e-3f) << c.name;
        EXPECT_NEAR(scroll->mouseScrollVelocity().y, c.wheelVelocity.y, 1e-3f) << c.name;
        const Vector2 before = content->AnchoredPosition();
        Step();
        const Vector2 moved = content->AnchoredPosition() - before;
        EXPECT_EQ(moved.x > 0.0f, c.wheelVelocity.x > 0.0f) << c.name;
        EXPECT_EQ(moved.y > 0.0f, c.wheelVelocity.y > 0.0f) << c.name;
        Engine::Destroy(scroll->GetSceneObject());
        Step();
    }
}

TEST_F(ScrollRectExTest, WheelVelocityOf200StopsAfterTwoThirdsOfASecond) {
    MakeList({200, 20000}, false, true);
    content->SetAnchoredPosition({0, 5000});
    Step();
    Wheel({0, -1});
    int frames = 0;
    // The bound of 200 frames, 3.3 seconds, ends the loop if the velocity does not reach zero. The
    // expected 0.67 seconds are about 40 frames, and the tolerance allows roughly two frames
    // either way.
    while (scroll->mouseScrollVelocity().y != 0.0f && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.67f, 0.03f);
}

TEST_F(ScrollRectExTest, OneNotchWithoutInertiaJumpsSixteenUnits) {
    MakeList({200, 2000}, false, true);
    // With inertia off the wheel's speed is used up in a single frame: 500 becomes 516, both
    // velocities read zero, and five more frames leave the content where it is.
    scroll->m_Inertia = false;
    content->SetAnchoredPosition({0, 500});
    Step();
    Wheel({0, -1});
    Step();
    EXPECT_NEAR(content->AnchoredPosition().y, 516.0f, 1e-3f);
    EXPECT_EQ(scroll->mouseScrollVelocity().y, 0.0f);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    Step(5);
    EXPECT_NEAR(content->AnchoredPosition().y, 516.0f, 1e-3f);
}

TEST_F(ScrollRectExTest, ElasticReturnIsSlowerInAFrameWithAWheelEvent) {
    float moved[2];
    for (int withWheel = 0; withWheel < 2; ++withWheel) {
        MakeList({200, 2000}, false, true);
        content->SetAnchoredPosition({0, -100});  // pulled below the top
        Step();
        if (withWheel) {
            // At 200 units per second for a full wheel unit, 0.001 gives 0.2, or about 0.003 units
            // in a frame. That is far too little to explain the difference in moved.
            Wheel({0, 0.001f});  // a tiny turn: the frame counts as scrolling
        }
        const float before = content->AnchoredPosition().y;
        Step();
        moved[withWheel] = content->AnchoredPosition().y - before;
        Engine::Destroy(scroll->GetSceneObject());
        Step();
    }
    EXPECT_GT(moved[0], 0.0f);
    EXPECT_GT(moved[1], 0.0f);
    EXPECT_LT(moved[1], moved[0] * 0.6f) << "three times the smoothing time";
}

TEST_F(ScrollRectExTest, NormalizedPositionZeroOneOpensAtTheLeftAndTop) {
    MakeList({1000, 1000}, true, true);
    content->SetPivot({0.5f, 0.5f});
    content->SetAnchoredPosition({-123, 77});
    Step();
    scroll->SetNormalizedPosition(Vector2{0, 1});
    EXPECT_NEAR(scroll->contentBounds().min().x, scroll->viewBounds().min().x, 0.02f);
    EXPECT_NEAR(scroll->contentBounds().max().y, scroll->viewBounds().max().y, 0.02f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4f);
}

TEST_F(ScrollRectExTest, ContentNoLargerThanTheViewAlignsItsAdjustedLowerEdge) {
    MakeList({100, 100}, true, true);
    Step();
    // Content of 100 in a view of 200 has nowhere to scroll, so for each of these values the lower
    // and left edges meet the view's and the position reads back as 0.
    for (float value : {0.0f, 0.3f, 1.0f}) {
        scroll->SetNormalizedPosition(Vector2{value, value});
        EXPECT_NEAR(scroll->contentBounds().min().x, scroll->viewBounds().min().x, 0.02f) << value;
        EXPECT_NEAR(scroll->contentBounds().min().y, scroll->viewBounds().min().y, 0.02f) << value;
        EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 0})) << value;
    }
    // No frame runs between the move and the read, so the getter has to work from the content's
    // new place and not from bounds kept since the last frame.
    content->SetAnchoredPosition({-30, -40});  // the view's lower edge now above the content's
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectExTest, FastScrollToPutsTheTargetOnTheViewOriginWithoutGaps) {
    struct Case {
        const char* name;
        float contentHeight;
        float targetY;  // in the content, from its top (pivot)
        bool overstretch;
        float expectedContentY;  // local position of the content in the viewport
    };
    // The view reaches from 100 to -100 around its origin, and the content hangs from its top. A
    // target at -500 needs the content at 500. One at -50 would need 50 and leave a gap at the
    // top, so it stops at 100; one at -980 would need 980 and leave a gap at the bottom, so it
    // stops at 900, where the bottom edge lies at -100.
    const Case cases[] = {
        {"middle of a long list: target on the view's centre", 1000, -500, false, 500},
        {"near the top: the top edge meets the view's top", 1000, -50, false, 100},
        {"near the bottom: the bottom edge meets the view's bottom", 1000, -980, false, 900},
        {"short content inside the view: coordinate 0, then back in bounds", 100, -20, false, 100},
        {"short content inside the view, overstretching allowed", 100, -20, true, 0},
    };
    for (const Case& c : cases) {
        MakeList({200, c.contentHeight}, false, true);
        Step();
        SceneObject* target = SceneObject::Create("Target", content, true, true);
        target->GetTransform()->SetLocalPosition({0, c.targetY, 0});
        int fired = 0;
        scroll->m_OnValueChanged.Add(Engine::Delegate::Of(scroll, [&fired](Vector2) { ++fired; }));
        scroll->FastScrollTo(*target->GetTransform(), c.overstretch);
        EXPECT_NEAR(content->LocalPosition().y, c.expectedContentY, 0.01f) << c.name;
        EXPECT_EQ(fired, 1) << c.name;
        Engine::Destroy(scroll->GetSceneObject());
        Step();
    }
}

TEST_F(ScrollRectExTest, ASecondFingerTakesOverWithoutAJump) {
    MakeList({200, 4000}, false, true);
    content->SetAnchoredPosition({0, 1000});
    Step();
    // The first finger moves 30 up, 1000 to 1030. The second lands 110 px below it and starts a
    // drag of its own there, so its 20 up count from 1030 and give 1050.
    PointerEventData a = Press({200, 200}, 0);
    a.position = {200, 230};
    scroll->OnDrag(a);
    Step();
    ASSERT_NEAR(content->AnchoredPosition().y, 1030.0f, 1e-3f);

    PointerEventData b = Press({260, 120}, 1);
    Step();
    EXPECT_NEAR(content->AnchoredPosition().y, 1030.0f, 1e-3f) << "no jump when the second finger lands";
    EXPECT_EQ(scroll->dragPointerId(), 1);
    b.position = {260, 140};
    scroll->OnDrag(b);
    Step();
    EXPECT_NEAR(content->AnchoredPosition().y, 1050.0f, 1e-3f);
    scroll->OnEndDrag(a);
    EXPECT_FALSE(scroll->dragging()) << "either finger's end ends the drag";

    // With the mode off a second finger is ignored until the first one lifts.
    scroll->SetAllowFewPointersControl(false);
    PointerEventData c = Press({200, 200}, 2);
    PointerEventData d = Press({100, 100}, 3);
    d.position = {100, 190};
    scroll->OnDrag(d);
    Step();
    EXPECT_EQ(scroll->dragPointerId(), 2);
    EXPECT_NEAR(content->AnchoredPosition().y, 1050.0f, 1e-3f);
    scroll->OnEndDrag(d);
    EXPECT_TRUE(scroll->dragging());
    scroll->OnEndDrag(c);
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollRectExTest, APausedGameClockKeepsInertiaButStallsTheEasedScroll) {
    MakeList({200, 4000}, false, true);
    content->SetAnchoredPosition({0, 1000});
    Step();
    Engine::Time::SetTimeScale(0.0f);
    Fling({200, 200}, {0, 20}, 3);
    const float released = content->AnchoredPosition().y;
    Step(10);
    EXPECT_GT(content->AnchoredPosition().y, released + 50.0f) << "inertia runs on the unscaled clock";

    // Ends the fling first: inertia still runs with the game clock stopped and would move the
    // content after before is read.
    scroll->StopMovement();
    SceneObject* target = SceneObject::Create("Target", content, true, true);
    target->GetTransform()->SetLocalPosition({0, -3000, 0});
    const float before = content->AnchoredPosition().y;
    scroll->SmoothScrollTo(*target->GetTransform(), 0.5f);
    // Thirty frames are half a second of unscaled time, the whole length of the eased scroll, so
    // it would have arrived if it ran on that clock. The 40 frames further down, 0.67 seconds, are
    // enough to finish once the game clock runs again.
    Step(30);
    EXPECT_NEAR(content->AnchoredPosition().y, before, 1e-3f) << "the eased scroll uses the game clock";
    EXPECT_TRUE(scroll->smoothScrolling());

    Engine::Time::SetTimeScale(1.0f);
    Step(40);
    EXPECT_FALSE(scroll->smoothScrolling());
    EXPECT_NEAR(content->LocalPosition().y, 3000.0f, 1e-2f);
}

TEST_F(ScrollRectExTest, SmoothScrollWithZeroDurationLandsAtTheNextFrame) {
    MakeList({200, 4000}, false, true);
    Step();
    SceneObject* target = SceneObject::Create("Target", content, true, true);
    target->GetTransform()->SetLocalPosition({0, -1500, 0});
    scroll->SmoothScrollTo(*target->GetTransform(), 0.0f);
    // 100 is where the list opens, its top edge on the view's top; the target needs 1500. Even a
    // duration of 0 waits for the frame and does not move the content inside the call.
    EXPECT_NEAR(content->LocalPosition().y, 100.0f, 1e-3f) << "not before the frame";
    Step();
    EXPECT_NEAR(content->LocalPosition().y, 1500.0f, 1e-3f);
}

TEST_F(ScrollRectExTest, ZeroLengthFramesAndAZeroSizedViewLeaveNoNaN) {
    MakeList({200, 4000}, false, true);
    content->SetAnchoredPosition({0, 1000});
    Step();
    PointerEventData e = Press({200, 200});
    e.position = {200, 240};
    scroll->OnDrag(e);
    // The drag covers 40 px in a frame of length 0. Distance over time would be infinite here, and
    // further down, where the pointer has not moved, 0 / 0 would be NaN.
    Step(1, 0.0f);
    EXPECT_TRUE(Finite(scroll->velocity()));
    Step();
    const Vector2 measured = scroll->velocity();
    e.position = {200, 240};
    scroll->OnDrag(e);
    Step(1, 0.0f);
    EXPECT_EQ(scroll->velocity(), measured) << "a zero-length frame keeps the last velocity";
    scroll->OnEndDrag(e);
    Wheel({0, 1});
    Step(3, 0.0f);
    Step(3);
    EXPECT_TRUE(Finite(scroll->velocity()));
    EXPECT_TRUE(Finite(scroll->mouseScrollVelocity()));
    EXPECT_TRUE(Finite(content->AnchoredPosition()));

    // The view length is a divisor in the rubber band formula, so a length of 0 has to give 0 and
    // not NaN.
    EXPECT_EQ(scroll->RubberDelta(50.0f, 0.0f), 0.0f);
    // A view squeezed to nothing, pulled past its edge.
    scroll->GetSceneObject()->GetRectTransform()->SetSizeDelta({0, 0});
    Step();
    e = Press({200, 200});
    e.position = {200, 100};
    scroll->OnDrag(e);
    Step(1, 0.0f);
    Step(3);
    EXPECT_TRUE(Finite(content->AnchoredPosition()));
    EXPECT_TRUE(Finite(scroll->velocity()));
}

TEST_F(ScrollRectExTest, MeasuredVelocityModes) {
    struct Case {
        const char* name;
        bool limit;
        bool smoothed;
        float speedFactor;
        float expected;  // after 5 frames of 20 px, 1200 units/s measured
    };
    // The smoothed mode closes 10 * kFrame = 1/6 of the gap to the measured speed each frame.
    // After five frames (5/6)^5 = 0.402 of the gap is left, so the value is about 718.
    const float smoothed = 1200.0f * (1.0f - std::pow(1.0f - 10.0f * kFrame, 5.0f));
    const Case cases[] = {
        {"as measured", false, false, 1.0f, 1200.0f},
        {"limited to 300", true, false, 1.0f, 300.0f},
        {"speed factor 2", false, false, 2.0f, 2400.0f},
        {"smoothed towards it", false, true, 1.0f, smoothed},
    };
    for (const Case& c : cases) {
        MakeList({200, 8000}, false, true);
        scroll->m_MaxVelocity.enabled = c.limit;
        scroll->_originalVelocityFormula = c.smoothed;
        scroll->_scrollSpeedFactor = c.speedFactor;
        Step();
        Fling({200, 200}, {0, 20}, 5);
        EXPECT_NEAR(scroll->velocity().y, c.expected, 0.5f) << c.name;
        Engine::Destroy(scroll->GetSceneObject());
        Step();
    }
}

TEST_F(ScrollRectExTest, ADragThatCannotBeMappedIsSkipped) {
    MakeList({200, 4000}, false, true);
    content->SetAnchoredPosition({0, 1000});
    Step();
    PointerEventData e = Press({200, 200});
    // Moved behind the pointer's ray start, the view's plane is never met.
    Vector3 p = viewport->LocalPosition();
    viewport->SetLocalPosition({p.x, p.y, -20000.0f});
    // The pointer moves 60 px, which would take the content to 1060 if the point could be found on
    // the view's plane.
    e.position = {200, 260};
    scroll->OnDrag(e);
    Step();
    EXPECT_NEAR(content->AnchoredPosition().y, 1000.0f, 1e-3f);
}

}  // namespace
}  // namespace Framework::UI
