#pragma once
// The older family of state animations. Each is shared configuration that
// keeps its run on itself (one state at a time: a second Init takes the
// object over) and reports through IsComplete. The state manager only Inits
// the parallel enter animations of this family and never waits for them.
//
// GSTweenAnimation, GSWaitAnimation and GSOutFullScreenFade run on the game's
// scaled clocks, so they stall while the time scale is 0; the others run on
// unscaled frame time. Where a routine would start on an inactive state (our
// routines cannot run there), the animation completes at once.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/io/Json.h"
#include "engine/time/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "states/GameStateRecords.h"
#include "states/animations/IStateAnimation.h"
#include "states/animations/StateAnimations.h"

namespace Framework::States {

class StateAnimationOld : public Engine::Typed, public IStateAnimationOld {
    SA_TYPE(StateAnimationOld, "Framework.States.StateAnimationOld", Engine::Typed, IStateAnimationOld)

public:
    bool _runParalleled = true;

    bool Initialized() const override { return _initialized; }
    void SetInitialized(bool initialized) override { _initialized = initialized; }
    bool RunParalleled() const override { return _runParalleled; }
    void SetRunParalleled(bool value) { _runParalleled = value; }
    bool IsComplete() const override { return _finished; }
    void Init(GameStateBase* gameState) override;
    void LateUpdate() override {}
    void CleanUp() override { _initialized = false; }
    void CompleteImmediate() override { _finished = true; }

    SA_JSON_FIELDS(StateAnimationOld, _runParalleled)

protected:
    // The cached group; else, for a state on a UI rect only, its group (added
    // when missing); else null.
    Engine::CanvasGroup* RetrieveCanvasGroup();
    // Whether a routine can run on the stored state (its object is active).
    bool StateIsActive() const;
    Engine::RoutineHandle StartOnState(Engine::Routine routine);
    void StopOnState(Engine::RoutineHandle& handle);

    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<GameStateBase> _gameState;
    bool _finished = true;
    bool _initialized = false;
};

class GSTweenAnimation : public StateAnimationOld {
    SA_TYPE(GSTweenAnimation, "Framework.States.GSTweenAnimation", StateAnimationOld)

public:
    using GSTweenAnimationType = Animations::TweenAnimation::GSTweenAnimationType;
    using Ease = Animations::TweenAnimation::Ease;

    GSTweenAnimationType type = GSTweenAnimationType::Move;
    float delay = 0.0f;
    float duration = 1.0f;
    Ease ease = Ease::Linear;
    bool from = false;
    bool relative = false;
    Engine::RotateMode rotateMode = Engine::RotateMode::Fast;
    float floatValue = 0.0f;
    Engine::Vector3 vectorValue;

    void Init(GameStateBase* gameState) override;
    void CleanUp() override;

    SA_JSON_FIELDS_WITH_BASE(GSTweenAnimation, StateAnimationOld, type, delay, duration, ease, from, relative,
                             rotateMode, floatValue, vectorValue)

private:
    Engine::Vector3 _savedVectorValue;
    float _savedFloatValue = 0.0f;
    Engine::Tween _tween;
};

// The in and out alpha fades differ only in their defaults, whether the fade
// ends exactly on its target, and the alpha clean-up leaves behind.
class GSAlphaFadeBase : public StateAnimationOld {
    SA_TYPE(GSAlphaFadeBase, "Framework.States.GSAlphaFadeBase", StateAnimationOld)

public:
    float fadeDuration = 1.0f;
    float fromAlpha = 0.0f;
    float toAlpha = 1.0f;

    void CompleteImmediate() override;

    SA_JSON_FIELDS_WITH_BASE(GSAlphaFadeBase, StateAnimationOld, fadeDuration, fromAlpha, toAlpha)

protected:
    void StartFade(GameStateBase* gameState, bool endAtTarget);
    void StopFade(float leftAlpha);

    float _savedAlpha = 1.0f;
    Engine::RoutineHandle _routine;
};

class GSInAlphaFade : public GSAlphaFadeBase {
    SA_TYPE(GSInAlphaFade, "Framework.States.GSInAlphaFade", GSAlphaFadeBase)

public:
    void Init(GameStateBase* gameState) override { StartFade(gameState, true); }
    void CleanUp() override { StopFade(toAlpha); }

    SA_JSON_FIELDS(GSInAlphaFade, _runParalleled, fadeDuration, fromAlpha, toAlpha)
};

class GSOutAlphaFade : public GSAlphaFadeBase {
    SA_TYPE(GSOutAlphaFade, "Framework.States.GSOutAlphaFade", GSAlphaFadeBase)

public:
    GSOutAlphaFade() {
        fromAlpha = 1.0f;
        toAlpha = 0.0f;
    }

    void Init(GameStateBase* gameState) override { StartFade(gameState, false); }
    void CleanUp() override { StopFade(_savedAlpha); }

    SA_JSON_FIELDS(GSOutAlphaFade, _runParalleled, fadeDuration, fromAlpha, toAlpha)
};

// The in and out full-screen fades share their overlay handling.
class GSFullScreenFadeBase : public StateAnimationOld {
    SA_TYPE(GSFullScreenFadeBase, "Framework.States.GSFullScreenFadeBase", StateAnimationOld)

public:
    SceneObjectReference canvas;
    Engine::Color fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    float fadeDuration = 1.0f;
    float fromAlpha = 1.0f;
    float toAlpha = 0.0f;

    Engine::SceneObject* Overlay() const { return _fullscreenFader.Get(); }

    SA_JSON_FIELDS_WITH_BASE(GSFullScreenFadeBase, StateAnimationOld, canvas, fadeColor, fadeDuration, fromAlpha,
                             toAlpha)

protected:
    // Makes (or, with reuse, takes) the overlay and puts it over the canvas.
    void PlaceOverlay(bool reuse, bool setScale);
    static Engine::Routine Fade(GSFullScreenFadeBase* self, bool scaledClock);

    Engine::Ref<Engine::SceneObject> _fullscreenFader;
    Engine::Ref<Engine::Image> _image;
    Engine::RoutineHandle _routine;
};

class GSInFullScreenFade : public GSFullScreenFadeBase {
    SA_TYPE(GSInFullScreenFade, "Framework.States.GSInFullScreenFade", GSFullScreenFadeBase)

public:
    void Init(GameStateBase* gameState) override;
    void CleanUp() override;

    SA_JSON_FIELDS(GSInFullScreenFade, _runParalleled, canvas, fadeColor, fadeDuration, fromAlpha, toAlpha)
};

class GSOutFullScreenFade : public GSFullScreenFadeBase {
    SA_TYPE(GSOutFullScreenFade, "Framework.States.GSOutFullScreenFade", GSFullScreenFadeBase)

public:
    GSOutFullScreenFade() {
        fromAlpha = 0.0f;
        toAlpha = 1.0f;
    }
    bool destroyWhenFinished = true;

    void Init(GameStateBase* gameState) override;
    void CleanUp() override;

    SA_JSON_FIELDS_WITH_BASE(GSOutFullScreenFade, GSFullScreenFadeBase, destroyWhenFinished)
};

class GSAnimator : public StateAnimationOld {
    SA_TYPE(GSAnimator, "Framework.States.GSAnimator", StateAnimationOld)

public:
    Engine::Ref<Engine::Animator> _animator;
    Engine::AnimatorControllerPtr animationController;
    std::string trigger;

    void Init(GameStateBase* gameState) override;
    void CleanUp() override;
    void CompleteImmediate() override;

    SA_JSON_FIELDS_WITH_BASE(GSAnimator, StateAnimationOld, trigger)

private:
    static Engine::Routine Drive(GSAnimator* self);
    Engine::RoutineHandle _routine;
};

class GSAnimationClip : public StateAnimationOld {
    SA_TYPE(GSAnimationClip, "Framework.States.GSAnimationClip", StateAnimationOld)

public:
    Engine::AnimationClipPtr animation;

    void Init(GameStateBase* gameState) override;
    void LateUpdate() override;
    void CleanUp() override;

    SA_JSON_FIELDS(GSAnimationClip, _runParalleled)

private:
    Engine::Animation* Player();
    Engine::Ref<Engine::Animation> _animationPlayer;
};

class GSWaitAnimation : public StateAnimationOld {
    SA_TYPE(GSWaitAnimation, "Framework.States.GSWaitAnimation", StateAnimationOld)

public:
    float delay = 1.0f;

    void Init(GameStateBase* gameState) override;

    SA_JSON_FIELDS_WITH_BASE(GSWaitAnimation, StateAnimationOld, delay)

private:
    Engine::RoutineHandle _routine;
};

}  // namespace Framework::States
