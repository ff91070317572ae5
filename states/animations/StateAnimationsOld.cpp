/*
 * Runs state animations that keep their run data in the animation object itself. Init binds the
 * state and starts a tween, a routine or a clip player; _finished turns true when that work ends,
 * or at once when there is nothing to run. The CleanUp methods here end the work, and some also
 * put the old value back or remove the overlay. Tweens and routines hold plain pointers to the
 * object or its flag, so it must outlive its run and serve one run at a time.
 */
#include "states/animations/StateAnimationsOld.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "states/GameStateBase.h"

namespace Framework::States {

namespace Detail = Animations::Detail;

namespace {

// Does not clamp t, so callers pass a progress in [0, 1]: Lerp(1, 0, 0.25) gives 0.75.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// --- StateAnimationOld -----------------------------------------------------

void StateAnimationOld::Init(GameStateBase* gameState) {
    // Derived Init methods call this first, because the helpers below read _gameState and a second
    // run needs the flag cleared.
    _gameState = gameState;
    _finished = false;
    _initialized = true;
}

Engine::CanvasGroup* StateAnimationOld::RetrieveCanvasGroup() {
    if (Engine::CanvasGroup* cached = _canvasGroup.Get()) return cached;
    GameStateBase* state = _gameState.Get();
    if (state == nullptr || state->GetSceneObject() == nullptr) return nullptr;
    Engine::SceneObject* o = state->GetSceneObject();
    // Without a UI rect no group is added, and callers take null as nothing to fade.
    if (o->GetRectTransform() == nullptr) return nullptr;
    Engine::CanvasGroup* group = o->GetOrAddComponent<Engine::CanvasGroup>();
    _canvasGroup = group;
    return group;
}

bool StateAnimationOld::StateIsActive() const {
    GameStateBase* state = _gameState.Get();
    return state != nullptr && state->GetSceneObject() != nullptr && state->GetSceneObject()->ActiveInHierarchy() &&
           !state->IsDestroyPending();
}

Engine::RoutineHandle StateAnimationOld::StartOnState(Engine::Routine routine) {
    // The routine is dropped here and will never set _finished, so callers check StateIsActive
    // first and finish by themselves.
    if (!StateIsActive()) return {};
    return _gameState->StartRoutine(std::move(routine));
}

void StateAnimationOld::StopOnState(Engine::RoutineHandle& handle) {
    if (!handle.IsEmpty() && StateIsActive()) _gameState->StopRoutine(handle);
    // The handle is cleared even when the state could not be asked to stop, so a later call does
    // nothing.
    handle = {};
}

// --- GSTweenAnimation ------------------------------------------------------

void GSTweenAnimation::Init(GameStateBase* gameState) {
    StateAnimationOld::Init(gameState);
    // Ends a tween left from an earlier run before CreateStateTween saves the current value;
    // otherwise the saved value would be one from the middle of that tween.
    if (_tween.IsActive()) _tween.Complete(false);
    _tween = {};
    const int kind = static_cast<int>(type);
    Engine::CanvasGroup* group = Detail::IsFade(kind) ? RetrieveCanvasGroup() : nullptr;
    // The fixed true fills uniform, for which TweenAnimation has a field of its own.
    const Detail::StateTweenValues values{kind, vectorValue, floatValue, true, rotateMode, duration};
    Engine::Tween tween =
        Detail::CreateStateTween(values, *gameState->GetTransform(), group, _savedVectorValue, _savedFloatValue);
    if (!tween.IsActive()) {  // a fade on a state without a UI rect
        _finished = true;
        return;
    }
    _tween = tween;
    tween.SetDelay(delay).SetEase(static_cast<Engine::Ease>(ease));
    if (from) tween.From();
    if (relative) tween.SetRelative();
    // Clearing _tween here means that a CleanUp after a normal end has no tween to complete and
    // goes straight to the restore.
    tween.OnComplete([this] {
        _tween = {};
        _finished = true;
    });
}

void GSTweenAnimation::CleanUp() {
    StateAnimationOld::CleanUp();
    _finished = true;
    // The tween is completed before the saved value is written back; in the other order its end
    // value would replace the restored one.
    if (_tween.IsActive()) _tween.Complete(true);
    _tween = {};
    GameStateBase* state = _gameState.Get();
    if (state == nullptr) return;
    // The kind is read from type again, so type must not change between Init and CleanUp, or the
    // saved value would go to the wrong property.
    const int kind = static_cast<int>(type);
    Detail::RestoreStateTween(kind, *state->GetTransform(), Detail::IsFade(kind) ? RetrieveCanvasGroup() : nullptr,
                              _savedVectorValue, _savedFloatValue);
}

// --- GSInAlphaFade / GSOutAlphaFade ----------------------------------------

void GSAlphaFadeBase::StartFade(GameStateBase* gameState, bool endAtTarget) {
    StateAnimationOld::Init(gameState);
    Engine::CanvasGroup* group = RetrieveCanvasGroup();
    if (group == nullptr || !StateIsActive()) {
        CompleteImmediate();
        return;
    }
    // The old alpha is saved before fromAlpha replaces it. FadeGroup waits a frame before its
    // first change, so fromAlpha is set here to show from the start.
    _savedAlpha = group->alpha;
    group->alpha = fromAlpha;
    _routine = StartOnState(Detail::FadeGroup(&_finished, _canvasGroup, fromAlpha, toAlpha, fadeDuration, endAtTarget));
}

void GSAlphaFadeBase::CompleteImmediate() {
    _finished = true;
    if (Engine::CanvasGroup* g = _canvasGroup.Get()) g->alpha = toAlpha;
}

void GSAlphaFadeBase::StopFade(float leftAlpha) {
    StateAnimationOld::CleanUp();
    // Stop the routine first, or its next step would write over leftAlpha.
    StopOnState(_routine);
    if (Engine::CanvasGroup* g = _canvasGroup.Get()) g->alpha = leftAlpha;
}

// --- full-screen fades -----------------------------------------------------

void GSFullScreenFadeBase::PlaceOverlay(bool reuse, bool setScale) {
    // A kept overlay is used again only while it and its image still exist; otherwise a new one is
    // made.
    Engine::SceneObject* fader = reuse ? _fullscreenFader.Get() : nullptr;
    Engine::Image* image = fader != nullptr ? fader->GetComponent<Engine::Image>() : nullptr;
    if (image == nullptr) {
        fader = Engine::SceneObject::Create(Animations::FullScreenFadeAnimation::kFaderName, nullptr, true, true);
        image = fader->AddComponent<Engine::Image>();
        // Keeps the overlay from catching pointer input meant for the UI beneath it.
        image->raycastTarget = false;
    }
    image->SetColor(fadeColor);
    _fullscreenFader = fader;
    _image = image;

    // The first run without a canvas remembers the one it found, on the asset.
    Engine::SceneObject* parent = canvas.SceneObject();
    // A reference that is set but finds no object is left as it is, and the overlay then gets no
    // parent.
    if (parent == nullptr && canvas.IsEmpty()) {
        if (GameStateBase* state = _gameState.Get()) {
            parent = Detail::OuterCanvasObject(*state);
            if (parent != nullptr) canvas = SceneObjectReference::From(parent);
        }
    }
    Engine::RectTransform* parentRect = parent != nullptr ? parent->GetRectTransform() : nullptr;
    Engine::RectTransform* rect = fader->GetRectTransform();
    rect->SetParent(parentRect, false);
    if (parentRect != nullptr) {
        // The size is copied once, so an overlay does not follow a canvas that changes size during
        // the fade.
        const Engine::Rect r = parentRect->GetRect();
        rect->SetSizeDelta({r.width, r.height});
    }
    rect->SetAnchoredPosition({0.0f, 0.0f});
    if (setScale) rect->SetLocalScale({1.0f, 1.0f, 1.0f});
}

Engine::Routine GSFullScreenFadeBase::Fade(GSFullScreenFadeBase* self, bool scaledClock) {
    float remain = self->fadeDuration;
    for (;;) {
        Engine::Image* image = self->_image.Get();
        if (image == nullptr) break;
        // Time is taken off before the alpha is set, so the first step already moves the fade.
        // With fadeDuration 2 and frames of 0.5, remain goes 1.5, 1, 0.5, 0, and the fourth step
        // ends the loop without another yield.
        remain -= scaledClock ? Engine::Time::SmoothedDeltaTime() : Engine::Time::UnscaledDeltaTime();
        Engine::Color c = image->GetColor();
        c.a = Lerp(self->fromAlpha, self->toAlpha, Detail::FadeProgress(remain, self->fadeDuration));
        image->SetColor(c);
        if (remain <= 0.0f) break;
        co_yield Engine::Next{};
    }
    // Also reached when the image is gone, so whoever waits for the flag is not held up.
    self->_finished = true;
}

void GSInFullScreenFade::Init(GameStateBase* gameState) {
    StateAnimationOld::Init(gameState);
    if (!StateIsActive()) {
        CompleteImmediate();
        return;
    }
    // Each run makes a new overlay, which CleanUp destroys.
    PlaceOverlay(false, true);
    _routine = StartOnState(Fade(this, false));
}

void GSInFullScreenFade::CleanUp() {
    StateAnimationOld::CleanUp();
    StopOnState(_routine);
    if (_fullscreenFader) Engine::Destroy(_fullscreenFader);
    _fullscreenFader = nullptr;
    _image = nullptr;
}

void GSOutFullScreenFade::Init(GameStateBase* gameState) {
    StateAnimationOld::Init(gameState);
    if (!StateIsActive()) {
        CompleteImmediate();
        return;
    }
    // Takes over the overlay that an earlier run left when destroyWhenFinished is off.
    PlaceOverlay(true, false);
    _routine = StartOnState(Fade(this, true));
}

void GSOutFullScreenFade::CleanUp() {
    StateAnimationOld::CleanUp();
    StopOnState(_routine);
    // A kept overlay stays on screen with its last alpha, and the references remain for the next
    // Init.
    if (!destroyWhenFinished) return;
    if (_fullscreenFader) Engine::Destroy(_fullscreenFader);
    _fullscreenFader = nullptr;
    _image = nullptr;
}

// --- GSAnimator ------------------------------------------------------------

void GSAnimator::Init(GameStateBase* gameState) {
    StateAnimationOld::Init(gameState);
    if (!animationController) {
        _finished = true;
        return;
    }
    Engine::Animator* animator = _animator.Get();
    // The search goes from the animator already known, to one on the state's object, to a new one.
    // Only a new one is given animationController; an animator found there keeps its own
    // controller.
    if (animator == nullptr) animator = gameState->GetSceneObject()->GetComponent<Engine::Animator>();
    if (animator == nullptr) {
        animator = gameState->GetSceneObject()->AddComponent<Engine::Animator>();
        animator->SetController(animationController);
    }
    _animator = animator;
    animator->SetTrigger(trigger);
    // An update of zero seconds lets the animator react to the trigger now, without moving time
    // on.
    animator->Update(0.0f);
    _finished = false;
    // Checked after the trigger is set, so an inactive state still gets the trigger but no
    // routine.
    if (!StateIsActive()) {
        CompleteImmediate();
        return;
    }
    _routine = StartOnState(Drive(this));
}

Engine::Routine GSAnimator::Drive(GSAnimator* self) {
    co_yield Engine::Next{};
    while (self->_animator && self->_animator->IsInTransition(0)) co_yield Engine::Next{};
    // Waits one more frame after the transition on layer 0, so the state read next is the one it
    // led to.
    co_yield Engine::Next{};
    if (self->_animator) {
        const int played = self->_animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
        while (self->_animator) {
            const Engine::AnimatorStateInfo info = self->_animator->GetCurrentAnimatorStateInfo(0);
            // normalizedTime 1 is one full pass, so a looping state also ends the wait after its
            // first pass. Moving on to another state ends it too.
            if (info.fullPathHash != played || info.normalizedTime >= 1.0f) break;
            co_yield Engine::Next{};
        }
    }
    // The routine is about to end by itself, so CleanUp must find no handle to stop.
    self->_routine = {};
    self->_finished = true;
}

void GSAnimator::CompleteImmediate() {
    _finished = true;
    StopOnState(_routine);
}

void GSAnimator::CleanUp() {
    StateAnimationOld::CleanUp();
    StopOnState(_routine);
    _finished = true;
}

// --- GSAnimationClip -------------------------------------------------------

Engine::Animation* GSAnimationClip::Player() {
    Engine::Animation* player = _animationPlayer.Get();
    if (player == nullptr) {
        GameStateBase* state = _gameState.Get();
        if (state == nullptr) return nullptr;
        player = state->GetSceneObject()->GetOrAddComponent<Engine::Animation>();
        _animationPlayer = player;
    }
    // Playback starts from Init's Play call, not from the component by itself.
    player->playAutomatically = false;
    return player;
}

void GSAnimationClip::Init(GameStateBase* gameState) {
    StateAnimationOld::Init(gameState);
    if (!animation) {
        _finished = true;
        return;
    }
    Engine::Animation* player = Player();
    player->SetClip(animation);
    // Once lets IsPlaying turn false at the clip's end, which LateUpdate relies on; a looping clip
    // would never finish.
    player->wrapMode = Engine::ClipWrapMode::Once;
    player->Play();
    // Applies the clip's first pose at once instead of at the next animation update.
    player->Sample();
}

void GSAnimationClip::LateUpdate() {
    Engine::Animation* player = _animationPlayer.Get();
    // The flag is worked out anew on each call; a player that is gone counts as finished.
    _finished = player == nullptr || !player->IsPlaying();
}

void GSAnimationClip::CleanUp() {
    StateAnimationOld::CleanUp();
    if (Engine::Animation* player = _animationPlayer.Get()) player->Stop();
}

// --- GSWaitAnimation -------------------------------------------------------

namespace {

// Waits on scaled game time, so a time scale of 0 holds it. The comparison is strict: with start
// 10 and delay 1, a frame at exactly 11 still waits. Even a delay of 0 takes at least one frame.
Engine::Routine WaitGameTime(bool* finished, float start, float delay) {
    co_yield Engine::Next{};
    while (!(Engine::Time::ScaledTime() - start > delay)) co_yield Engine::Next{};
    *finished = true;
}

}  // namespace

void GSWaitAnimation::Init(GameStateBase* gameState) {
    StateAnimationOld::Init(gameState);
    if (!StateIsActive()) {
        CompleteImmediate();
        return;
    }
    _routine = StartOnState(WaitGameTime(&_finished, Engine::Time::ScaledTime(), delay));
}

// Only the concrete animations are listed; the shared bases GSAlphaFadeBase and
// GSFullScreenFadeBase have no entry.
SA_JSON_POLYMORPHIC(GSTweenAnimation);
SA_JSON_POLYMORPHIC(GSInAlphaFade);
SA_JSON_POLYMORPHIC(GSOutAlphaFade);
SA_JSON_POLYMORPHIC(GSInFullScreenFade);
SA_JSON_POLYMORPHIC(GSOutFullScreenFade);
SA_JSON_POLYMORPHIC(GSAnimator);
SA_JSON_POLYMORPHIC(GSAnimationClip);
SA_JSON_POLYMORPHIC(GSWaitAnimation);

}  // namespace Framework::States
