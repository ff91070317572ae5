#pragma once
// The animation phase of the frame: after the routines, before LateUpdate.
// Tweens advance first, then animators, clip players and particles. Update(0),
// Sample and Complete calls act at once, outside this phase.
namespace Engine::AnimationPhase {

// One pass, on the frame's scaled and unscaled deltas. Runtime::Step calls it.
void Advance();
// Forgets every tween silently and restores the defaults: the runtime's
// static reset, and its teardown.
void Reset();

}  // namespace Engine::AnimationPhase
