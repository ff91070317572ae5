/*
 * Exercises the animations that keep each run in a StateAnimationState record. The path is the
 * same throughout: GetAnimationState hands out a record, Run starts the effect and marks the
 * record initialized, stepped frames drive it until the record says finished, and CleanUp undoes
 * the effect. The first fixture checks values on scene objects; the second draws and reads pixels
 * back, for the full-screen overlay. Reading animations from JSON is tested without a scene. Both
 * fixtures reset the global time scale, which several tests set to 0 to show that a run uses real
 * time.
 */
#include "states/animations/StateAnimations.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/RectTransform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "states/GameStateBase.h"
#include "engine/anim/Animation.h"
#include "engine/io/Json.h"
#include "states/animations/StateAnimationState.h"
#include "states/animations/StateAnimationsData.h"

namespace Framework::States::Animations {
namespace {

using Engine::Vector3;

// A sixteenth of a second: fades and tweens land exactly on their ends.
constexpr float kDt = 0.0625f;

// A state on a UI rect under a canvas, and one not on a rect.
class StateAnimationsTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        // Made on first use and kept for the process: made before the fixture counts objects.
        (void)Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
        canvasObject = Engine::SceneObject::Create("Canvas", nullptr, true, true);
        canvasObject->AddComponent<Engine::Canvas>();
        stateObject = Engine::SceneObject::Create("State", canvasObject->GetTransform(), true, true);
        state = stateObject->AddComponent<GameStateBase>();
        stateObject->SetActive(true);  // the state hides its object when it awakes
        Step(1, kDt);
    }
    void TearDown() override {
        // The time scale outlives a test, so a 0 left behind would stop the game clock for the
        // tests that follow.
        Engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    // A record run by the animation, as the manager does it.
    StateAnimationState* Start(IStateAnimation& animation, GameStateBase* on = nullptr) {
        // Without a second argument the fixture's own state is used; the tests of states off a
        // rect pass another one.
        StateAnimationState* record = animation.GetAnimationState(on != nullptr ? on : state);
        animation.Run(on != nullptr ? on : state, record);
        // Holds for runs that finish at once too, since those also go through this helper.
        EXPECT_TRUE(record->initialized);
        return record;
    }

    Engine::SceneObject* canvasObject = nullptr;
    Engine::SceneObject* stateObject = nullptr;
    GameStateBase* state = nullptr;
};

TEST_F(StateAnimationsTest, AlphaFadeRunsOnUnscaledTimeAndCleanupRestoresTheAlpha) {
    auto* group = stateObject->AddComponent<Engine::CanvasGroup>();
    // Differs from both ends of the fade, so the last check can pass only if the old alpha was
    // saved and put back.
    group->alpha = 0.4f;
    Engine::Time::SetTimeScale(0.0f);
    AlphaFadeAnimation fade;
    StateAnimationState* record = Start(fade);
    EXPECT_EQ(group->alpha, 0.0f) << "fromAlpha at once";
    // 8 steps of 0.0625 are 0.5 seconds, halfway from 0 to 1. Seven more make 0.9375, still short
    // of the end, and the sixteenth reaches exactly 1.0.
    Step(8, kDt);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    Step(7, kDt);
    EXPECT_FALSE(record->finished);
    Step(1, kDt);
    EXPECT_TRUE(record->finished) << "on the frame where one second has passed";
    EXPECT_EQ(group->alpha, 1.0f);
    fade.CleanUp(record);
    EXPECT_EQ(group->alpha, 0.4f);
}

TEST_F(StateAnimationsTest, WaitAnimationCountsRealTimeStrictlyPastItsDelay) {
    Engine::Time::SetTimeScale(0.0f);
    WaitAnimation wait;
    StateAnimationState* record = Start(wait);
    // 0.25 is exact in binary, so four steps hit the one-second delay precisely and test the
    // boundary itself; the fifth brings the total to 1.25.
    Step(4, 0.25f);
    EXPECT_FALSE(record->finished) << "exactly one second is not past it";
    Step(1, 0.25f);
    EXPECT_TRUE(record->finished);
    wait.CleanUp(record);
}

TEST_F(StateAnimationsTest, UniformScaleTweenAndItsExactRestore) {
    // The axes differ, so a clean-up that restored a single uniform factor would be caught.
    const Vector3 laidOut(1.25f, 0.75f, 1.0f);
    stateObject->GetTransform()->SetLocalScale(laidOut);
    Engine::Time::SetTimeScale(0.0f);  // the tween plays on real time
    TweenAnimation tween;
    tween.type = TweenAnimation::GSTweenAnimationType::Scale;
    // With uniform left at its default, this one number becomes the target of all three axes.
    tween.floatValue = 0.5f;
    StateAnimationState* record = Start(tween);
    // The limit is 40 steps, or 2.5 seconds, so a tween that never ends fails the test instead of
    // hanging it.
    ASSERT_TRUE(StepUntil([&] { return record->finished; }, 40, kDt));
    EXPECT_EQ(stateObject->GetTransform()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    tween.CleanUp(record);
    EXPECT_EQ(stateObject->GetTransform()->LocalScale(), laidOut);
}

TEST_F(StateAnimationsTest, FromLocalMoveJumpsAwayAndComesBack) {
    const Vector3 laidOut(10.0f, 20.0f, 0.0f);
    stateObject->GetTransform()->SetLocalPosition(laidOut);
    TweenAnimation tween;
    tween.type = TweenAnimation::GSTweenAnimationType::LocalMove;
    // Turns the tween round: vectorValue becomes the start and the place where the object stood
    // becomes the end. The object jumps from (10, 20, 0) to (0, -500, 0) inside Run and then
    // travels back.
    tween.from = true;
    tween.vectorValue = Vector3(0.0f, -500.0f, 0.0f);
    StateAnimationState* record = Start(tween);
    EXPECT_EQ(stateObject->GetTransform()->LocalPosition(), Vector3(0.0f, -500.0f, 0.0f));
    ASSERT_TRUE(StepUntil([&] { return record->finished; }, 40, kDt));
    EXPECT_EQ(stateObject->GetTransform()->LocalPosition(), laidOut);
    tween.CleanUp(record);
    // The tween has already ended on the saved position, so the clean-up must leave it unchanged.
    EXPECT_EQ(stateObject->GetTransform()->LocalPosition(), laidOut);
}

TEST_F(StateAnimationsTest, AnimatorFinishesWhenItsStateExitsByItself) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->parameters = {{"Show", Engine::AnimatorParameterType::Trigger}};
    // Idle is where the controller starts, so the trigger's transition has to leave from it.
    for (const char* name : {"Idle", "Shown"}) {
        Engine::AnimatorState s;
        s.name = name;
        controller->states.push_back(s);
    }
    Engine::AnimatorTransition show;
    show.from = "Idle";
    show.to = "Shown";
    show.conditions.push_back({Engine::AnimatorConditionMode::If, "Show", 0.0f});
    controller->transitions.push_back(show);
    Engine::AnimatorTransition leave;
    leave.from = "Shown";
    leave.to = "Idle";
    // This transition has no condition and is taken on time alone, so the state exits without a
    // further trigger.
    leave.hasExitTime = true;
    // A fraction of the state's length: half of one second is 8 steps of 0.0625. The limit of 12
    // steps below is 0.75 seconds, so a run that waited for the whole state to play would fail.
    leave.exitTime = 0.5f;
    controller->transitions.push_back(leave);

    AnimatorAnimation animation;
    animation.animationController = controller;
    animation.trigger = "Show";
    StateAnimationState* record = Start(animation);
    // The state object had no animator before; Run added this one.
    auto* animator = stateObject->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shown")) << "the trigger is taken at once";
    // "Shown" lasts one second and leaves at half of it: finished well before 16 frames.
    ASSERT_TRUE(StepUntil([&] { return record->finished; }, 12, kDt));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animation.CleanUp(record);
    EXPECT_FALSE(animator->IsEnabled()) << "the undo disables the animator";
}

TEST_F(StateAnimationsTest, RunsThatCannotAnimateFinishAtOnceAndTouchNothing) {
    auto* group = stateObject->AddComponent<Engine::CanvasGroup>();
    // This alpha and the scale below are unlike any default, so a run that touched either would
    // show up in the checks of each row.
    group->alpha = 0.4f;
    stateObject->GetTransform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));

    // The last argument is false here and true for the fixture's objects: this one gets no UI
    // rect, which the fade and the tween need.
    Engine::SceneObject* plain = Engine::SceneObject::Create("Plain", nullptr, true, false);
    auto* plainState = plain->AddComponent<GameStateBase>();
    plain->SetActive(true);

    AlphaFadeAnimation fade;
    TweenAnimation scale;
    scale.type = TweenAnimation::GSTweenAnimationType::Scale;
    AnimatorAnimation noController;
    WaitUntilAnimation noCondition;
    PlayAnimationClipAnimation noClip;
    WaitAnimation wait;
    FullScreenFadeAnimation overlay;

    // One row for each reason a run cannot start: no rect, nothing configured to play, or an
    // inactive state. The text names the row when a check fails.
    struct Case {
        const char* what;
        IStateAnimation* animation;
        GameStateBase* on;
        bool deactivate;
    } cases[] = {
        {"fade off a rect", &fade, plainState, false},
        {"tween off a rect", &scale, plainState, false},
        {"animator without controller", &noController, state, false},
        {"wait-until without condition", &noCondition, state, false},
        {"clip player without clip", &noClip, state, false},
        {"fade on an inactive state", &fade, state, true},
        {"tween on an inactive state", &scale, state, true},
        {"wait on an inactive state", &wait, state, true},
        {"overlay on an inactive state", &overlay, state, true},
    };
    for (const Case& c : cases) {
        // Set anew for each row, so a row that needs an inactive state does not affect the next
        // one.
        stateObject->SetActive(!c.deactivate);
        StateAnimationState* record = Start(*c.animation, c.on);
        EXPECT_TRUE(record->finished) << c.what;
        // An empty finalizeAction means CleanUp has no effect to reverse, which fits a run that
        // changed nothing.
        EXPECT_FALSE(static_cast<bool>(record->finalizeAction)) << c.what << ": no undo action";
        EXPECT_EQ(group->alpha, 0.4f) << c.what;
        EXPECT_EQ(stateObject->GetTransform()->LocalScale(), Vector3(2.0f, 2.0f, 2.0f)) << c.what;
        c.animation->CleanUp(record);
    }
    // The run without a controller must not leave an animator component on the state.
    EXPECT_EQ(stateObject->GetComponent<Engine::Animator>(), nullptr);
    // The state is shown again and given a frame before the search, so an overlay that was merely
    // put off until activation would be found as well.
    stateObject->SetActive(true);
    Step(1, kDt);
    for (Engine::Canvas* canvas : Engine::Canvas::All()) {
        EXPECT_EQ(canvas->GetSceneObject()->GetTransform()->Find(FullScreenFadeAnimation::kFaderName), nullptr);
    }
}

TEST_F(StateAnimationsTest, WaitUntilChecksItsConditionEveryFrame) {
    bool open = false;
    // The condition captures the flag by reference, so the change made below reaches the running
    // wait. The second argument is what RunParalleled returns.
    WaitUntilAnimation wait([&open] { return open; }, true);
    EXPECT_TRUE(wait.RunParalleled());
    StateAnimationState* record = Start(wait);
    Step(3, kDt);
    EXPECT_FALSE(record->finished);
    open = true;
    Step(1, kDt);
    EXPECT_TRUE(record->finished);
    wait.CleanUp(record);
}

TEST_F(StateAnimationsTest, BehaviourFormKeepsTheSameRunProtocol) {
    auto* holder = Engine::SceneObject::Create("Holder");
    auto* animation = holder->AddComponent<StateAnimationBehaviour>();
    animation->_runParalleled = true;
    EXPECT_TRUE(animation->RunParalleled());
    StateAnimationState* record = animation->GetAnimationState(state);
    EXPECT_EQ(record->animation, animation);
    // Cleared by hand, so that the check after Run can pass only if Run itself sets it.
    record->initialized = false;
    animation->Run(state, record);
    EXPECT_TRUE(record->initialized);
    int undone = 0;
    // Stands in for an effect's undo and counts its calls; CleanUp has to call it exactly once.
    record->finalizeAction = [&undone] { ++undone; };
    // Read while the record is still out of the pool, so handing it back must raise the count by
    // exactly one.
    const std::size_t pooled = StateAnimationState::PoolSize();
    animation->CleanUp(record);
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(StateAnimationState::PoolSize(), pooled + 1) << "the record is back in the pool";
}

TEST_F(StateAnimationsTest, ClipPlaysOnceFromItsFirstFrameAndTheUndoStopsIt) {
    auto clip = std::make_shared<Engine::AnimationClip>("Pop");
    // Runs from 3 down to 1 in half a second, or 8 steps. The object's scale starts at 1, so
    // reading 3 right after Run proves that the first frame was applied without waiting for a
    // step.
    clip->SetCurve("", "localScale.x", Engine::AnimationCurve::Linear(0.0f, 3.0f, 0.5f, 1.0f));
    PlayAnimationClipAnimation animation;
    animation.animation = clip;
    StateAnimationState* record = Start(animation);
    auto* player = stateObject->GetComponent<Engine::Animation>();
    ASSERT_NE(player, nullptr);
    // The player is started by the run, so it must not also start by itself.
    EXPECT_FALSE(player->playAutomatically);
    EXPECT_EQ(stateObject->GetTransform()->LocalScale().x, 3.0f) << "the first frame is sampled at once";
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_TRUE(StepUntil([&] { return record->finished; }, 20, kDt));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(stateObject->GetTransform()->LocalScale().x, 1.0f);
    animation.CleanUp(record);
}

// A tween object holds one saved value, whatever the number of records. The first run saves x = 1
// and heads for 100. The second Run completes that tween first, so it finds the object at 100 and
// saves 100, and the original 1 is lost.
TEST_F(StateAnimationsTest, ASecondRunOfOneTweenObjectTakesOverItsSavedValue) {
    // Why state definitions give each state its own tween objects.
    TweenAnimation tween;
    tween.type = TweenAnimation::GSTweenAnimationType::LocalMove;
    tween.vectorValue = Vector3(100.0f, 0.0f, 0.0f);
    stateObject->GetTransform()->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    StateAnimationState* first = Start(tween);
    // A quarter of a second in, so the first tween is still on its way when the second run begins.
    Step(4, kDt);
    StateAnimationState* second = Start(tween);
    EXPECT_EQ(stateObject->GetTransform()->LocalPosition(), Vector3(100.0f, 0.0f, 0.0f))
        << "the first run's tween jumped to its end";
    ASSERT_TRUE(StepUntil([&] { return second->finished; }, 40, kDt));
    tween.CleanUp(second);
    EXPECT_EQ(stateObject->GetTransform()->LocalPosition(), Vector3(100.0f, 0.0f, 0.0f))
        << "only the second run's start is restored";
    // Done after the checks, so nothing this undo does can bear on them.
    tween.CleanUp(first);
}

// The $type string selects the class, and enums are stored as plain numbers: 4 must go on meaning
// Scale and 27 OutBack, or saved definitions would change their meaning. Renumbering either enum
// breaks this test.
TEST(StateAnimationsJsonTest, ListedAnimationsReadWithTheirTypes) {
    StateAnimationsData data;
    const auto result = Engine::Json::ReadOver(
        R"({"_enterAnimations":[
              {"$type":"Framework.States.Animations.TweenAnimation","runParalleled":true,"type":4,"ease":27,
               "floatValue":0.5,"uniform":false,"vectorValue":{"x":1,"y":2,"z":3}},
              {"$type":"Framework.States.Animations.FullScreenFadeAnimation","fadeDuration":0.25,
               "fadeColor":{"r":1,"g":0,"b":0,"a":1}},
              {"$type":"Framework.States.Animations.WaitAnimation","delay":2}]})",
        data);
    ASSERT_FALSE(result.Failed()) << result.error;
    // An assertion, not an expectation, because the indexing below needs three entries.
    ASSERT_EQ(data._enterAnimations.size(), 3u);
    // The cast gives null if the entry was built as another class, so it checks the type as well
    // as giving access to the fields.
    auto* tween = dynamic_cast<TweenAnimation*>(data._enterAnimations[0].get());
    ASSERT_NE(tween, nullptr);
    EXPECT_TRUE(tween->RunParalleled());
    EXPECT_EQ(tween->type, TweenAnimation::GSTweenAnimationType::Scale);
    EXPECT_EQ(tween->ease, TweenAnimation::Ease::OutBack);
    EXPECT_FALSE(tween->uniform);
    EXPECT_EQ(tween->vectorValue, Vector3(1.0f, 2.0f, 3.0f));
    auto* fade = dynamic_cast<FullScreenFadeAnimation*>(data._enterAnimations[1].get());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->fadeDuration, 0.25f);
    EXPECT_EQ(fade->fadeColor, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(fade->fromAlpha, 1.0f) << "a field left out keeps its default";
    auto* wait = dynamic_cast<WaitAnimation*>(data._enterAnimations[2].get());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->delay, 2.0f);
}

// The overlay on the outer of two canvases, read back from the screen.
class FullScreenFadeTest : public Engine::Testing::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        outer = Engine::SceneObject::Create("Outer", nullptr, true, true);
        outer->AddComponent<Engine::Canvas>();
        // A canvas nested in another, so that the outermost canvas above the state and the nearest
        // one are different objects.
        inner = Engine::SceneObject::Create("Inner", outer->GetTransform(), true, true);
        inner->AddComponent<Engine::Canvas>();
        stateObject = Engine::SceneObject::Create("State", inner->GetTransform(), true, true);
        state = stateObject->AddComponent<GameStateBase>();
        stateObject->SetActive(true);
        Step(1, kDt);
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        DrawingFixture::TearDown();
    }
    Engine::SceneObject* outer = nullptr;
    Engine::SceneObject* inner = nullptr;
    Engine::SceneObject* stateObject = nullptr;
    GameStateBase* state = nullptr;
};

TEST_F(FullScreenFadeTest, OverlayOnTheOuterCanvasFadesOnUnscaledTimeAndGoesOnCleanup) {
    Engine::Time::SetTimeScale(0.0f);
    FullScreenFadeAnimation fade;
    // White over a black screen makes the pixel value a direct reading of the overlay's alpha.
    fade.fadeColor = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    StateAnimationState* record = fade.GetAnimationState(state);
    fade.Run(state, record);
    Engine::Transform* overlay = outer->GetTransform()->Find(FullScreenFadeAnimation::kFaderName);
    ASSERT_NE(overlay, nullptr) << "under the outermost canvas above the state";
    // Taken while the overlay is alive: the raw pointer cannot be used after the destroy, whereas
    // the Ref then reads as false.
    Engine::Ref<Engine::SceneObject> overlayObject(overlay->GetSceneObject());
    Step(7, kDt);  // the first sixteenth went inside Run
    // With the step spent inside Run, 8 sixteenths have passed, so alpha has gone from 1 to 0.5
    // and white shows as about 0.5 * 255 = 127.5. The tolerance of 3 allows for rounding.
    const auto half = PixelAt(kScreenWidth / 2, kScreenHeight / 2);
    EXPECT_NEAR(half[0], 128, 3) << "white at alpha 0.5 over black";
    EXPECT_NEAR(PixelAt(0, 0)[1], 128, 3) << "the overlay covers the screen";
    EXPECT_FALSE(record->finished);
    // Eight steps remain of the one-second fade, within the limit of 10.
    ASSERT_TRUE(StepUntil([&] { return record->finished; }, 10, kDt));
    EXPECT_NEAR(PixelAt(kScreenWidth / 2, kScreenHeight / 2)[0], 0, 2);
    fade.CleanUp(record);
    Step(1, kDt);
    EXPECT_FALSE(overlayObject) << "the cleanup destroys the overlay";
}

TEST_F(FullScreenFadeTest, AnOverlayDestroyedElsewhereEndsTheRun) {
    FullScreenFadeAnimation fade;
    StateAnimationState* record = fade.GetAnimationState(state);
    fade.Run(state, record);
    Engine::Transform* overlay = outer->GetTransform()->Find(FullScreenFadeAnimation::kFaderName);
    ASSERT_NE(overlay, nullptr);
    // Destroyed on the spot, so the run's next frame already finds its overlay gone and has to
    // finish instead of fading it.
    Engine::DestroyImmediate(overlay->GetSceneObject());
    Step(1, kDt);
    EXPECT_TRUE(record->finished);
    // The clean-up here runs with the overlay already gone, so it must cope with having nothing
    // left to destroy.
    fade.CleanUp(record);
}

}  // namespace
}  // namespace Framework::States::Animations
