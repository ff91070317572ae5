/*
 * Runs the animator waits as coroutines that resume once per frame, next to direct calls that
 * restart a clip or clear triggers. The public methods take references but hand the coroutines a
 * weak handle, which is copied into the coroutine and can be tested after every resume. Forcing an
 * animation to finish ends in the same playback jump that callers can use directly.
 */
#include "framework/utils/AnimatorExtensions.h"

#include "engine/anim/AnimationClip.h"

namespace {

// The animator is held weakly from the start: the routine may outlive it.
Engine::Routine WaitUntilFinished(Engine::Ref<Engine::Animator> animator, int layer) {
    if (!animator) co_return;
    // A zero-length update evaluates the animator without advancing time, so the state remembered
    // next is read after that evaluation. It is the one the loop compares against.
    animator->Update(0.0f);
    const int state = animator->GetCurrentAnimatorStateInfo(layer).fullPathHash;
    while (animator) {
        const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
        // The test is strict: at exactly 1 the routine waits one more frame. A looping state
        // already at 2.3 when the wait begins ends it at once.
        if (info.fullPathHash != state || info.normalizedTime > 1.0f) co_return;
        co_yield Engine::Next{};
    }
}

Engine::Routine ForceFinish(Engine::Ref<Engine::Animator> animator, int layer) {
    if (!animator) co_return;
    animator->Update(0.0f);
    co_yield Engine::Next{};
    co_yield Engine::Next{};
    // The animator may have been destroyed during the two yielded frames, so the handle is tested
    // again before it is dereferenced.
    if (animator) AnimatorExtensions::SetPlaybackTimeForCurrentClip(*animator, 1.0f, layer);
}

}  // namespace

Engine::Routine AnimatorExtensions::WaitUntilCurrentAnimationFinished(Engine::Animator& target, int layer) {
    return WaitUntilFinished(Engine::Ref<Engine::Animator>(&target), layer);
}

Engine::Animator& AnimatorExtensions::SetPlaybackTimeForCurrentClip(Engine::Animator& target, float percent,
                                                                    int layer) {
    std::vector<Engine::AnimatorClipInfo> clips;
    target.GetCurrentAnimatorClipInfo(layer, clips);
    if (!clips.empty() && clips.front().clip) target.Play(clips.front().clip->Name(), layer, percent);
    return target;
}

Engine::RoutineHandle AnimatorExtensions::ForceFinishCurrentAnimation(Engine::Animator& target,
                                                                     Engine::Behaviour& runner, int layer) {
    return runner.StartRoutine(ForceFinishAnimRoutine(target, layer));
}

Engine::Routine AnimatorExtensions::ForceFinishAnimRoutine(Engine::Animator& animator, int layer) {
    return ForceFinish(Engine::Ref<Engine::Animator>(&animator), layer);
}

void AnimatorExtensions::ResetAllTriggers(Engine::Animator& target) {
    for (const Engine::AnimatorControllerParameter& p : target.Parameters()) {
        // Parameters of other types keep their values.
        if (p.type == Engine::AnimatorParameterType::Trigger) target.ResetTrigger(p.name);
    }
}

void AnimatorExtensions::SetTriggerResetAll(Engine::Animator& target, std::string_view triggerName) {
    // The reset has to come first: run afterwards, it would clear the trigger just set.
    ResetAllTriggers(target);
    target.SetTrigger(triggerName);
}
