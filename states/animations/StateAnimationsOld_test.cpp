/*
 * Runs the animations that hold their run on themselves against a small hand-stepped scene, a
 * state with a canvas group under a canvas. Each test calls Init on a local animation object, lets
 * frames pass with Step, and reads the outcome from IsComplete and from the scene. Where clean-up
 * is tested, CleanUp comes last and the test looks at what it leaves behind. The time scale is
 * global to the process, so the fixture puts it back to 1 after each test.
 */
#include "states/animations/StateAnimationsOld.h"

#include <gtest/gtest.h>

#include "engine/render/FrameRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "states/GameStateBase.h"
#include "states/animations/StateAnimations.h"
#include "states/animations/StateAnimationState.h"

namespace Framework::States {
namespace {

// An exact binary fraction, so 16 steps add up to exactly 1.0, the default fade duration.
constexpr float kDt = 0.0625f;

class StateAnimationsOldTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        // Made on first use and kept for the process: made before the fixture counts objects.
        (void)Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
        canvasObject = Engine::SceneObject::Create("Canvas", nullptr, true, true);
        canvasObject->AddComponent<Engine::Canvas>();
        stateObject = Engine::SceneObject::Create("State", canvasObject->GetTransform(), true, true);
        state = stateObject->AddComponent<GameStateBase>();
        // Needed because the state hides its object on awake; on an inactive state the
        // routine-based animations would complete inside Init.
        stateObject->SetActive(true);
        group = stateObject->AddComponent<Engine::CanvasGroup>();
        // Neither 0 nor 1, so a restored alpha can be told from either end of a fade.
        group->alpha = 0.4f;
        Step(1, kDt);
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }
    Engine::SceneObject* canvasObject = nullptr;
    Engine::SceneObject* stateObject = nullptr;
    GameStateBase* state = nullptr;
    Engine::CanvasGroup* group = nullptr;
};

TEST_F(StateAnimationsOldTest, GameTimeWaitStallsAtTimeScaleZeroWhileTheNewWaitGoesOn) {
    Engine::Time::SetTimeScale(0.0f);
    GSWaitAnimation old;
    old.Init(state);
    Animations::WaitAnimation wait;
    Animations::StateAnimationState* record = wait.GetAnimationState(state);
    wait.Run(state, record);
    // 30 steps of 0.1 are about 3 real seconds, well past both delays of one second.
    Step(30, 0.1f);
    EXPECT_FALSE(old.IsComplete());
    EXPECT_TRUE(record->finished);
    wait.CleanUp(record);
    Engine::Time::SetTimeScale(1.0f);
    // About 1.2 seconds, not 1.0, because steps of 0.1 do not add up exactly.
    Step(12, 0.1f);
    EXPECT_TRUE(old.IsComplete()) << "goes on with the game's clock";
}

TEST_F(StateAnimationsOldTest, AlphaFadesEndAndCleanUpTheirOwnWays) {
    GSInAlphaFade in;
    in.Init(state);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(in.IsComplete());
    Step(16, kDt);
    EXPECT_TRUE(in.IsComplete());
    in.CleanUp();
    EXPECT_EQ(group->alpha, 1.0f) << "the in-fade's cleanup leaves the group at toAlpha";

    group->alpha = 0.4f;
    GSOutAlphaFade out;
    out.Init(state);
    EXPECT_EQ(group->alpha, 1.0f);
    Step(16, kDt);
    // The alpha is left unchecked here: this fade starts with endAtTarget false, so its last value
    // need not be exactly toAlpha.
    EXPECT_TRUE(out.IsComplete());
    out.CleanUp();
    EXPECT_EQ(group->alpha, 0.4f) << "the out-fade's cleanup restores the alpha from before";
}

TEST_F(StateAnimationsOldTest, OutFadeOnAnInactiveStateCompletesAtOnce) {
    stateObject->SetActive(false);
    GSOutAlphaFade out;
    out.Init(state);
    EXPECT_TRUE(out.IsComplete());
    EXPECT_EQ(group->alpha, 0.0f) << "toAlpha at once";
    GSInFullScreenFade overlay;
    overlay.Init(state);
    EXPECT_TRUE(overlay.IsComplete()) << "no routine can start on an inactive state";
    EXPECT_EQ(overlay.Overlay(), nullptr);
}

TEST_F(StateAnimationsOldTest, OutFullScreenFadeKeepsItsOverlayWhenAskedAndReusesIt) {
    GSOutFullScreenFade fade;
    fade.destroyWhenFinished = false;
    fade.Init(state);
    // The Ref turns false once the object is destroyed, which lets the test watch the overlay's
    // life.
    Engine::Ref<Engine::SceneObject> first(fade.Overlay());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTransform()->Parent(), canvasObject->GetTransform());
    Step(40, kDt);
    EXPECT_TRUE(fade.IsComplete());
    fade.CleanUp();
    Step(1, kDt);
    EXPECT_TRUE(first) << "kept after the cleanup";
    fade.Init(state);
    EXPECT_EQ(fade.Overlay(), first.Get()) << "the next run reuses it";
    // CleanUp reads the flag, so changing it after Init still decides what happens to this run's
    // overlay.
    fade.destroyWhenFinished = true;
    fade.CleanUp();
    Step(1, kDt);
    EXPECT_FALSE(first);
}

TEST_F(StateAnimationsOldTest, TweenOnGameTimeAndRestore) {
    GSTweenAnimation tween;
    tween.type = GSTweenAnimation::GSTweenAnimationType::Scale;
    tween.floatValue = 0.5f;
    tween.Init(state);
    Engine::Time::SetTimeScale(0.0f);
    // 30 steps are 1.875 real seconds, longer than the one-second tween; the 20 steps further down
    // give it 1.25 seconds of game time.
    Step(30, kDt);
    EXPECT_FALSE(tween.IsComplete()) << "the game's clock is stopped";
    Engine::Time::SetTimeScale(1.0f);
    Step(20, kDt);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(stateObject->GetTransform()->LocalScale(), Engine::Vector3(0.5f, 0.5f, 0.5f));
    tween.CleanUp();
    EXPECT_EQ(stateObject->GetTransform()->LocalScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(StateAnimationsOldTest, AnimatorWithoutControllerAndClipWithoutClipAreDoneAtOnce) {
    GSAnimator animator;
    // _finished starts out true, so what is checked is that Init does not leave a run open that
    // nothing would end.
    animator.Init(state);
    EXPECT_TRUE(animator.IsComplete());
    GSAnimationClip clip;
    clip.Init(state);
    EXPECT_TRUE(clip.IsComplete());
}

}  // namespace
}  // namespace Framework::States
