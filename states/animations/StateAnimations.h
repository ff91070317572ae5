#pragma once
// The seven animations a state's enter or exit list (or a shared template)
// can hold. Time bases differ on purpose: the tween and WaitAnimation run on
// real time and the fades on unscaled frame time, so all of them go on while
// an advert holds the game's time scale at 0.
//
// A run changes nothing before it knows its routine can start: on a state
// whose object is inactive (or an animation with nothing to drive) it reports
// finished at once, installs no undo action and touches no value. Undo
// actions check that what they touch still exists.
//
// Per-run data: TweenAnimation (its tween and saved values) and
// AnimatorAnimation (the animator it found first) keep it on the animation
// object, so each state needs its own objects of these two; a second run of a
// shared TweenAnimation completes the first run's tween and overwrites its
// saved values. The others keep their run data in the run and may be shared.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/time/Routine.h"
#include "engine/ui/Canvas.h"
#include "states/GameStateRecords.h"
#include "states/animations/StateAnimationBase.h"

namespace Engine {
class CanvasGroup;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Framework::States::Animations {

// What both animation families share: the tween of one state value and its
// restore, and the fades' progress. Types are the tween animations' type
// numbers (Move 0 ... Fade 5; any other number fades).
namespace Detail {

struct StateTweenValues {
    int type = 0;
    Engine::Vector3 vectorValue;
    float floatValue = 0.0f;
    bool uniform = true;
    Engine::RotateMode rotateMode = Engine::RotateMode::Fast;
    float duration = 1.0f;
};

inline bool IsFade(int type) { return type < 0 || type > 4; }
// Saves the current value into savedVector / savedFloat and makes the tween;
// a fade needs the group (an empty tween without one).
Engine::Tween CreateStateTween(const StateTweenValues& values, Engine::Transform& transform,
                               Engine::CanvasGroup* group, Engine::Vector3& savedVector, float& savedFloat);
void RestoreStateTween(int type, Engine::Transform& transform, Engine::CanvasGroup* group,
                       const Engine::Vector3& savedVector, float savedFloat);
// In [0, 1]; a fade without duration is at its end.
float FadeProgress(float remain, float duration);
// remain = duration; a frame; then each frame remain -= the unscaled frame
// time and the alpha follows, until remain <= 0 (then the alpha is `to` when
// endAtTarget). Sets *finished at the end, also when the group is gone.
Engine::Routine FadeGroup(bool* finished, Engine::Ref<Engine::CanvasGroup> group, float from, float to,
                          float duration, bool endAtTarget);
// The outermost canvas object above the state (the last found going up),
// else any canvas's object, else null.
Engine::SceneObject* OuterCanvasObject(GameStateBase& state);

}  // namespace Detail

class TweenAnimation : public StateAnimationBase {
    SA_TYPE(TweenAnimation, "Framework.States.Animations.TweenAnimation", StateAnimationBase)

public:
    enum class GSTweenAnimationType : std::int32_t { Move = 0, LocalMove = 1, Rotate = 2, LocalRotate = 3, Scale = 4,
                                                     Fade = 5 };
    // The tween engine's curves under the same numbers (there is no 0).
    enum class Ease : std::int32_t {
        Linear = 1, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
        InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
        OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce,
        OutBounce, InOutBounce, Flash, InFlash, OutFlash, InOutFlash
    };

    GSTweenAnimationType type = GSTweenAnimationType::Move;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    bool from = false;
    bool relative = false;
    Engine::RotateMode rotateMode = Engine::RotateMode::Fast;
    bool uniform = true;
    float floatValue = 0.0f;
    Engine::Vector3 vectorValue;

    void Run(GameStateBase* gameState, StateAnimationState* animationState) override;
    void RestoreSavedValue(GameStateBase* gameState);

    SA_JSON_FIELDS_WITH_BASE(TweenAnimation, StateAnimationBase, type, duration, delay, ease, from, relative,
                             rotateMode, uniform, floatValue, vectorValue)

private:
    static Engine::Routine Play(TweenAnimation* self, StateAnimationState* record, Engine::Ref<GameStateBase> state);
    Engine::Tween CreateTween(GameStateBase& state);

    Engine::Vector3 _savedVectorValue;
    float _savedFloatValue = 0.0f;
    Engine::Tween _tween;
};

class AlphaFadeAnimation : public StateAnimationBase {
    SA_TYPE(AlphaFadeAnimation, "Framework.States.Animations.AlphaFadeAnimation", StateAnimationBase)

public:
    float fadeDuration = 1.0f;
    float fromAlpha = 0.0f;
    float toAlpha = 1.0f;

    void Run(GameStateBase* gameState, StateAnimationState* animationState) override;

    SA_JSON_FIELDS_WITH_BASE(AlphaFadeAnimation, StateAnimationBase, fadeDuration, fromAlpha, toAlpha)
};

class FullScreenFadeAnimation : public StateAnimationBase {
    SA_TYPE(FullScreenFadeAnimation, "Framework.States.Animations.FullScreenFadeAnimation", StateAnimationBase)

public:
    static constexpr const char* kFaderName = "FullScreenFader";

    SceneObjectReference canvas;
    Engine::Color fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    float fadeDuration = 1.0f;
    float fromAlpha = 1.0f;
    float toAlpha = 0.0f;

    void Run(GameStateBase* gameState, StateAnimationState* animationState) override;

    // The canvas object the overlay goes under: the reference's object; else
    // the outermost canvas above the state; else any canvas; else none.
    static Engine::SceneObject* ChooseCanvasObject(const SceneObjectReference& canvas, GameStateBase& state);

    SA_JSON_FIELDS_WITH_BASE(FullScreenFadeAnimation, StateAnimationBase, canvas, fadeColor, fadeDuration, fromAlpha,
                             toAlpha)
};

class AnimatorAnimation : public StateAnimationBase {
    SA_TYPE(AnimatorAnimation, "Framework.States.Animations.AnimatorAnimation", StateAnimationBase)

public:
    // Empty: the state's animator, or one added to it, found at the first run and kept.
    Engine::Ref<Engine::Animator> _animator;
    Engine::AnimatorControllerPtr animationController;
    std::string trigger;

    void Run(GameStateBase* gameState, StateAnimationState* animationState) override;

    SA_JSON_FIELDS_WITH_BASE(AnimatorAnimation, StateAnimationBase, trigger)
};

class PlayAnimationClipAnimation : public StateAnimationBase {
    SA_TYPE(PlayAnimationClipAnimation, "Framework.States.Animations.PlayAnimationClipAnimation", StateAnimationBase)

public:
    Engine::AnimationClipPtr animation;

    void Run(GameStateBase* gameState, StateAnimationState* animationState) override;

    SA_JSON_FIELDS(PlayAnimationClipAnimation, runParalleled)
};

class WaitAnimation : public StateAnimationBase {
    SA_TYPE(WaitAnimation, "Framework.States.Animations.WaitAnimation", StateAnimationBase)

public:
    float delay = 1.0f;

    void Run(GameStateBase* gameState, StateAnimationState* animationState) override;

    SA_JSON_FIELDS_WITH_BASE(WaitAnimation, StateAnimationBase, delay)
};

class WaitUntilAnimation : public StateAnimationBase, public IWaitUntilAnimation {
    SA_TYPE(WaitUntilAnimation, "Framework.States.Animations.WaitUntilAnimation", StateAnimationBase,
            IWaitUntilAnimation)

public:
    using UntilDelegate = Animations::UntilDelegate;

    WaitUntilAnimation() = default;
    WaitUntilAnimation(UntilDelegate untilDelegate, bool runParalleled);

    void SetDelegate(UntilDelegate untilDelegate) { _untilDelegate = std::move(untilDelegate); }
    void SetUntilDelegate(UntilDelegate condition) override { SetDelegate(std::move(condition)); }

    // Without a condition there is nothing to wait for: finished at once.
    void Run(GameStateBase* gameState, StateAnimationState* animationState) override;

    SA_JSON_FIELDS(WaitUntilAnimation, runParalleled)

private:
    UntilDelegate _untilDelegate;
};

}  // namespace Framework::States::Animations
