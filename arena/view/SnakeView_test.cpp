// The snake view: the drawn length that the hit test and the bots read, the
// render points both methods lay along the body, culling, and the shield.
#include "arena/view/SnakeView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>

#include "arena/view/SnakeRender.h"
#include "arena/view/ViewTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineFixture.h"
#include "framework/view/CameraEx.h"

namespace Arena {
namespace {

using Testing::TestSkin;
using Testing::TestTuning;
using Testing::ViewedSnake;

// Shared set-up for the view tests. A test adds snakes and, if it is about culling, a camera;
// without AddCamera every render point counts as in view. Frames are driven by calling UpdateView
// by hand, so a test decides exactly how much time a snake's view has seen.
class SnakeViewTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        // Fixes the picture size, so that a camera at one pixel per unit shows 1280 x 720 units
        // and the far positions used below are surely off screen.
        Engine::Screen::SetSize(1280, 720);
        Framework::View::CameraEx::ReInitStatic();
        EngineFixture::SetUp();
        skin = std::make_unique<TestSkin>();
    }
    void TearDown() override {
        // Snakes go first, while the skin they were laid out with still exists; the skin is
        // released after them. An entry whose object is null is skipped.
        for (auto& s : snakes) {
            if (s.object != nullptr) Engine::DestroyImmediate(s.object);
        }
        if (cameraObject != nullptr) Engine::DestroyImmediate(cameraObject);
        snakes.clear();
        skin.reset();
        // Statics outlive the fixture object, so they are initialised again here to keep one
        // test's state out of the next.
        SnakeRender::InitStatic();
        Framework::View::CameraEx::ReInitStatic();
        EngineFixture::TearDown();
    }

    // Lays out a straight body running left from the head at 10 units per point: 20 points with
    // the head at x = 0 end at x = -190. The reference stays usable after further calls, which the
    // tests with two snakes depend on. A shieldTime of 0 is the default for snakes without a
    // shield.
    ViewedSnake& Add(int points, Engine::Vector2 head = {0.0f, 0.0f}, float shieldTime = 0.0f) {
        snakes.push_back(ViewedSnake::Make());
        snakes.back().LayOut(tuning, points, skin->def.get(), head, shieldTime);
        return snakes.back();
    }

    // An orthographic camera showing 1280 x 720 units around (x, y).
    void AddCamera(float x = 0.0f, float y = 0.0f) {
        // Created inactive and activated once tag, position and components are in place. Call this
        // at most once per test, since TearDown destroys just the object held in cameraObject.
        cameraObject = Engine::SceneObject::Create("Camera", nullptr, false);
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition({x, y, -10.0f});
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);
        camera = cameraObject->AddComponent<Framework::View::CameraEx>();
        camera->SetPixelsPerUnit(1);
        cameraObject->SetActive(true);
        Step();  // the camera fits on its first update
    }

    // Adds one unfolded point on the tail.
    static void Grow(ViewedSnake& s, int points) {
        // Lengthens the model alone; the drawn length catches up during later UpdateView calls.
        for (int i = 0; i < points; ++i) s.snake->AddLastBodyPart(false);
    }

    TestTuning tuning;
    std::unique_ptr<TestSkin> skin;
    std::deque<ViewedSnake> snakes;  // references stay valid as it grows
    // Stays null in tests that never call AddCamera, hence the check in TearDown.
    Engine::SceneObject* cameraObject = nullptr;
    Framework::View::CameraEx* camera = nullptr;
};

// ---- drawn length -----------------------------------------------------------

struct LengthCase {
    const char* name;
    int start;        // body points at spawn
    int change;       // points added (+) or removed (-) before the frames
    float growSpeed;  // points per second
    int frames;
    float dt;
    float expected;   // smoothed index after the frames
};

// Growth is limited by time, shrinking is not. Ten frames of 0.1 s at 3 points/s take 10 to 13,
// while twenty such frames would allow 6 more points but stop at 12, where the body ends. Going
// from 12 to 8 takes one 0.02 s frame, in which the rate alone would cover just 0.02 points.
TEST_F(SnakeViewTest, DrawnLengthSnapsWhenShrinkingPastTheBodyAndElseMovesAtGrowSpeed) {
    const LengthCase cases[] = {
        {"no change", 10, 0, 1.0f, 5, 0.1f, 10.0f},
        {"growth at 1 point/s", 10, 5, 1.0f, 10, 0.1f, 11.0f},
        {"growth at 3 points/s", 10, 5, 3.0f, 10, 0.1f, 13.0f},
        {"growth reaches the body, no overshoot", 10, 2, 3.0f, 20, 0.1f, 12.0f},
        {"shrink past N snaps in one frame", 12, -4, 1.0f, 1, 0.02f, 8.0f},
        {"shrink by one snaps too", 12, -1, 0.1f, 1, 0.02f, 11.0f},
    };
    for (const auto& c : cases) {
        ViewedSnake& s = Add(c.start);
        s.view->growSpeed = c.growSpeed;
        // A frame of zero seconds runs the first update before the body changes and leaves no time
        // for growth, so the timed frames start from the spawn length.
        s.view->UpdateView(0.0f);
        if (c.change > 0) Grow(s, c.change);
        // Runs zero times for cases that grow or stay the same, because -change is then zero or
        // negative.
        for (int i = 0; i < -c.change; ++i) s.snake->DisposeLastBodyPart();
        for (int f = 0; f < c.frames; ++f) s.view->UpdateView(c.dt);
        EXPECT_NEAR(s.view->SmoothedLastSnakePointIndexExact(), c.expected, 1e-4f) << c.name;
        // The whole index is the exact one rounded down, so a partly grown point does not count
        // yet.
        EXPECT_EQ(s.view->SmoothedLastSnakePointIndex(), static_cast<int>(std::floor(c.expected + 1e-4f))) << c.name;
    }
}

// Uneven frame times show that the limit follows dt and not the frame count. The 120 frames last
// 2.4 s, which allows 4.8 points at 2 points/s; with 20 points added, the length is still growing
// at the last frame and the body's end never hides an error.
TEST_F(SnakeViewTest, GrowthNeverPassesGrowSpeedPointsPerSecondFrameByFrame) {
    ViewedSnake& s = Add(10);
    s.view->growSpeed = 2.0f;
    s.view->UpdateView(0.0f);
    Grow(s, 20);
    float last = s.view->SmoothedLastSnakePointIndexExact();
    for (int f = 0; f < 120; ++f) {
        // Cycles through 0.01, 0.02 and 0.03 s, so the largest allowed steps are 0.02, 0.04 and
        // 0.06 points.
        const float dt = (f % 3 + 1) * 0.01f;
        s.view->UpdateView(dt);
        const float now = s.view->SmoothedLastSnakePointIndexExact();
        EXPECT_LE(now - last, 2.0f * dt + 1e-5f) << "frame " << f;
        EXPECT_GE(now, last) << "frame " << f;
        last = now;
    }
}

// The twin is the reference: preview mode exempts it from culling, so a difference between the two
// can come only from the culled path. They lie 400 units apart in y and are otherwise laid out
// alike.
TEST_F(SnakeViewTest, ACulledSnakeKeepsItsDrawnLengthCurrentAndReentersAsIfItNeverLeft) {
    AddCamera(0.0f, 0.0f);
    // The same snake twice, far off screen: one culled, one never culled.
    ViewedSnake& culled = Add(10, {5000.0f, 0.0f});
    ViewedSnake& twin = Add(10, {5000.0f, 400.0f});
    twin.view->EnablePreviewMode();
    for (ViewedSnake* s : {&culled, &twin}) s->view->UpdateView(0.0f);
    ASSERT_FALSE(culled.view->IsInView());
    ASSERT_TRUE(twin.view->IsInView());
    Grow(culled, 6);
    Grow(twin, 6);
    // These frames last 4 s, so at the default growSpeed of 1 about 4 of the 6 new points are
    // drawn at the end. Both lengths are compared while still moving, not just after settling.
    for (int f = 0; f < 200; ++f) {
        culled.view->UpdateView(0.02f);
        twin.view->UpdateView(0.02f);
        ASSERT_EQ(culled.view->SmoothedLastSnakePointIndex(), twin.view->SmoothedLastSnakePointIndex()) << f;
        ASSERT_FLOAT_EQ(culled.view->SmoothedLastSnakePointIndexExact(), twin.view->SmoothedLastSnakePointIndexExact())
            << f;
    }
    EXPECT_FALSE(culled.view->IsInView());
    EXPECT_EQ(culled.BodyRenderer().IsEnabled(), false);

    // Back in view: spacing and radius snap, the length is already current, and
    // the points are those of the twin moved by the offset between them.
    Grow(culled, 3);
    Grow(twin, 3);
    // The view now spans y from -360 to 360, which takes in the first snake at y = 0. The twin's
    // head at y = 400 is outside it, but preview mode still keeps the twin drawn.
    camera->SetPosition(5000.0f, 0.0f);
    culled.view->UpdateView(0.02f);
    twin.view->UpdateView(0.02f);
    ASSERT_TRUE(culled.view->IsInView());
    EXPECT_FLOAT_EQ(culled.view->SmoothedLastSnakePointIndexExact(), twin.view->SmoothedLastSnakePointIndexExact());
    EXPECT_FLOAT_EQ(culled.view->SnakePointsSeparation(), twin.view->SnakePointsSeparation());
    // The loop indexes both pools with one count, so a mismatch has to end the test here.
    ASSERT_EQ(culled.view->TotalNumRenderPoints(), twin.view->TotalNumRenderPoints());
    for (int i = 0; i < culled.view->TotalNumRenderPoints(); ++i) {
        const auto& a = *culled.view->RenderPoints()[static_cast<std::size_t>(i)];
        const auto& b = *twin.view->RenderPoints()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(a.currentPos.x, b.currentPos.x, 1e-3f) << i;
        EXPECT_NEAR(a.currentPos.y, b.currentPos.y - 400.0f, 1e-3f) << i;
    }
    EXPECT_TRUE(culled.BodyRenderer().IsEnabled());
}

TEST_F(SnakeViewTest, ADeadSnakesDrawnLengthStaysFrozenOnAndOffScreen) {
    AddCamera(0.0f, 0.0f);
    ViewedSnake& on = Add(10);
    ViewedSnake& off = Add(10, {5000.0f, 0.0f});
    for (ViewedSnake* s : {&on, &off}) {
        s->view->UpdateView(0.0f);
        Grow(*s, 5);
        // Half a second of growth leaves the length about half a point above 10 with the body at
        // 15. Death therefore comes in mid-growth, and a length that was not frozen would visibly
        // move in the ten frames that follow.
        s->view->UpdateView(0.5f);
        s->snake->Kill();
    }
    // Read from the on-screen snake but used for both: the two had identical updates, so the
    // culled one must have stopped at the same value.
    const float before = on.view->SmoothedLastSnakePointIndexExact();
    for (int f = 0; f < 10; ++f) {
        on.view->UpdateView(0.1f);
        off.view->UpdateView(0.1f);
    }
    EXPECT_FLOAT_EQ(on.view->SmoothedLastSnakePointIndexExact(), before);
    EXPECT_FLOAT_EQ(off.view->SmoothedLastSnakePointIndexExact(), before);
}

// ---- render points ------------------------------------------------------------

TEST_F(SnakeViewTest, AStraightBodyGetsEvenlySpacedPointsAndBothMethodsAgree) {
    // Two equal bodies, one per generation method: the first follows the fixture's config, the
    // second a copy with the smooth curve switched off.
    ViewedSnake& curve = Add(20);
    ViewedSnake& poly = Add(20);
    tuning.viewConfig.generateSmoothCurvePoints = true;
    curve.view->UpdateView(0.016f);
    SnakeViewConfig polyConfig = tuning.viewConfig;
    polyConfig.generateSmoothCurvePoints = false;
    poly.snake->SetSnakeViewConfig(&polyConfig);
    // The view holds a config pointer of its own, so the spawn call is repeated after the swap and
    // before the first frame.
    poly.view->OnSnakeSpawned();
    poly.view->UpdateView(0.016f);

    const float spacing = curve.view->SnakePointsSeparation();
    // Spacing is a fifth of the snake's size but at least 1 unit: size 10 gives 2, and sizes below
    // 5 all give 1.
    EXPECT_FLOAT_EQ(spacing, std::max(1.0f, 0.2f * curve.snake->Size()));
    const int n = curve.view->TotalNumRenderPoints();
    // 190 units of body: ceil(190 / S) samples and the tail itself.
    EXPECT_EQ(n, static_cast<int>(std::ceil(190.0f / spacing)) + 1);
    ASSERT_EQ(poly.view->TotalNumRenderPoints(), n);
    for (int i = 0; i < n; ++i) {
        const auto& c = *curve.view->RenderPoints()[static_cast<std::size_t>(i)];
        const auto& p = *poly.view->RenderPoints()[static_cast<std::size_t>(i)];
        // The final point sits on the tail and not on the grid, so the last gap may be shorter.
        // With a spacing of 3, point 63 is at -189 and point 64 at -190.
        const float expectedX = i == n - 1 ? -190.0f : -spacing * static_cast<float>(i);
        EXPECT_NEAR(c.currentPos.x, expectedX, 2e-3f) << "curve " << i;
        EXPECT_NEAR(c.currentPos.y, 0.0f, 2e-3f) << "curve " << i;
        EXPECT_NEAR(p.currentPos.x, expectedX, 2e-3f) << "polyline " << i;
        EXPECT_NEAR(c.currentAngle, 0.0f, 1e-4f) << i;  // every point looks towards the head
        EXPECT_NEAR(p.currentAngle, 0.0f, 1e-4f) << i;
        EXPECT_FLOAT_EQ(c.textureU, 0.2f * static_cast<float>(i)) << i;  // not scaled by size
        EXPECT_TRUE(c.inView);  // no camera: everything is in view
    }
}

// The empty state that callers have to expect: a live snake may have zero render points, and
// FirstRenderPoint is then null.
TEST_F(SnakeViewTest, WithNoWholeBodyPointDrawnTheCurveMethodDrawsNothing) {
    ViewedSnake& s = Add(1);
    s.snake->SetHeadTraveledForNextSwap(5.0f);  // half a spacing: s = 0.5, n = 0
    s.view->UpdateView(0.016f);
    EXPECT_EQ(s.view->TotalNumRenderPoints(), 0);
    EXPECT_EQ(s.view->FirstRenderPoint(), nullptr);
    EXPECT_EQ(s.BodyMesh().VertexCount(), 0);
    EXPECT_FALSE(s.BodyRenderer().IsEnabled());
}

// The pool is a vector of owning pointers, so when it reallocates the pointers move and the points
// stay. Code may thus hold a point's address across growth, and index 0 keeps the same object
// through a respawn.
TEST_F(SnakeViewTest, RenderPointsNeverMoveInMemoryAsThePoolGrows) {
    ViewedSnake& s = Add(5);
    s.view->UpdateView(0.016f);
    const DataStructures::RenderPoint* first = s.view->RenderPointAt(0);
    // Spawned again, longer: the pool grows past its first points.
    s.LayOut(tuning, 200, skin->def.get());
    s.view->UpdateView(0.016f);
    EXPECT_GT(s.view->TotalNumRenderPoints(), 100);
    EXPECT_EQ(s.view->RenderPointAt(0), first);
    EXPECT_EQ(s.view->FirstRenderPoint(), first);
}

// ---- shield -----------------------------------------------------------------

TEST_F(SnakeViewTest, TheShieldSitsOnBodyPointThreeOrTheLastOfShorterSnakes) {
    // The shield's point is the smaller of showShieldAtPointIndex (3) and the last body index, at
    // 10 units per point: 10 points give index 3 and x = -30, 3 points give index 2 and x = -20,
    // and a lone head gives 0.
    struct Case {
        int points;
        float expectedX;
    } const cases[] = {{10, -30.0f}, {4, -30.0f}, {3, -20.0f}, {2, -10.0f}, {1, 0.0f}};
    for (const auto& c : cases) {
        // Assembled by hand because shieldSprite must be set before the object is activated; Add
        // offers no place for that.
        Engine::SceneObject* o = Engine::SceneObject::Create("Snake", nullptr, false);
        ViewedSnake s;
        s.object = o;
        s.render = o->AddComponent<SnakeRender>();
        s.view = o->AddComponent<SnakeView>();
        s.snake = o->AddComponent<SnakeFast>();
        Engine::SceneObject* shield = Engine::SceneObject::Create("Shield", o->GetTransform());
        auto* sprite = shield->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(skin->head.get());
        s.view->shieldSprite = Engine::Ref<Engine::SpriteRenderer>(sprite);
        o->SetActive(true);
        // Stored in the deque so that TearDown destroys the object too.
        snakes.push_back(s);
        snakes.back().LayOut(tuning, c.points, skin->def.get(), {0.0f, 0.0f}, 2.0f);
        snakes.back().view->UpdateView(0.016f);
        EXPECT_TRUE(shield->ActiveSelf()) << c.points;
        EXPECT_NEAR(shield->GetTransform()->Position().x, c.expectedX, 1e-4f) << c.points;
        // Full opacity is expected because the alpha curve stays at 1 up to 0.8 and the shield has
        // barely started.
        EXPECT_NEAR(sprite->GetColor().a, 1.0f, 1e-5f) << c.points;
    }
}

// ---- allocation ----------------------------------------------------------------

TEST_F(SnakeViewTest, WarmVisibleAndCulledFramesOfThirtySnakesAllocateNothing) {
    AddCamera(0.0f, 0.0f);
    for (int i = 0; i < 30; ++i) {
        // Half on screen, half far away.
        const float x = i % 2 == 0 ? -200.0f : 9000.0f;
        Add(60, {x, -300.0f + 20.0f * static_cast<float>(i)}).snake->SetWeightScore(500.0f);
    }
    auto frame = [&](float dt) {
        for (auto& s : snakes) {
            s.snake->Accelerate();
            s.view->UpdateView(dt);
        }
    };
    // Warm-up: pools and scratch buffers may grow during these frames. The scope opens afterwards,
    // so it counts steady-state frames alone.
    for (int f = 0; f < 30; ++f) frame(0.016f);
    Engine::Testing::AllocationScope scope;
    for (int f = 0; f < 60; ++f) frame(0.016f);
    EXPECT_EQ(scope.Allocations(), 0u);
    int visible = 0;
    for (auto& s : snakes) visible += s.view->IsInView() ? 1 : 0;
    // Confirms that the measured frames covered both paths, 15 drawn snakes and 15 culled ones.
    EXPECT_EQ(visible, 15);
    EXPECT_GT(snakes[0].LightsMesh().VertexCount(), 0);  // boosting: lights built too
}

TEST_F(SnakeViewTest, TheNameLabelFollowsTheHeadAndHidesWhenCulled) {
    AddCamera(0.0f, 0.0f);
    Engine::SceneObject* o = Engine::SceneObject::Create("Snake", nullptr, false);
    ViewedSnake s;
    s.object = o;
    s.render = o->AddComponent<SnakeRender>();
    s.view = o->AddComponent<SnakeView>();
    s.snake = o->AddComponent<SnakeFast>();
    Engine::SceneObject* label = Engine::SceneObject::Create("Name", o->GetTransform(), true, true);
    auto* text = label->AddComponent<Engine::Text>();
    s.view->nameText = Engine::Ref<Engine::Text>(text);
    // Activated after nameText is set, so the view already has its label when it wakes.
    o->SetActive(true);
    EXPECT_FALSE(label->ActiveSelf());  // hidden until the snake shows
    snakes.push_back(s);
    ViewedSnake& v = snakes.back();
    v.LayOut(tuning, 10, skin->def.get(), {100.0f, 50.0f});
    v.snake->SetSnakeName("Noodle");
    // The name reaches the label straight from the model, before a frame has been drawn.
    EXPECT_EQ(text->GetText(), "Noodle");
    v.view->UpdateView(0.016f);
    EXPECT_TRUE(label->ActiveSelf());
    const float r = v.snake->Radius();
    EXPECT_EQ(text->GetFontSize(), static_cast<int>(std::lround(r * 5.0f)));
    // The offset runs from -3 to -6 as the body size factor goes from 0 to 1; a factor of 0.5
    // gives -4.5. With a radius of 10 the expected pivot is then 45.
    const float offset = -3.0f + (-6.0f + 3.0f) * v.snake->BodySizeFactor();
    EXPECT_NEAR(label->GetRectTransform()->Pivot().y, -(r * offset), 1e-4f);
    // The label's position is the head itself; the distance from it is carried by the pivot alone.
    EXPECT_NEAR(label->GetTransform()->Position().x, 100.0f, 1e-4f);
    EXPECT_NEAR(label->GetTransform()->Position().y, 50.0f, 1e-4f);
    camera->SetPosition(9000.0f, 0.0f);
    // One culled update is enough to hide the label, with no fade.
    v.view->UpdateView(0.016f);
    EXPECT_FALSE(label->ActiveSelf());
}

}  // namespace
}  // namespace Arena
