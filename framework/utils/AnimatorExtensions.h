#pragma once
// Animator helpers: waiting for the current state to finish, jumping to the
// end of the current clip, and resetting triggers; and a ping-pong curve.
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/time/Routine.h"

class AnimatorExtensions {
public:
    // Ends once the layer's state changes or its normalised time passes 1, so
    // a looping state ends the wait after one full cycle. A destroyed animator
    // ends it too.
    static Engine::Routine WaitUntilCurrentAnimationFinished(Engine::Animator& target, int layer = 0);
    // Restarts the state named like the first current clip at that point
    // (0 start, 1 end); nothing when the layer plays no clip.
    static Engine::Animator& SetPlaybackTimeForCurrentClip(Engine::Animator& target, float percent, int layer = 0);
    // Runs the force-finish routine on the runner, which stops it with itself.
    static Engine::RoutineHandle ForceFinishCurrentAnimation(Engine::Animator& target, Engine::Behaviour& runner,
                                                             int layer = 0);
    // Two frames after an evaluation, jumps to the end of the current clip.
    static Engine::Routine ForceFinishAnimRoutine(Engine::Animator& animator, int layer = 0);
    static void ResetAllTriggers(Engine::Animator& target);
    static void SetTriggerResetAll(Engine::Animator& target, std::string_view triggerName);
};

namespace Framework::Utils {

class AnimationCurveHelpers {
public:
    // Mirrored back and forth in time before the first and after the last key.
    static Engine::AnimationCurve CreatePingPong(std::vector<Engine::Keyframe> keyframes) {
        return Engine::AnimationCurve::CreatePingPong(std::move(keyframes));
    }
};

}  // namespace Framework::Utils
