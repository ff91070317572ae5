/*
 * Runs a sprite-and-sound effect from start to release. Play takes an animation instance from the
 * pool and starts one random clip; UpdateEffect then counts the duration down, polls the sound and
 * calls Stop once both halves are done. Two flags record which half has ended, so the sprite can
 * disappear while the sound rings on. The position, rotation, scale and container calls act on the
 * pooled instance, so they do nothing before Play or after the animation has ended.
 */
#include "audio_montage/krax/KraxEffectAnimated.h"

#include <cmath>

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/core/Delegate.h"
#include "framework/pooling/PoolManager.h"
#include "framework/utils/RandomHelper.h"

namespace Krax {

using Framework::Graphics::SpritesAnimation;
using Framework::ObjectPooling::PoolManager;

// A copy is a fresh effect: the editor data, no running instance or sound.
KraxEffectAnimated::KraxEffectAnimated(const KraxEffectAnimated& other)
    : KraxEffectBase(other),
      _duration(other._duration),
      _sprites(other._sprites),
      _loopAnimation(other._loopAnimation),
      _fps(other._fps),
      _sounds(other._sounds),
      _loopSound(other._loopSound),
      _volume(other._volume),
      _spritesAnimationTemplate(other._spritesAnimationTemplate),
      _animateZoom(other._animateZoom),
      _zoomSpeed(other._zoomSpeed),
      _zoomRange(other._zoomRange) {
    // The base copy constructor carries _active over, so it is cleared here: the copy owns no
    // instance that could be updated or stopped.
    _active = false;
}

KraxEffectAnimated::~KraxEffectAnimated() { Unsubscribe(); }

void KraxEffectAnimated::Unsubscribe() {
    if (SpritesAnimation* a = _runtimeSpritesAnimation.Get())
        a->onAnimationComplete.Remove(Engine::Delegate::Of<&KraxEffectAnimated::OnAnimationComplete>(this));
}

bool KraxEffectAnimated::Play() {
    // A restart releases the old instance and source first, because their references are
    // overwritten below.
    if (_active) Stop();
    _animationComplete = false;
    _timer = _duration.value;
    // With no sounds the audio half counts as done from the start, and the animation alone decides
    // the end.
    _audioComplete = _sounds.empty();
    _active = true;

    if (SpritesAnimation* tmpl = _spritesAnimationTemplate.Get()) {
        SpritesAnimation* a = PoolManager::Instantiate(tmpl);
        _runtimeSpritesAnimation = a;
        if (a != nullptr) {
            a->SetCurrentFrame(0);
            a->loop = _loopAnimation;
            a->fps = static_cast<float>(_fps);
            a->sprites = _sprites;
            // A looping sequence has no last frame to wait for, so it ends through the duration or
            // an outside Stop. Otherwise the last frame and the duration compete, and the earlier
            // one ends the animation.
            if (!_loopAnimation)
                a->onAnimationComplete.Add(Engine::Delegate::Of<&KraxEffectAnimated::OnAnimationComplete>(this));
            a->Play();
        }
    }
    if (!_sounds.empty()) {
        Engine::AudioClip* clip =
            _sounds[static_cast<std::size_t>(Framework::Utils::RandomHelper::Int(static_cast<int>(_sounds.size())))]
                .Get();
        Framework::Audio::AudioPlayer* player = Framework::Audio::AudioPlayer::Get();
        if (clip != nullptr && player != nullptr) {
            _audioSource = player->PlayAudio(clip, Framework::Audio::AudioGroupID::Sound(), _volume, 0.0f,
                                             _loopSound ? kLoopForever : 0, 0.0f, 1.0f, 0.0f, nullptr, false);
        }
    }
    return true;
}

void KraxEffectAnimated::SetPosition(float x, float y) {
    if (SpritesAnimation* a = _runtimeSpritesAnimation.Get()) a->GetTransform()->SetPosition({x, y, 0.0f});
}

void KraxEffectAnimated::SetRotation(float rotation) {
    if (SpritesAnimation* a = _runtimeSpritesAnimation.Get()) {
        Engine::Vector3 e = a->GetTransform()->EulerAngles();
        e.z = rotation;
        a->GetTransform()->SetEulerAngles(e);
    }
}

void KraxEffectAnimated::SetScale(float scale) {
    if (SpritesAnimation* a = _runtimeSpritesAnimation.Get()) a->GetTransform()->SetLocalScale({scale, scale, scale});
}

void KraxEffectAnimated::AddToContainer(Engine::Transform* container) {
    if (SpritesAnimation* a = _runtimeSpritesAnimation.Get()) a->GetTransform()->SetParent(container, true);
}

void KraxEffectAnimated::UpdateEffect(float dt) {
    if (!_active) return;
    if (!_animationComplete && _duration.enabled && _timer > 0.0f) {
        _timer -= dt;
        if (_animateZoom) {
            if (SpritesAnimation* a = _runtimeSpritesAnimation.Get()) {
                // The sine is mapped from -1..1 to 0..1 before it picks a scale: with a range of
                // 1.0 to 1.2, a sine of 0 gives 0.5 and a scale of 1.1. This overwrites any
                // SetScale value while the countdown runs.
                const float s = _zoomRange.Lerp(std::sin(_timer * _zoomSpeed) * 0.5f + 0.5f);
                a->GetTransform()->SetLocalScale({s, s, s});
            }
        }
        if (_timer <= 0.0f) OnAnimationComplete();
    }
    // A playing sound holds the effect active even after the sprite is gone, so a looped one keeps
    // it alive until Stop is called. An invalid handle, as after a null clip, counts as finished.
    if (!_audioComplete) {
        if (_audioSource.IsValid()) {
            if (_audioSource.IsPlaying()) return;
            _audioComplete = true;
        } else {
            _audioComplete = true;
        }
    }
    if (_animationComplete) Stop();
}

// Reached from the countdown, the last-frame event and Stop. The reference is cleared at the end,
// so a repeated call only sets the flag again. The listener is removed before the instance goes
// back, or a later user of that pooled object could trigger this effect.
void KraxEffectAnimated::OnAnimationComplete() {
    _animationComplete = true;
    if (SpritesAnimation* a = _runtimeSpritesAnimation.Get()) {
        a->Stop();
        Unsubscribe();
        PoolManager::Destroy(a->GetSceneObject());
    }
    _runtimeSpritesAnimation = nullptr;
}

// Ends both halves at once, without a fade; the handle is cleared so that the next Play cannot
// mistake the old source for its own.
void KraxEffectAnimated::Stop() {
    _active = false;
    OnAnimationComplete();
    if (_audioSource.IsPlaying()) _audioSource.Stop();
    _audioSource.DisposeToPool();
    _audioSource = {};
}

bool KraxEffectAnimated::Validate(std::string& error) const {
    if (_spritesAnimationTemplate.Get() == nullptr) {
        error = "_spritesAnimationTemplate is not set";
        return false;
    }
    if (_sprites.empty()) {
        error = "_sprites is empty";
        return false;
    }
    return true;
}

}  // namespace Krax
