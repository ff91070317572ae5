// The menus' small placement components, against hand-worked positions.
#include "shell/menu/MenuWidgets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "shell/menu/FreeCoinsButton.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"

namespace Shell {
namespace {

using Engine::Vector3;

// Tracks the objects a test makes and compares placements with a small tolerance, since the
// expected values are worked out by hand and the widgets go through sines and cosines.
class MenuWidgetsTest : public Engine::Testing::EngineFixture {
protected:
    void TearDown() override {
        for (Engine::SceneObject* o : made) Engine::DestroyImmediate(o);
        EngineFixture::TearDown();
    }
    Engine::SceneObject* Make(const char* name, Engine::Transform* parent = nullptr) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, parent, true, true);
        // Only objects without a parent are recorded: destroying a parent takes its children
        // along, so recording those too would destroy them twice.
        if (parent == nullptr) made.push_back(o);
        return o;
    }
    static void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
        EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
    }
    // The rotation about Z in (-180, 180].
    static float AngleZ(const Engine::Transform& t) {
        // Euler angles read back as 0 to 360, so a turn of -10 arrives as 350 and is brought back
        // to -10 here.
        float z = t.LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    std::vector<Engine::SceneObject*> made;
};

// Two shakers that differ only in intensity run side by side, and both must keep within the same
// limits. The limits follow from the ranges: 8 / 2 = 4 in x, 4 / 2 = 2 in y, and -10 to 20
// degrees.
TEST_F(MenuWidgetsTest, ShakeStaysInsideItsRangesAndIntensityOnlySetsTheSpeed) {
    Engine::SceneObject* root = Make("Shakers");
    auto MakeShaker = [&](float intensity) {
        // The shaken target is a child of the object that carries the component, so its local
        // position is its offset from that holder.
        Engine::SceneObject* holder = Make("Shaker", root->GetTransform());
        Engine::SceneObject* target = Make("Target", holder->GetTransform());
        auto* shake = holder->AddComponent<UIShake>();
        shake->target = Engine::Ref<Engine::RectTransform>(target->GetRectTransform());
        shake->positionRange = {8.0f, 4.0f};
        shake->rotationRange = Framework::RangedFloat(-10.0f, 20.0f);
        shake->positionIntensity = intensity;
        shake->rotationIntensity = intensity;
        return target->GetTransform();
    };
    Engine::Transform* slow = MakeShaker(1.0f);
    Engine::Transform* fast = MakeShaker(2.0f);
    // The starting values lie far outside the ranges, so the first sample replaces them all.
    Vector3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
    float rotLo = 1e9f, rotHi = -1e9f;
    // 600 frames of 1/30 s cover 20 seconds, enough for the noise to travel well beyond one cell.
    for (int frame = 0; frame < 600; ++frame) {
        Step(1, 1.0f / 30.0f);
        for (Engine::Transform* t : {slow, fast}) {
            const Vector3 p = t->LocalPosition();
            ASSERT_LE(std::abs(p.x), 4.0f) << "frame " << frame;
            ASSERT_LE(std::abs(p.y), 2.0f) << "frame " << frame;
            ASSERT_EQ(p.z, 0.0f);
            const float r = AngleZ(*t);
            // The rotation goes through a quaternion and back to degrees, so its limits get a
            // little slack.
            ASSERT_GE(r, -10.0f - 1e-3f) << "frame " << frame;
            ASSERT_LE(r, 20.0f + 1e-3f) << "frame " << frame;
            // Both shakers feed the same extremes, so the wobble checks below speak for the pair
            // and not for each one.
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
            rotLo = std::min(rotLo, r);
            rotHi = std::max(rotHi, r);
        }
    }
    // It does wobble.
    EXPECT_GT(hi.x - lo.x, 1.0f);
    EXPECT_GT(hi.y - lo.y, 0.5f);
    EXPECT_GT(rotHi - rotLo, 3.0f);
    // Samples the noise away from the x = -y line that the shake itself reads, on both sides of
    // zero.
    for (float x : {-3.0f, -0.5f, 0.3f, 2.2f}) {
        const float n = UIShake::Noise01(x, -x * 1.3f);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
    }
}

// Time enters the x and rotation noise only as t x intensity, so 0.5 x 4 and 1 x 2 must give the
// same pose. y is left out: its shifted input is (0.5 + 0.25) x 4 = 3 in the first case and (1 +
// 0.25) x 2 = 2.5 in the second.
TEST_F(MenuWidgetsTest, ShakeOfTwoIntensitiesMatchesAtScaledTimes) {
    Engine::SceneObject* holder = Make("Shaker");
    Engine::SceneObject* target = Make("Target", holder->GetTransform());
    auto* shake = holder->AddComponent<UIShake>();
    shake->target = Engine::Ref<Engine::RectTransform>(target->GetRectTransform());
    shake->positionRange = {8.0f, 4.0f};
    shake->rotationRange = Framework::RangedFloat(-10.0f, 20.0f);
    shake->positionIntensity = 4.0f;
    shake->rotationIntensity = 4.0f;
    Step(30, 1.0f / 60.0f);  // t = 0.5
    // Both values are kept before the intensities change, because the next frames overwrite the
    // target's pose.
    const float x4 = target->GetTransform()->LocalPosition().x;
    const float r4 = AngleZ(*target->GetTransform());
    shake->positionIntensity = 2.0f;
    shake->rotationIntensity = 2.0f;
    Step(30, 1.0f / 60.0f);  // t = 1: the same noise input t x intensity
    EXPECT_NEAR(target->GetTransform()->LocalPosition().x, x4, 1e-4f);
    EXPECT_NEAR(AngleZ(*target->GetTransform()), r4, 1e-3f);
}

// Runs Distribute on the same four items with each row's settings and compares position, scale and
// rotation. The rows cover the step switched off and on, a start angle, scaling, and turning with
// and without each item's own direction.
TEST_F(MenuWidgetsTest, PolarDistributionPlacesScalesAndTurnsEachObject) {
    Engine::SceneObject* centre = Make("Centre");
    auto* distribute = centre->AddComponent<DistributeTransformsPolarCoordinates>();
    std::vector<Engine::Transform*> items;
    for (int i = 0; i < 4; ++i) {
        Engine::SceneObject* o = Make("Item", centre->GetTransform());
        distribute->objects.emplace_back(o->GetRectTransform());
        items.push_back(o->GetTransform());
    }
    struct Row {
        const char* what;
        float start;
        Framework::ToggleFloat step;
        Framework::ToggleFloat scale;
        bool affectRotation;
        bool rotateInside;
        Vector3 pos[4];
        float scaleOf;  // 0: left as it was
        float rotation[4];
    };
    const float h = std::sqrt(2.0f);  // radius 2 at 45 degrees: (h, h)
    // Rotations are expected in (-180, 180]. In the second row the directions 45, 135, 225 and 315
    // plus the offset of 10 give 55, 145, 235 and 325, and the last two read as -125 and -35. In
    // the last row the fourth item comes round to 360, the same direction as 0, and so ends at 10.
    const Row rows[] = {
        {"step off: 360 / 4 from 0",
         0, {45.0f, false}, {1.0f, false}, false, false,
         {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}}, 0, {0, 0, 0, 0}},
        {"step off from 45, turned inside plus 10",
         45, {45.0f, false}, {3.0f, true}, true, true,
         {{h, h, 0}, {-h, h, 0}, {-h, -h, 0}, {h, -h, 0}}, 3, {55, 145, -125, -35}},
        {"step 45 on from 0, turned 10 only",
         0, {45.0f, true}, {1.0f, false}, true, false,
         {{2, 0, 0}, {h, h, 0}, {0, 2, 0}, {-h, h, 0}}, 0, {10, 10, 10, 10}},
        {"start at 90 turned inside: the first at 90 + 10",
         90, {90.0f, true}, {1.0f, false}, true, true,
         {{0, 2, 0}, {-2, 0, 0}, {0, -2, 0}, {2, 0, 0}}, 0, {100, -170, -80, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (Engine::Transform* t : items) {
            // Distribute leaves scale and rotation alone when their switches are off, so without
            // this reset the second row's scale of 3 would still be there in the third.
            t->SetLocalScale({1, 1, 1});
            t->SetLocalRotation(Engine::Quaternion::Identity());
        }
        distribute->startAngle = row.start;
        distribute->angleStep = row.step;
        distribute->perObjectScale = row.scale;
        distribute->radius = 2.0f;
        distribute->affectRotation = row.affectRotation;
        distribute->rotateInside = row.rotateInside;
        // The offset is 10 in every row; the first row expects 0 all the same, because
        // affectRotation is off there.
        distribute->rotationOffset = 10.0f;
        // Works at once, so no frame is stepped before the checks.
        distribute->Distribute();
        for (int i = 0; i < 4; ++i) {
            ExpectNear(items[i]->LocalPosition(), row.pos[i], "position");
            const float s = row.scaleOf == 0 ? 1.0f : row.scaleOf;
            ExpectNear(items[i]->LocalScale(), {s, s, s}, "scale");
            EXPECT_NEAR(AngleZ(*items[i]), row.rotation[i], 1e-3f) << "item " << i;
        }
    }
}

// Values go in by property name, the way a clip sets them, and are placed by the next Update,
// hence the Step in each round.
TEST_F(MenuWidgetsTest, CircleConstraintFollowsTheAnimatedRadiusAndAngle) {
    Engine::SceneObject* holder = Make("Circle");
    Engine::SceneObject* target = Make("Target", holder->GetTransform());
    auto* circle = holder->AddComponent<AnimationCircleConstraint>();
    circle->target = Engine::Ref<Engine::Transform>(target->GetTransform());
    struct Row {
        float radius, angle;
        Vector3 pos;
    };
    // Angles are in degrees: radius 2 at -60 gives (2 x 0.5, -2 x 0.866), which is (1, -sqrt 3).
    // Radius 0 puts the target on the centre whatever the angle.
    for (const Row row : {Row{3, 90, {0, 3, 0}}, Row{2, 0, {2, 0, 0}}, Row{4, 180, {-4, 0, 0}},
                          Row{2, -60, {1, -std::sqrt(3.0f), 0}}, Row{0, 45, {0, 0, 0}}}) {
        EXPECT_TRUE(circle->SetAnimatedFloat("radius", row.radius));
        EXPECT_TRUE(circle->SetAnimatedFloat("angle", row.angle));
        Step();
        ExpectNear(target->GetTransform()->LocalPosition(), row.pos, "circle");
    }
    // A name the component does not animate is refused.
    EXPECT_FALSE(circle->SetAnimatedFloat("speed", 1.0f));
}

// The path is a square with sides of 100, so a lap is 400 and each corner falls on a multiple of
// 100. At 500 units a second, a frame of 0.1 s moves 50.
TEST_F(MenuWidgetsTest, SplineMovementGoesRoundTheLoopAt500UnitsASecond) {
    Engine::SceneObject* path = Make("Path");
    auto* spline = path->AddComponent<Framework::UI::UISpline>();
    spline->mode = Framework::UI::UISpline::SplineType::Linear;
    spline->automaticallyResizePoints = false;
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{100, 0, 0}, Vector3{100, 100, 0}, Vector3{0, 100, 0}}) {
        spline->points.emplace_back(p);
    }
    Engine::SceneObject* mover = Make("Mover");
    // The component moves the object it refers to and not the one it sits on, so the two are kept
    // apart.
    Engine::SceneObject* dot = Make("Dot");
    auto* move = mover->AddComponent<SplineMovement>();
    move->point = Engine::Ref<Engine::Transform>(dot->GetTransform());
    move->spline = Engine::Ref<Framework::UI::UISpline>(spline);
    Step(1, 0.1f);  // start and the first frame: 2 x 50 units
    ASSERT_NEAR(spline->Length(), 400.0f, 1e-3f);
    ExpectNear(dot->GetTransform()->Position(), {100, 0, 0}, "after 100 units");
    Step(1, 0.1f);
    ExpectNear(dot->GetTransform()->Position(), {100, 50, 0}, "after 150 units");
    Step(8, 0.1f);  // 400 units further: round once, back where it was
    ExpectNear(dot->GetTransform()->Position(), {100, 50, 0}, "after a whole lap");
    // The distance passed 400 on the way, 150 + 400 = 550, and must have been cut back to about
    // 150. The position alone would not show this, because the spline loops anyway.
    EXPECT_LT(move->_pos, 400.0f);
    Step(6, 0.1f);  // 300 more: 450 past the start = 50
    ExpectNear(dot->GetTransform()->Position(), {50, 0, 0}, "wrapped past the start");
}

// Compares world positions, since the lock works in world space and the item's local position has
// to change to hold it there.
TEST_F(MenuWidgetsTest, LockedItemsStayPutWhileTheirParentMoves) {
    Engine::SceneObject* parent = Make("Parent");
    Engine::SceneObject* item = Make("Item", parent->GetTransform());
    item->GetTransform()->SetLocalPosition({5, 6, 0});
    auto* lock = item->AddComponent<LockUIItem>();
    // The parent is still at the origin, so the stored world position equals the local (5, 6).
    lock->Lock();
    parent->GetTransform()->SetPosition({100, 0, 0});
    Step();
    ExpectNear(item->GetTransform()->Position(), {5, 6, 0}, "locked");
    lock->Unlock();
    parent->GetTransform()->SetPosition({200, 0, 0});
    Step();
    // 105 and not 205: the lock wrote world x 5 while the parent stood at 100, which left the item
    // at local x -95, and 200 - 95 = 105. Unlocking does not bring back the old local position.
    ExpectNear(item->GetTransform()->Position(), {105, 6, 0}, "unlocked: follows again");
}

TEST_F(MenuWidgetsTest, PinnedToTheCameraWithItsInverseZoom) {
    // Created inactive and switched on only once its tag, position and components are set, so it
    // starts fully configured. Make creates active objects, so this one is added to the list by
    // hand.
    Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Camera", nullptr, false);
    made.push_back(cameraObject);
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({30, -20, -10});
    cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);
    auto* camera = cameraObject->AddComponent<Framework::View::CameraEx>();
    camera->SetPixelsPerUnit(1);
    cameraObject->SetActive(true);
    // Gives the camera a frame of its own before its zoom is changed.
    Step();
    camera->SetZoom(2.0f);
    Engine::SceneObject* pinned = Make("Pinned");
    pinned->GetTransform()->SetPosition({0, 0, 7});
    // The camera reference stays unset, so the widget has to find the main camera itself.
    auto* keep = pinned->AddComponent<KeepPosAndScaleInCamera>();
    Step();
    // x and y come from the camera, while z stays at the 7 set above and does not take the
    // camera's -10.
    ExpectNear(pinned->GetTransform()->Position(),
               {camera->PositionHorizontal(), camera->PositionVertical(), 7}, "pinned");
    const float s = camera->InvZoom();
    EXPECT_FLOAT_EQ(s, 0.5f);
    ExpectNear(pinned->GetTransform()->LocalScale(), {s, s, s}, "scaled");
    // With zoom following off, the scale set by hand has to survive the next frame.
    keep->changeZoom = false;
    pinned->GetTransform()->SetLocalScale({1, 1, 1});
    Step();
    ExpectNear(pinned->GetTransform()->LocalScale(), {1, 1, 1}, "zoom left alone");
}

TEST_F(MenuWidgetsTest, FreeCoinsButtonIsLiveOrWaitingWithTheMatchingBadge) {
    Engine::SceneObject* o = Make("FreeCoins");
    Engine::SceneObject* timer = Make("Timer", o->GetTransform());
    Engine::SceneObject* live = Make("Live", o->GetTransform());
    auto* free = o->AddComponent<FreeCoinsButton>();
    free->button = Engine::Ref<Engine::Button>(o->AddComponent<Engine::Button>());
    free->timerBadge = Engine::Ref<Engine::SceneObject>(timer);
    free->activeButtonBadge = Engine::Ref<Engine::SceneObject>(live);
    // The order covers switching both ways and setting the same state twice, and after each call
    // exactly one of the two badges is showing.
    for (bool active : {false, true, true, false}) {
        free->SetActive(active);
        EXPECT_EQ(free->button->IsEnabled(), active);
        EXPECT_EQ(live->ActiveSelf(), active);
        EXPECT_EQ(timer->ActiveSelf(), !active);
    }
}

}  // namespace
}  // namespace Shell
