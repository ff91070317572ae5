/*
 * Checks colour arithmetic directly, and animator helpers by playing a small controller frame by
 * frame. The colour tests call static functions and compare channels, with a tolerance where HSV
 * conversion or pow may round. The animator tests share a fixture whose controller starts in a
 * half-second clip and can leave for a state without one; they pass time with Step and then read
 * the animator back. The last test samples a mirrored curve outside its keys.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "framework/utils/AnimatorExtensions.h"
#include "framework/utils/ColorExtensions.h"

namespace {

using Engine::Color;

TEST(ColorExtensionsTest, HsvChangesWrapClampAndComeBackOpaque) {
    const Color red{1.0f, 0.0f, 0.0f, 0.5f};
    // 1.25 loses its whole turn and becomes 0.25, and the input alpha of 0.5 does not survive the
    // trip through HSV.
    const Color hued = ColorExtensions::SetHue(red, 1.25f);
    EXPECT_NEAR(ColorExtensions::GetHue(hued), 0.25f, 1e-5f);
    EXPECT_EQ(hued.a, 1.0f);

    const Color warm = ColorExtensions::SetHue({0.5f, 0.5f, 0.2f, 1.0f}, 0.05f);
    // 0.05 - 0.1 is -0.05, which wraps up to 0.95 instead of staying negative.
    EXPECT_NEAR(ColorExtensions::GetHue(ColorExtensions::ShiftHue(warm, -0.1f)), 0.95f, 1e-4f);

    const Color bright = ColorExtensions::SetBrightness(red, 0.8f);
    // 0.8 + 0.5 stops at 1.0 by default but reaches 1.3 with clamping off.
    EXPECT_NEAR(ColorExtensions::GetBrightness(ColorExtensions::Brighten(bright, 0.5f)), 1.0f, 1e-5f);
    EXPECT_NEAR(ColorExtensions::GetBrightness(ColorExtensions::Brighten(bright, 0.5f, false)), 1.3f, 1e-5f);
    EXPECT_NEAR(ColorExtensions::GetBrightness(ColorExtensions::Darken(bright, 0.3f)), 0.5f, 1e-5f);
    EXPECT_NEAR(ColorExtensions::GetSaturation(ColorExtensions::Desaturate(red, 0.25f)), 0.75f, 1e-5f);
    // Pure red already has saturation 1, so adding 0.25 is clamped away.
    EXPECT_NEAR(ColorExtensions::GetSaturation(ColorExtensions::Saturate(red, 0.25f)), 1.0f, 1e-5f);
}

TEST(ColorExtensionsTest, ChannelArithmeticAndConversions) {
    const Color c{0.5f, 0.25f, 1.0f, 0.5f};
    const Color m = ColorExtensions::ColorMultiply(c, {0.5f, 0.5f, 0.5f, 0.5f}, false);
    EXPECT_EQ(m, Color(0.25f, 0.125f, 0.5f, 0.5f));
    EXPECT_EQ(ColorExtensions::ColorMultiply(c, {0.5f, 0.5f, 0.5f, 0.5f}, true).a, 0.25f);
    EXPECT_EQ(ColorExtensions::ColorMultiply(c, 2.0f, 4.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 0.5f));
    // The single-float overload scales alpha alone: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(ColorExtensions::ColorMultiply(c, 0.5f), Color(0.5f, 0.25f, 1.0f, 0.25f));
    EXPECT_EQ(ColorExtensions::ColorAddUniform(c, 0.5f), Color(1.0f, 0.75f, 1.5f, 0.5f));  // not clamped
    EXPECT_EQ(ColorExtensions::ColorAdd(c, 0.5f, 0.0f, -1.0f), Color(1.0f, 0.25f, 0.0f, 0.5f));
    EXPECT_EQ(ColorExtensions::ColorAddAlpha(c, 0.25f).a, 0.75f);
    EXPECT_EQ(ColorExtensions::SetAlpha(c, 0.0f).a, 0.0f);
    // Gamma 0.5 gives exponent 2, so red goes from 0.5 to 0.25.
    EXPECT_NEAR(ColorExtensions::GammaCorrection(c, 0.5f).r, 0.25f, 1e-6f);
    EXPECT_EQ(ColorExtensions::GammaCorrection(c, 0.5f).a, 0.5f);
    EXPECT_EQ(ColorExtensions::ToVector3(c), Engine::Vector3(0.5f, 0.25f, 1.0f));
    const std::array<float, 4> a = ColorExtensions::ToFloatArray(c);
    EXPECT_EQ(ColorExtensions::ToColor(a), c);
    const float three[] = {1.0f, 2.0f, 3.0f};
    EXPECT_THROW(ColorExtensions::ToColor(three), Engine::ArgumentError);
}

Engine::AnimationClipPtr Clip(const char* name, float length) {
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    clip->SetCurve("", "localScale.x", Engine::AnimationCurve::Linear(0.0f, 1.0f, length, 2.0f));
    return clip;
}

class AnimatorExtensionsTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto c = std::make_shared<Engine::AnimatorController>();
        c->parameters = {{"Go", Engine::AnimatorParameterType::Trigger},
                         {"Stop", Engine::AnimatorParameterType::Trigger},
                         {"Flag", Engine::AnimatorParameterType::Bool}};
        // Idle has no clip, which the last part of the force-finish test relies on. Grow is the
        // default state, so its clip is what plays when a test begins.
        c->states = {{"Idle", nullptr, 1.0f, false}, {"Grow", Clip("Grow", 0.5f), 1.0f, false}};
        c->defaultState = "Grow";
        c->transitions = {{"", "Idle", {{Engine::AnimatorConditionMode::If, "Go", 0.0f}}, false, 1.0f, 0.0f}};
        object = Engine::SceneObject::Create("Animated");
        animator = object->AddComponent<Engine::Animator>();
        animator->SetController(c);
        runner = object->AddComponent<Runner>();
    }
    // Adds nothing to Behaviour; it gives the tests a component on the animated object that can
    // run routines.
    class Runner : public Engine::Behaviour {
        SA_COMPONENT(Runner, "Tests.Framework.AnimatorRunner", Engine::Behaviour)
    public:
        Runner() = default;
        Runner(const Runner&) = default;
    };

    Engine::SceneObject* object = nullptr;
    Engine::Animator* animator = nullptr;
    Runner* runner = nullptr;
};

TEST_F(AnimatorExtensionsTest, WaitEndsWhenTheStateHasPlayedThrough) {
    bool done = false;
    // The pointers are parameters, not captures: a coroutine copies its parameters into its frame,
    // while captures would die with the temporary lambda at the end of this statement.
    runner->StartRoutine([](Engine::Animator* a, bool* flag) -> Engine::Routine {
        co_yield AnimatorExtensions::WaitUntilCurrentAnimationFinished(*a);
        *flag = true;
    }(animator, &done));
    Step(20, 0.02f);  // 0.4 s of 0.5
    EXPECT_FALSE(done);
    // Ten more frames make 0.6 s in all, past the end of the clip.
    Step(10, 0.02f);
    EXPECT_TRUE(done);
}

TEST_F(AnimatorExtensionsTest, ForceFinishJumpsToTheEndAfterTwoFrames) {
    Step(1, 0.02f);
    AnimatorExtensions::ForceFinishCurrentAnimation(*animator, *runner);
    Step(1, 0.02f);
    // Two frames are 0.04 s, about 0.08 of the clip, so the jump has not happened yet.
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    Step(2, 0.02f);
    // Normal play would be near 0.16 after four frames, so reaching 1.0 proves the jump.
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    // A layer without a clip: nothing happens.
    animator->Play("Idle", 0, 0.0f);
    Step(1, 0.02f);
    AnimatorExtensions::SetPlaybackTimeForCurrentClip(*animator, 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorExtensionsTest, TriggerResetsLeaveOtherParameters) {
    animator->SetTrigger("Go");
    animator->SetBool("Flag", true);
    // No frame has run since Go was set, so the reset can still cancel it before the transition
    // consumes it.
    AnimatorExtensions::SetTriggerResetAll(*animator, "Stop");
    Step(2, 0.02f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grow"));  // "Go" was reset
    EXPECT_TRUE(animator->GetBool("Flag"));
    // Without a reset the same trigger does reach Idle, which shows that the transition itself
    // works.
    animator->SetTrigger("Go");
    Step(1, 0.02f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(AnimationCurveHelpersTest, PingPongMirrorsInTime) {
    const Engine::AnimationCurve c =
        Framework::Utils::AnimationCurveHelpers::CreatePingPong({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
    // The keys span 0 to 1, so 1.25 reflects about 1 to 0.75, and -0.25 reflects about 0 to 0.25.
    EXPECT_NEAR(c.Evaluate(1.25f), c.Evaluate(0.75f), 1e-5f);
    EXPECT_NEAR(c.Evaluate(-0.25f), c.Evaluate(0.25f), 1e-5f);
}

}  // namespace
