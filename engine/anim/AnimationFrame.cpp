/*
 * Advances the animation systems in a fixed order from the frame's deltas, and clears the shared
 * tween manager on reset.
 */
#include "engine/anim/AnimationFrame.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenManager.h"
#include "engine/time/Time.h"

namespace Engine::AnimationPhase {

void Advance() {
    TweenManager::Main().Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
    Detail::AdvanceAnimators(Time::DeltaTime(), Time::UnscaledDeltaTime());
    // Clip players and particle systems get no unscaled delta, unlike the tweens and animators
    // before them.
    Detail::AdvanceAnimationPlayers(Time::DeltaTime());
    Detail::AdvanceParticleSystems(Time::DeltaTime());
}

void Reset() {
    TweenManager& tweens = TweenManager::Main();
    tweens.KillAll();
    tweens.SetDefaultEase(Ease::OutQuad);
}

}  // namespace Engine::AnimationPhase
