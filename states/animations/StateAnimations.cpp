/*
 * Implements the concrete enter and exit animations: tweens, fades, an animator trigger, a clip
 * and two waits. Each Run marks the record initialized through the base, finishes at once if it
 * has nothing to work with, and otherwise stores an undo where one is needed and starts a
 * coroutine on the state. The coroutine sets `finished` on its last step, while the visible effect
 * stays until CleanUp runs the undo. Coroutines hold scene objects by Ref and check them again
 * after a yield, because those may be destroyed between frames.
 */
#include "states/animations/StateAnimations.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "states/GameStateBase.h"
#include "states/animations/StateAnimationState.h"

namespace Framework::States::Animations {

namespace {

// Null when the state, its object or the object's RectTransform is missing. Callers treat that as
// nothing to animate.
Engine::RectTransform* RectOf(GameStateBase* state) {
    Engine::SceneObject* o = state != nullptr ? state->GetSceneObject() : nullptr;
    return o != nullptr ? o->GetRectTransform() : nullptr;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// --- TweenAnimation --------------------------------------------------------

void TweenAnimation::Run(GameStateBase* gameState, StateAnimationState* animationState) {
    StateAnimationBase::Run(gameState, animationState);
    if (RectOf(gameState) == nullptr || !animationState->CanStartRoutine()) {
        animationState->finished = true;
        return;
    }
    Engine::Ref<GameStateBase> state(gameState);
    // The tween is completed first and the saved value written after it; the other way round,
    // completing would overwrite the restored value. The action captures `this`, so the animation
    // has to stay alive until CleanUp.
    animationState->finalizeAction = [this, state] {
        if (_tween.IsActive()) _tween.Complete(true);
        _tween = {};
        if (GameStateBase* s = state.Get()) RestoreSavedValue(s);
    };
    animationState->StartUpdateRoutine(Play(this, animationState, state));
}

Engine::Routine TweenAnimation::Play(TweenAnimation* self, StateAnimationState* record,
                                     Engine::Ref<GameStateBase> state) {
    // An earlier run of this same object: its tween ends where it is bound for.
    if (self->_tween.IsActive()) self->_tween.Complete(false);
    // Looked up through the Ref, and when the state is gone the run still reports itself finished,
    // so whoever polls the record is not left waiting.
    GameStateBase* s = state.Get();
    if (s == nullptr) {
        record->finished = true;
        co_return;
    }
    // Also stores the present value in the saved fields. This has to happen before From and the
    // other settings below, so that the undo gets the value from before the animation.
    Engine::Tween tween = self->CreateTween(*s);
    self->_tween = tween;
    tween.SetDelay(self->delay).SetEase(static_cast<Engine::Ease>(self->ease));
    if (self->from) tween.From();
    if (self->relative) tween.SetRelative();
    tween.SetUpdate(true);
    // Sleeps until the tween ends. If CleanUp comes first, the routine is stopped here and
    // CleanUpRecord sets `finished` in its place.
    co_yield Engine::WaitForCompletion(tween);
    record->finished = true;
}

Engine::Tween TweenAnimation::CreateTween(GameStateBase& state) {
    const int kind = static_cast<int>(type);
    // Only a fade fetches or adds a CanvasGroup, so moving, rotating or scaling a state does not
    // leave one on its object.
    Engine::CanvasGroup* group =
        Detail::IsFade(kind) ? state.GetSceneObject()->GetOrAddComponent<Engine::CanvasGroup>() : nullptr;
    const Detail::StateTweenValues values{kind, vectorValue, floatValue, uniform, rotateMode, duration};
    return Detail::CreateStateTween(values, *state.GetTransform(), group, _savedVectorValue, _savedFloatValue);
}

// Reads `type` again, so it must not change between Run and CleanUp, or the saved value would go
// to a different property.
void TweenAnimation::RestoreSavedValue(GameStateBase* gameState) {
    const int kind = static_cast<int>(type);
    Engine::CanvasGroup* group =
        Detail::IsFade(kind) ? gameState->GetSceneObject()->GetOrAddComponent<Engine::CanvasGroup>() : nullptr;
    Detail::RestoreStateTween(kind, *gameState->GetTransform(), group, _savedVectorValue, _savedFloatValue);
}

namespace Detail {

// Saves the current value of the one property it is about to animate, then starts the tween. Types
// 0 to 4 use `savedVector`, a fade uses `savedFloat`, and the other one keeps its old content. The
// case numbers have to agree with RestoreStateTween.
Engine::Tween CreateStateTween(const StateTweenValues& v, Engine::Transform& transform, Engine::CanvasGroup* group,
                               Engine::Vector3& savedVector, float& savedFloat) {
    Engine::Transform* t = &transform;
    switch (v.type) {
        case 0:
            savedVector = t->Position();
            return Engine::Tweens::Move(t, v.vectorValue, v.duration);
        case 1:
            savedVector = t->LocalPosition();
            return Engine::Tweens::LocalMove(t, v.vectorValue, v.duration);
        case 2:
            savedVector = t->EulerAngles();
            return Engine::Tweens::Rotate(t, v.vectorValue, v.duration, v.rotateMode);
        case 3:
            savedVector = t->LocalEulerAngles();
            return Engine::Tweens::LocalRotate(t, v.vectorValue, v.duration, v.rotateMode);
        case 4:
            savedVector = t->LocalScale();
            // With `uniform` set, a floatValue of 2 scales to (2, 2, 2) and vectorValue is
            // ignored.
            return Engine::Tweens::Scale(
                t, v.uniform ? Engine::Vector3(v.floatValue, v.floatValue, v.floatValue) : v.vectorValue, v.duration);
        default: {
            // No group to fade: an empty tween comes back and `savedFloat` is left alone.
            if (group == nullptr) return {};
            savedFloat = group->alpha;
            // The getter and setter run on later frames, so they hold a Ref. Once the group is
            // destroyed, reading gives 0 and writing does nothing.
            Engine::Ref<Engine::CanvasGroup> g(group);
            return Engine::TweenManager::Main()
                .To<float>([g] { return g ? g->alpha : 0.0f; },
                           [g](const float& a) {
                               if (Engine::CanvasGroup* c = g.Get()) c->alpha = a;
                           },
                           v.floatValue, v.duration)
                .SetTarget(group);
        }
    }
}

// Inverse of CreateStateTween: position goes back to position and local values to local ones,
// using the same numbers.
void RestoreStateTween(int type, Engine::Transform& t, Engine::CanvasGroup* group, const Engine::Vector3& savedVector,
                       float savedFloat) {
    switch (type) {
        case 0: t.SetPosition(savedVector); break;
        case 1: t.SetLocalPosition(savedVector); break;
        case 2: t.SetEulerAngles(savedVector); break;
        case 3: t.SetLocalEulerAngles(savedVector); break;
        case 4: t.SetLocalScale(savedVector); break;
        default:
            if (group != nullptr) group->alpha = savedFloat;
            break;
    }
}

// Turns remaining time into progress from 0 to 1. With duration 2, remain 1.5 gives 0.25; a frame
// that overshoots to remain -0.5 would give 1.25 and is clamped to 1.
float FadeProgress(float remain, float duration) {
    // Written as a negation so that a NaN duration also counts as done, along with zero and
    // negative ones, and the division is never reached.
    if (!(duration > 0.0f)) return 1.0f;
    return std::clamp(1.0f - remain / duration, 0.0f, 1.0f);
}

// Climbs from the state to the root and keeps overwriting the result, so the last canvas found,
// the one nearest the root, wins. Without a canvas among the parents it takes the first listed one
// that has an object, and null if there is none.
Engine::SceneObject* OuterCanvasObject(GameStateBase& state) {
    Engine::SceneObject* outermost = nullptr;
    for (Engine::Transform* t = state.GetTransform(); t != nullptr; t = t->Parent()) {
        Engine::SceneObject* o = t->GetSceneObject();
        if (o != nullptr && o->GetComponent<Engine::Canvas>() != nullptr) outermost = o;
    }
    if (outermost != nullptr) return outermost;
    for (Engine::Canvas* c : Engine::Canvas::All()) {
        if (c != nullptr && c->GetSceneObject() != nullptr) return c->GetSceneObject();
    }
    return nullptr;
}

}  // namespace Detail

// --- AlphaFadeAnimation ----------------------------------------------------

namespace Detail {

// Reports through a bare pointer to the flag, which must stay valid while the routine runs. The
// first yield leaves the starting alpha in place for a frame. From 0 to 1 over 1 second with
// frames of 0.25, the following steps then set 0.25, 0.5, 0.75 and 1.
Engine::Routine FadeGroup(bool* finished, Engine::Ref<Engine::CanvasGroup> group, float from, float to,
                          float duration, bool endAtTarget) {
    float remain = duration;
    co_yield Engine::Next{};
    for (;;) {
        Engine::CanvasGroup* g = group.Get();
        // A destroyed group ends the loop but still leads to the flag being set.
        if (g == nullptr) break;
        remain -= Engine::Time::UnscaledDeltaTime();
        g->alpha = Lerp(from, to, FadeProgress(remain, duration));
        if (remain <= 0.0f) {
            // Sets the exact end value, since the interpolation can be off by a rounding error.
            if (endAtTarget) g->alpha = to;
            break;
        }
        co_yield Engine::Next{};
    }
    *finished = true;
}

}  // namespace Detail

void AlphaFadeAnimation::Run(GameStateBase* gameState, StateAnimationState* animationState) {
    StateAnimationBase::Run(gameState, animationState);
    if (RectOf(gameState) == nullptr || !animationState->CanStartRoutine()) {
        animationState->finished = true;
        return;
    }
    auto* group = gameState->GetSceneObject()->GetOrAddComponent<Engine::CanvasGroup>();
    // Read before the next line overwrites it; otherwise the undo would bring back `fromAlpha`
    // instead of the state's own alpha. The undo resets only the alpha, and a group added here
    // stays on the object.
    const float saved = group->alpha;
    group->alpha = fromAlpha;
    Engine::Ref<Engine::CanvasGroup> g(group);
    animationState->finalizeAction = [g, saved] {
        if (Engine::CanvasGroup* c = g.Get()) c->alpha = saved;
    };
    animationState->StartUpdateRoutine(
        Detail::FadeGroup(&animationState->finished, g, fromAlpha, toAlpha, fadeDuration, true));
}

// --- FullScreenFadeAnimation -----------------------------------------------

Engine::SceneObject* FullScreenFadeAnimation::ChooseCanvasObject(const SceneObjectReference& canvas,
                                                                 GameStateBase& state) {
    // An explicit reference wins; the search around the state is only the fallback.
    if (Engine::SceneObject* o = canvas.SceneObject()) return o;
    return Detail::OuterCanvasObject(state);
}

namespace {

// Places the overlay under the chosen canvas, then fades it. There is no yield before the loop, so
// placement and the first alpha happen in the same step and the first frame's time is already
// taken off.
Engine::Routine FadeOverlay(StateAnimationState* record, Engine::Ref<Engine::Image> image,
                            Engine::Ref<GameStateBase> state, SceneObjectReference canvas, float from, float to,
                            float duration) {
    Engine::Image* overlay = image.Get();
    GameStateBase* s = state.Get();
    if (overlay != nullptr && s != nullptr) {
        Engine::SceneObject* parent = FullScreenFadeAnimation::ChooseCanvasObject(canvas, *s);
        Engine::RectTransform* parentRect = parent != nullptr ? parent->GetRectTransform() : nullptr;
        Engine::RectTransform* rect = overlay->GetSceneObject()->GetRectTransform();
        // Attached before the layout is set, because anchors and offsets are relative to the
        // parent. Anchors from 0 to 1 with zero offsets stretch the overlay over the whole parent.
        rect->SetParent(parentRect, false);
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
        rect->SetLocalPosition({0.0f, 0.0f, 0.0f});
        rect->SetLocalScale({1.0f, 1.0f, 1.0f});
        rect->SetLocalRotation(Engine::Quaternion::Identity());
    }
    float remain = duration;
    for (;;) {
        // Destroyed by something else: nothing is left to fade.
        Engine::Image* img = image.Get();
        if (img == nullptr) break;
        remain -= Engine::Time::UnscaledDeltaTime();
        Engine::Color c = img->GetColor();
        // Replaces only the alpha; the colour channels keep what Run set from `fadeColor`, whose
        // own alpha is not used for the fade.
        c.a = Lerp(from, to, Detail::FadeProgress(remain, duration));
        img->SetColor(c);
        if (remain <= 0.0f) break;
        co_yield Engine::Next{};
    }
    record->finished = true;
}

}  // namespace

void FullScreenFadeAnimation::Run(GameStateBase* gameState, StateAnimationState* animationState) {
    StateAnimationBase::Run(gameState, animationState);
    // Unlike the tween and the alpha fade, this needs no RectTransform on the state, since it
    // draws on an object of its own.
    if (!animationState->CanStartRoutine()) {
        animationState->finished = true;
        return;
    }
    Engine::SceneObject* fader = Engine::SceneObject::Create(kFaderName, nullptr, true, true);
    auto* image = fader->AddComponent<Engine::Image>();
    // The overlay only covers the picture; pointer hits pass through to what lies below.
    image->raycastTarget = false;
    image->SetColor(fadeColor);
    Engine::Ref<Engine::SceneObject> faderRef(fader);
    // The overlay is destroyed by CleanUp and not at the end of the fade, so a screen faded to
    // full cover stays covered until then. The Ref check skips an overlay that is already gone.
    animationState->finalizeAction = [faderRef] {
        if (faderRef) Engine::Destroy(faderRef);
    };
    animationState->StartUpdateRoutine(FadeOverlay(animationState, Engine::Ref<Engine::Image>(image),
                                                   Engine::Ref<GameStateBase>(gameState), canvas, fromAlpha, toAlpha,
                                                   fadeDuration));
}

// --- AnimatorAnimation -----------------------------------------------------

namespace {

// Fires the trigger, waits out the transition it causes, then follows the state reached until it
// has played through once or is left. The trigger name is taken by value because the coroutine
// outlives the call that started it.
Engine::Routine DriveAnimator(StateAnimationState* record, Engine::Ref<Engine::Animator> animator,
                              std::string trigger) {
    if (Engine::Animator* a = animator.Get()) {
        a->SetTrigger(trigger);
        a->Update(0.0f);  // the trigger is taken now, not at the animator's next update
    }
    co_yield Engine::Next{};
    while (animator && animator->IsInTransition(0)) co_yield Engine::Next{};
    co_yield Engine::Next{};
    if (!animator) {
        record->finished = true;
        co_return;
    }
    // Taken after the transition has ended. Read earlier, it could name the state being left, and
    // the comparison below would then end the run too soon.
    const int played = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
    for (;;) {
        if (!animator) break;
        const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        // Either condition ends the wait: another state has taken over, or this one has reached
        // normalized time 1. Testing the time alone could miss the end when the controller moves
        // on between two frames.
        if (info.fullPathHash != played || info.normalizedTime >= 1.0f) break;
        co_yield Engine::Next{};
    }
    record->finished = true;
}

}  // namespace

void AnimatorAnimation::Run(GameStateBase* gameState, StateAnimationState* animationState) {
    StateAnimationBase::Run(gameState, animationState);
    // Without a controller nothing would ever leave its state: done at once.
    if (!animationController || !animationState->CanStartRoutine()) {
        animationState->finished = true;
        return;
    }
    Engine::Animator* animator = _animator.Get();
    // An animator that is already set is used as it is; otherwise one on the state's object is
    // found or added, and the next line keeps it for later runs.
    if (animator == nullptr) animator = gameState->GetSceneObject()->GetOrAddComponent<Engine::Animator>();
    _animator = animator;
    animator->SetController(animationController);
    // Needed on every run, because the undo of the previous run switches the animator off.
    animator->SetEnabled(true);
    Engine::Ref<Engine::Animator> a(animator);
    animationState->finalizeAction = [a] {
        if (Engine::Animator* x = a.Get()) x->SetEnabled(false);
    };
    animationState->StartUpdateRoutine(DriveAnimator(animationState, a, trigger));
}

// --- PlayAnimationClipAnimation --------------------------------------------

namespace {

// Ends when the clip stops playing, or when the player component is destroyed.
Engine::Routine WaitForPlayer(StateAnimationState* record, Engine::Ref<Engine::Animation> player) {
    while (player && player->IsPlaying()) co_yield Engine::Next{};
    record->finished = true;
}

}  // namespace

void PlayAnimationClipAnimation::Run(GameStateBase* gameState, StateAnimationState* animationState) {
    StateAnimationBase::Run(gameState, animationState);
    if (!animation || !animationState->CanStartRoutine()) {
        animationState->finished = true;
        return;
    }
    auto* player = gameState->GetSceneObject()->GetOrAddComponent<Engine::Animation>();
    player->playAutomatically = false;
    player->SetClip(animation);
    // A looping clip would keep IsPlaying true, and WaitForPlayer would not report an end.
    player->wrapMode = Engine::ClipWrapMode::Once;
    player->Play();
    // Applies the clip's pose right away, so the state is not shown for a frame in its pose from
    // before the animation.
    player->Sample();
    Engine::Ref<Engine::Animation> p(player);
    // Only stops the player; what the clip has already changed on the object is not put back.
    animationState->finalizeAction = [p] {
        if (Engine::Animation* x = p.Get()) x->Stop();
    };
    animationState->StartUpdateRoutine(WaitForPlayer(animationState, p));
}

// --- WaitAnimation ---------------------------------------------------------

namespace {

// Waits at least one frame, then until more than `delay` seconds have passed since `start`. The
// comparison is strict: with start 10 and delay 0.5, a step at exactly 10.5 goes on waiting and
// the next one finishes.
Engine::Routine WaitReal(StateAnimationState* record, double start, float delay) {
    co_yield Engine::Next{};
    while (!(Engine::Time::RealTimeSinceStartAsDouble() - start > static_cast<double>(delay))) {
        co_yield Engine::Next{};
    }
    record->finished = true;
}

}  // namespace

void WaitAnimation::Run(GameStateBase* gameState, StateAnimationState* animationState) {
    StateAnimationBase::Run(gameState, animationState);
    if (!animationState->CanStartRoutine()) {
        animationState->finished = true;
        return;
    }
    // The start time is read here, so the delay counts from Run. There is no undo because a wait
    // changes nothing.
    animationState->StartUpdateRoutine(WaitReal(animationState, Engine::Time::RealTimeSinceStartAsDouble(), delay));
}

// --- WaitUntilAnimation ----------------------------------------------------

namespace {

// Asks before the first yield, so a condition that is already true finishes without waiting a
// frame. After that it is asked once per resume.
Engine::Routine WaitCondition(StateAnimationState* record, UntilDelegate condition) {
    while (!condition()) co_yield Engine::Next{};
    record->finished = true;
}

}  // namespace

WaitUntilAnimation::WaitUntilAnimation(UntilDelegate untilDelegate, bool runParalleled)
    : _untilDelegate(std::move(untilDelegate)) {
    // The flag belongs to the base class, so it cannot go in the initializer list, and `this->` is
    // needed because the parameter has the same name.
    this->runParalleled = runParalleled;
}

void WaitUntilAnimation::Run(GameStateBase* gameState, StateAnimationState* animationState) {
    StateAnimationBase::Run(gameState, animationState);
    // Calling an empty std::function throws, so a wait without a condition counts as already met.
    if (!_untilDelegate || !animationState->CanStartRoutine()) {
        animationState->finished = true;
        return;
    }
    // The routine gets its own copy of the condition, so setting another delegate later affects
    // the next run and not this one.
    animationState->StartUpdateRoutine(WaitCondition(animationState, _untilDelegate));
}

// Entries in animation lists are read by type name, so a new concrete animation needs its own line
// here to be usable from settings.
SA_JSON_POLYMORPHIC(TweenAnimation);
SA_JSON_POLYMORPHIC(AlphaFadeAnimation);
SA_JSON_POLYMORPHIC(FullScreenFadeAnimation);
SA_JSON_POLYMORPHIC(AnimatorAnimation);
SA_JSON_POLYMORPHIC(PlayAnimationClipAnimation);
SA_JSON_POLYMORPHIC(WaitAnimation);
SA_JSON_POLYMORPHIC(WaitUntilAnimation);

}  // namespace Framework::States::Animations
