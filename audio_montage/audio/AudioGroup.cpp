/*
 * Applies volume, mute, pause and fades to the sound sources that belong to a group. Sources are
 * entered in _ownedSounds, but a source's own Group() decides whether it still belongs, so stale
 * entries are passed over until UpdateGroup removes them. UpdateGroup also advances the group's
 * volume fade, which reaches the sources through SetVolume. The volume stack lets callers save a
 * level and return to it later, directly or as an end point of a fade.
 */
#include "audio_montage/audio/AudioGroup.h"

#include <algorithm>

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Framework::Audio {

void AudioGroup::Awake() {}

bool AudioGroup::IsOwner(const AudioSourceEx* source) const { return source != nullptr && source->Group() == this; }

template <typename F>
void AudioGroup::ForOwned(F&& f) {
    // By index over a count taken first: a listener may append to the list.
    const std::size_t count = _ownedSounds.size();
    for (std::size_t i = count; i-- > 0;) {
        // A callback may also shorten the list, which would leave this index past its end.
        if (i >= _ownedSounds.size()) continue;
        AudioSourceEx* source = _ownedSounds[i].Get();
        if (IsOwner(source)) f(*source);
    }
}

void AudioGroup::SetVolume(float volume) {
    _volume = volume;
    // Each source is given its own volume again, after the group's value is stored, so that it can
    // take the new group volume into account.
    ForOwned([](AudioSourceEx& s) { s.SetVolume(s.Volume()); });
}

void AudioGroup::SetMuted(bool muted) {
    _muted = muted;
    AudioPlayer* player = AudioPlayer::Get();
    // Mute flags combine with OR: unmuting the group leaves its sources muted while the player is
    // muted.
    const bool playerMuted = player != nullptr && player->Muted();
    ForOwned([&](AudioSourceEx& s) { s.SetMuted(playerMuted || muted); });
}

void AudioGroup::SetPaused(bool paused) {
    _paused = paused;
    // Passes on each source's own flag rather than the group's, so a source paused by itself stays
    // paused when the group resumes.
    ForOwned([](AudioSourceEx& s) { s.SetPaused(s.Paused()); });
}

AudioSourceEx* AudioGroup::GetAudioSource(Engine::Transform* parent, bool setAutoDisposeWhenFinished) {
    AudioSourcesPool* pool = AudioSourcesPool::Get();
    AudioSourceEx* source = pool->GetAudioSourceEx(parent != nullptr ? parent : GetTransform());
    source->SetAutoDisposeWhenFinished(setAutoDisposeWhenFinished);
    AddAudioSource(source);
    return source;
}

void AudioGroup::AddAudioSource(AudioSourceEx* source) {
    if (source == nullptr) return;
    // Set before the search, because a source coming back may still have an old entry here and
    // only needs its group restored. A second entry would make every pass handle it twice.
    source->SetGroup(this);
    for (const auto& owned : _ownedSounds) {
        if (owned.Get() == source) return;
    }
    _ownedSounds.emplace_back(source);
}

void AudioGroup::UpdateGroup() {
    AudioSourcesPool* pool = AudioSourcesPool::Get();
    const Engine::Transform* poolTransform = pool != nullptr ? pool->GetTransform() : nullptr;
    // Going backwards, an erase shifts only entries that have already been checked.
    for (std::size_t i = _ownedSounds.size(); i-- > 0;) {
        AudioSourceEx* s = _ownedSounds[i].Get();
        // A source parented to the pool's transform counts as returned, even if it still names
        // this group.
        const bool gone = s == nullptr || s->Group() != this || s->IsDisposed() ||
                          (poolTransform != nullptr && s->GetTransform()->Parent() == poolTransform);
        if (gone) _ownedSounds.erase(_ownedSounds.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!_fading) return;
    _fadeTimer -= Engine::Time::DeltaTime();
    // The end value is set exactly, without rounding from the interpolation. A fade of duration 0
    // also ends here, at the first update after it starts.
    if (_fadeTimer <= 0.0f) {
        _fading = false;
        SetVolume(_fadingTo);
        return;
    }
    const float t = _fadeDuration > 0.0f ? std::clamp(1.0f - _fadeTimer / _fadeDuration, 0.0f, 1.0f) : 1.0f;
    // From 1 to 0 over 2 s with 0.5 s left, t is 0.75 and the volume 0.25.
    SetVolume(_fadingFrom + (_fadingTo - _fadingFrom) * t);
}

void AudioGroup::InternalFixedUpdate() {
    const std::size_t count = _ownedSounds.size();
    for (std::size_t i = count; i-- > 0;) {
        if (i >= _ownedSounds.size()) continue;
        AudioSourceEx* s = _ownedSounds[i].Get();
        // A source that went to another group or back to the pool is not ours to drive.
        if (IsOwner(s) && !s->IsDisposed()) s->InternalFixedUpdate();
    }
}

void AudioGroup::Stop() {
    ForOwned([](AudioSourceEx& s) {
        if (s.IsPlaying()) s.Stop();
    });
    _paused = false;
}

void AudioGroup::FadeAudioSources(float duration, float fromVolume, float toVolume,
                                  AudioFadeEffectCompleteAction endEffect) {
    ForOwned([&](AudioSourceEx& s) {
        if (s.IsPlaying()) s.Fade(duration, fromVolume, toVolume, endEffect);
    });
}

void AudioGroup::FadeAudioSources(float duration, float toVolume, AudioFadeEffectCompleteAction endEffect) {
    ForOwned([&](AudioSourceEx& s) {
        // Every source starts from its own volume, whereas the overload above gives all of them
        // the same start.
        if (s.IsPlaying()) s.Fade(duration, s.Volume(), toVolume, endEffect);
    });
}

float AudioGroup::GetFadeVolumeFromEnum(AudioFadeEffectVolume value) {
    switch (value) {
        case AudioFadeEffectVolume::Zero: return 0.0f;
        case AudioFadeEffectVolume::One: return 1.0f;
        case AudioFadeEffectVolume::CurrentVolume: return _volume;
        case AudioFadeEffectVolume::ProxyVolume: return _proxyVolume;
        // Reading this value removes it from the stack. An empty stack yields the current volume.
        case AudioFadeEffectVolume::TakeFromStack: {
            if (_volumeStack.empty()) return _volume;
            const float v = _volumeStack.back();
            _volumeStack.pop_back();
            return v;
        }
    }
    return _volume;
}

// Only records the fade; the volume first moves at the next UpdateGroup.
void AudioGroup::StartFade(float from, float to, float duration) {
    _fadingFrom = from;
    _fadingTo = to;
    _fadeDuration = duration;
    _fadeTimer = duration;
    _fading = true;
}

void AudioGroup::FadeGroupVolume(float duration, float fromVolume, float toVolume) {
    StopGroupVolumeFading(true);
    StartFade(fromVolume, toVolume, duration);
}

void AudioGroup::FadeGroupVolume(float duration, float toVolume, AudioFadeEffectCompleteAction /*endEffect*/) {
    StopGroupVolumeFading(true);
    // Stopping a running fade jumps to its target, and _volume is read after that. Halfway from 1
    // to 0, the new fade starts at 0.
    StartFade(_volume, toVolume, duration);
}

void AudioGroup::FadeGroupVolume(float duration, AudioFadeEffectVolume fromVolume, float toVolume) {
    // Resolved before the running fade is stopped, so CurrentVolume means the level reached so far
    // and not the old target.
    const float from = GetFadeVolumeFromEnum(fromVolume);
    StopGroupVolumeFading(true);
    StartFade(from, toVolume, duration);
}

void AudioGroup::FadeGroupVolume(float duration, float fromVolume, AudioFadeEffectVolume toVolume) {
    const float to = GetFadeVolumeFromEnum(toVolume);
    StopGroupVolumeFading(true);
    StartFade(fromVolume, to, duration);
}

void AudioGroup::FadeGroupVolume(float duration, AudioFadeEffectVolume fromVolume, AudioFadeEffectVolume toVolume) {
    // The order matters when both ends come from the stack: with 0.2 pushed before 0.8, the fade
    // runs from 0.8 to 0.2.
    const float from = GetFadeVolumeFromEnum(fromVolume);
    const float to = GetFadeVolumeFromEnum(toVolume);
    StopGroupVolumeFading(true);
    StartFade(from, to, duration);
}

void AudioGroup::FadeGroupVolume(float duration, AudioFadeEffectVolume toVolume) {
    // Read before the stop, so halfway from 1 to 0 this fade starts at 0.5.
    const float from = _volume;
    const float to = GetFadeVolumeFromEnum(toVolume);
    StopGroupVolumeFading(true);
    StartFade(from, to, duration);
}

// Without setFinalValue the volume stays at the level the fade had reached.
void AudioGroup::StopGroupVolumeFading(bool setFinalValue) {
    if (!_fading) return;
    _fading = false;
    if (setFinalValue) SetVolume(_fadingTo);
}

// During a fade the target is saved, so a later restore returns to the settled level and not to a
// passing one.
void AudioGroup::PushVolumeToStack() { _volumeStack.push_back(_fading ? _fadingTo : _volume); }

bool AudioGroup::PopVolumeFromStack() {
    if (_volumeStack.empty()) return false;
    const float v = _volumeStack.back();
    _volumeStack.pop_back();
    SetVolume(v);
    return true;
}

// Removes the value as well, but leaves the group's volume alone. On an empty stack the output is
// set to 0 and the result is false.
bool AudioGroup::GetVolumeFromStack(float& volume) {
    if (_volumeStack.empty()) {
        volume = 0.0f;
        return false;
    }
    volume = _volumeStack.back();
    _volumeStack.pop_back();
    return true;
}

// Works on the proxy volume each source keeps for itself; the group's _proxyVolume is not
// involved.
void AudioGroup::AudioSourcesVolumeToProxy() {
    ForOwned([](AudioSourceEx& s) { s.VolumeToProxy(); });
}

void AudioGroup::AudioSourcesVolumeFromProxy() {
    ForOwned([](AudioSourceEx& s) { s.VolumeFromProxy(); });
}

}  // namespace Framework::Audio
