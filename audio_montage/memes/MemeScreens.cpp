/*
 * Runs the sequence behind each meme screen. Show clears the end flags and starts the sound, then
 * a routine, or Update for the sliding arrow, waits for the right moment, deals with the sound and
 * calls Finish. Finish is the one way out, so the sound is settled before the handlers run.
 * ScreenCrackMeme also changes state outside itself, the volumes of the audio groups, and
 * therefore has a second path that restores them when it is destroyed early.
 */
#include "audio_montage/memes/MemeScreens.h"

#include "audio_montage/audio/AudioGroupID.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Krax {

using Framework::Audio::AudioFadeEffectCompleteAction;
using Framework::Audio::AudioFadeEffectVolume;
using Framework::Audio::AudioGroupID;
using Framework::Audio::AudioPlayer2D;
using Framework::Audio::AudioSourceExRef;

// Both flags are set before the handlers run, so a handler sees the screen as finished, and one
// that calls Finish again returns at once. BeginShow clears them for the next showing.
void MemeScreenBase::Finish() {
    if (_ended) return;
    _ended = true;
    _finished = true;
    _onFinished.Invoke();
}

// Takes the handle by reference so that the caller's copy is emptied too and cannot reach the
// source later. Screens without a clip also come through here, with an empty handle.
void MemeScreenBase::StopSound(AudioSourceExRef& h) {
    h.Stop();
    h = {};
}

// ---- BSODMeme ---------------------------------------------------------------

void BSODMeme::Show(float duration) {
    BeginShow();
    if (Engine::AudioClip* clip = audioClip.Get()) {
        _audioSource = AudioPlayer2D::PlayAudio(clip, AudioGroupID::Sound(), volume);
        _audioSource.SetLoopFromStartPosition(true);
    }
    StartRoutine(DelayedStop(duration));
}

Engine::Routine BSODMeme::DelayedStop(float duration) {
    co_yield Engine::WaitSeconds{duration};
    // Stopped before Finish, so the handlers run with the sound already ended.
    StopSound(_audioSource);
    Finish();
}

// ---- BustedMeme -------------------------------------------------------------

void BustedMeme::Show(float /*duration*/) {
    BeginShow();
    StartRoutine(Steps());
}

// The animation reference is read again on every frame, so if the animation is destroyed during
// the wait, the loop ends and the screen still finishes.
Engine::Routine BustedMeme::Steps() {
    if (Engine::AudioClip* clip = audioClip.Get()) _audioSource = AudioPlayer2D::PlayAudio(clip, AudioGroupID::Sound(), volume);
    // Without an animation there is nothing to wait for.
    if (Engine::Animation* a = animation.Get()) {
        a->Play();
        while (animation.Get() != nullptr && animation->IsPlaying()) co_yield Engine::Next{};
    }
    StopSound(_audioSource);
    Finish();
}

// ---- DirectedByMeme ---------------------------------------------------------

void DirectedByMeme::Show(float /*duration*/) {
    SetEnabled(true);
    BeginShow();
    // Clears whatever text the label holds, so nothing shows during the delay before the first
    // credit.
    if (Engine::Text* label = text.Get()) label->SetText("");
    if (Engine::AudioClip* clip = audioClip.Get()) _audioSource = AudioPlayer2D::PlayAudio(clip, AudioGroupID::Sound(), volume);
    StartRoutine(Steps());
}

// The length is the delay plus the sum of the parts: three parts at the default 0.8 s take 0.75 +
// 2.4 = 3.15 s. With no parts it ends after the delay, and a missing label does not shorten it.
Engine::Routine DirectedByMeme::Steps() {
    co_yield Engine::WaitSeconds{beforeCreditsDelay};
    for (const Part& part : parts) {
        if (Engine::Text* label = text.Get()) label->SetText(part.text);
        co_yield Engine::WaitSeconds{part.duration};
    }
    Finish();
}

// ---- NoSignalMeme, NoSignalNoise --------------------------------------------

void NoSignalMeme::Show(float duration) {
    BeginShow();
    if (Engine::AudioClip* clip = audioClip.Get()) {
        _audioSource = AudioPlayer2D::PlayAudioInfinite(clip, AudioGroupID::Sound(), volume);
        _audioSource.SetLoopFromStartPosition(true);
    }
    StartRoutine(DelayedStop(duration));
}

Engine::Routine NoSignalMeme::DelayedStop(float duration) {
    co_yield Engine::WaitSeconds{duration};
    StopSound(_audioSource);
    Finish();
}

// ---- PoliceLightsMeme -------------------------------------------------------

void PoliceLightsMeme::Show(float duration) {
    BeginShow();
    if (Engine::AudioClip* clip = policeSiren.Get()) _audioSource = AudioPlayer2D::PlaySound(clip, volume);
    StartRoutine(DelayedStop(duration));
}

Engine::Routine PoliceLightsMeme::DelayedStop(float duration) {
    co_yield Engine::WaitSeconds{duration};
    // The siren is started as a plain sound with its own length, so it is cut here in case it is
    // longer than the duration.
    StopSound(_audioSource);
    Finish();
}

// ---- ScreenCrackMeme --------------------------------------------------------

void ScreenCrackMeme::Show(float duration) { StartRoutine(DelayedStop(duration)); }

Engine::Routine ScreenCrackMeme::DelayedStop(float duration) {
    // Set before any group is silenced, so that OnDestroy knows there is something to restore from
    // here on.
    _shown = true;
    _restored = false;
    BeginShow();
    Framework::Audio::AudioPlayer* player = Framework::Audio::AudioPlayer::Get();
    // The leading colons select the global AudioGroupID and not the framework one named at the top
    // of the file. Without a MissionComplete id the value is -1 and the crack sound is not played.
    const int missionComplete = ::AudioGroupID::MissionComplete() ? ::AudioGroupID::MissionComplete()->id : -1;
    if (player != nullptr) {
        for (Framework::Audio::AudioGroup* g : player->GetGroups()) {
            if (g->Type() && g->Type()->id == missionComplete) continue;
            // The volume has to be pushed before it is set to 0, because RestoreGroups fades back
            // to the value on the stack. The other way round, 0 would be saved and the group would
            // stay silent.
            g->PushVolumeToStack();
            g->SetVolume(0.0f);
        }
    }
    if (Engine::AudioClip* clip = audioClip.Get()) {
        if (::AudioGroupID::MissionComplete()) {
            _audioSource = AudioPlayer2D::PlayAudio(clip, ::AudioGroupID::MissionComplete(), volume);
            _audioSource.SetLoopFromStartPosition(true);
        }
    }
    co_yield Engine::WaitSeconds{duration};
    StopSound(_audioSource);
    RestoreGroups();
    Finish();
}

// Reached from the normal end and from OnDestroy. The flag lets only the first call through, so
// each pushed volume is taken once; the skip test matches the one used when silencing, so that
// only groups with a pushed volume are touched.
void ScreenCrackMeme::RestoreGroups() {
    if (_restored) return;
    _restored = true;
    Framework::Audio::AudioPlayer* player = Framework::Audio::AudioPlayer::Get();
    if (player == nullptr) return;
    const int missionComplete = ::AudioGroupID::MissionComplete() ? ::AudioGroupID::MissionComplete()->id : -1;
    for (Framework::Audio::AudioGroup* g : player->GetGroups()) {
        if (g->Type() && g->Type()->id == missionComplete) continue;
        g->FadeGroupVolume(kRestoreSeconds, AudioFadeEffectVolume::TakeFromStack);
    }
}

void ScreenCrackMeme::OnDestroy() {
    // Gone before it finished: the ducked groups must not stay silent.
    if (_shown && !_finished) {
        StopSound(_audioSource);
        RestoreGroups();
    }
}

// ---- ToBeContinuedMeme ------------------------------------------------------

void ToBeContinuedMeme::Show(float duration) {
    BeginShow();
    _duration = duration;
    // Scaled time, so the duration stands still while the game's time scale is 0.
    _shownTime = Engine::Time::ScaledTime();
    _showing = true;
    _animationComplete = false;
    if (Engine::RectTransform* arrow = arrowTransform.Get()) {
        // The laid-out position is read before the arrow is moved, as it is the slide's target.
        // With a parent 1280 wide and a laid-out x of 100, the arrow jumps to 1280 and slides back
        // to 100.
        const Engine::Vector2 laidOut = arrow->AnchoredPosition();
        float width = 0.0f;
        if (auto* parent = dynamic_cast<Engine::RectTransform*>(arrow->Parent())) width = parent->GetRect().width;
        arrow->SetAnchoredPosition({width, laidOut.y});
        // The tween may outlive the arrow or the screen, so its callbacks hold references they can
        // test instead of plain pointers.
        Engine::Ref<Engine::RectTransform> ref = arrow;
        Engine::Ref<ToBeContinuedMeme> self = this;
        _slide = Engine::TweenManager::Main()
                     .To<float>([ref] { return ref ? ref->AnchoredPosition().x : 0.0f; },
                                [ref](const float& x) {
                                    if (ref) ref->SetAnchoredPosition({x, ref->AnchoredPosition().y});
                                },
                                laidOut.x, kSlideSeconds)
                     .SetEase(Engine::Ease::OutBack)
                     .SetTarget(arrow)
                     .OnComplete([self] {
                         if (self) self->_animationComplete = true;
                     });
    } else {
        // With no arrow there is no slide to report completion, and Update would wait for it
        // forever.
        _animationComplete = true;
    }
    if (Engine::AudioClip* clip = audio.Get()) _audioSource = AudioPlayer2D::PlaySound(clip, volume);
}

void ToBeContinuedMeme::Update() {
    if (!_showing || _finished) return;
    // Both conditions must hold: a duration of 0.3 s still waits for the 1 s slide, while one of 3
    // s keeps the arrow in place until the time is over.
    if (Engine::Time::ScaledTime() - _shownTime <= _duration || !_animationComplete) return;
    _showing = false;
    // The fade runs on after the screen has reported its end and stops the source itself, so the
    // handle can be dropped at once.
    if (_audioSource.IsPlaying())
        _audioSource.Fade(kFadeSeconds, AudioFadeEffectVolume::CurrentVolume, 0.0f, AudioFadeEffectCompleteAction::Stop);
    _audioSource = {};
    Finish();
}

// Show takes the arrow's current position as its target, so an arrow left halfway would make that
// point the resting place of the next slide.
void ToBeContinuedMeme::OnDisable() {
    // Put away mid-slide: the arrow goes where the slide would have left it.
    if (_slide.IsActive() && !_slide.IsComplete()) _slide.Complete(true);
}

}  // namespace Krax
