/*
 * Runs the transform shortcuts through engine frames and checks the values reached, then the two
 * ways a transform ends its tweens: a kill by target and its own destruction.
 */
#include "engine/anim/TransformTweens.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class TransformTweensTest : public Testing::EngineFixture {};

TEST_F(TransformTweensTest, MoveRotateAndScaleThroughTheFrame) {
    SceneObject* card = SceneObject::Create("Card");
    Transform* t = card->GetTransform();
    t->SetLocalPosition({0.0f, 5.0f, 0.0f});
    Tweens::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalRotate(t, {0.0f, 0.0f, 90.0f}, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(t, 0.5f, 1.0f).SetEase(Ease::Linear);
    Step(5, 0.1f);  // made before the first frame: moves in it
    // The tween was made while Y was 5; setting 7 midway shows that its X steps do not bring the
    // old Y back.
    t->SetLocalPosition({t->LocalPosition().x, 7.0f, 0.0f});
    Step(2, 0.1f);
    // Seven linear steps of 0.1 s: x is 7, the angle 0.7 × 90 = 63, and the scale 1 - 0.5 × 0.7 =
    // 0.65.
    EXPECT_NEAR(t->LocalPosition().x, 7.0f, 1e-4f);
    EXPECT_EQ(t->LocalPosition().y, 7.0f);  // X only: Y is left to others
    EXPECT_NEAR(t->LocalEulerAngles().z, 63.0f, 1e-3f);
    EXPECT_NEAR(t->LocalScale().x, 0.65f, 1e-5f);
    // Eleven steps in all, one more than the second needs, so rounding in the summed time cannot
    // leave a tween short of its end.
    Step(4, 0.1f);
    EXPECT_EQ(t->LocalPosition().x, 10.0f);
    EXPECT_NEAR(t->LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(t->LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(TweenManager::Main().ActiveCount(), 0);
}

TEST_F(TransformTweensTest, KillByTransformAndDestructionStopTheirTweens) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    bool killed = false;
    Tweens::LocalMove(a->GetTransform(), {10.0f, 0.0f, 0.0f}, 1.0f).OnKill([&] { killed = true; });
    const Tween shake = Tweens::ShakeRotation(b->GetTransform(), 1.0f, {0.0f, 0.0f, 20.0f});
    Step(1, 0.1f);
    EXPECT_EQ(TweenManager::Main().Kill(a->GetTransform()), 1);
    EXPECT_TRUE(killed);
    Destroy(b);
    Step(2, 0.1f);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(TweenManager::Main().ActiveCount(), 0);
}

}  // namespace
}  // namespace Engine
