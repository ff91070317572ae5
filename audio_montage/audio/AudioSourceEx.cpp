/*
 * Plays sounds through one engine audio channel per source and tracks each sound from start to
 * finish. Playing arms an end time on the mixer's clock, and the fixed update compares the two,
 * then starts the next pass or finishes the source, so pausing, seeking and pitch changes must
 * move or disarm that end time. A source counts as paused when it, its group or the player is
 * paused, and its volume is multiplied by theirs. Finished sources go back to a pool that raises
 * their reuse id, which is how handles and running callbacks notice that a source has moved on. A
 * fallback variant makes no sound but still reports a finish on a following fixed update.
 */
#include "audio_montage/audio/AudioSourceEx.h"

#include <algorithm>
#include <cmath>

#include "audio_montage/audio/AudioGroup.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Framework::Audio {

namespace {

constexpr Engine::LogTag kTag{"[AudioSourceEx] "};
constexpr Engine::LogTag kFallbackTag{"[AudioSourceExFallback] "};
// Starts and seeks stay this far before the clip's end.
constexpr float kEndMargin = 0.01f;
// Lowest pitch SetPitch will write, so its division by the new pitch never meets zero or a
// negative number.
constexpr float kMinPitch = 0.01f;

// [0, length - margin] by max and min: std::clamp is undefined for clips shorter than the margin.
float ClampToClip(float seconds, float length) { return std::min(std::max(seconds, 0.0f), length - kEndMargin); }

AudioPlayer* Player() { return AudioPlayer::Get(); }

}  // namespace

// Copies the settings, the id and two flags. Members not listed here, such as the channel, group,
// listeners and timers, start from their defaults, so a copy does not drive the original's
// channel.
AudioSourceEx::AudioSourceEx(const AudioSourceEx& other)
    : Behaviour(other),
      useDefault3DSettings(other.useDefault3DSettings),
      groupTypeFromEditorOn(other.groupTypeFromEditorOn),
      groupTypeFromEditor(other.groupTypeFromEditor),
      playOnStart(other.playOnStart),
      autoStartLoops(other.autoStartLoops),
      autoStartPosition(other.autoStartPosition),
      autoStartDelay(other.autoStartDelay),
      _id(other._id),
      _autoDisposeWhenFinished(other._autoDisposeWhenFinished),
      _loopFromStartPosition(other._loopFromStartPosition) {}

double AudioSourceEx::DspTime() { return Engine::Audio::GetMixer().DspTime(); }

// ---- creation ----

void AudioSourceEx::Awake() {
    Engine::AudioSource* channel = GetComponent<Engine::AudioSource>();
    if (channel == nullptr) channel = GetSceneObject()->AddComponent<Engine::AudioSource>();
    // The engine must not start the channel by itself: only InternalPlay also sets the state and
    // arms the finish check.
    channel->SetPlayOnAwake(false);
    _channel = channel;
    if (groupTypeFromEditorOn) {
        if (AudioPlayer* player = Player()) player->GetGroup(groupTypeFromEditor.Group())->AddAudioSource(this);
    }
}

void AudioSourceEx::ApplyDefault3DSettings() {
    AudioPlayer* player = Player();
    Engine::AudioSource* channel = _channel.Get();
    if (player == nullptr || channel == nullptr || !player->audioSettings) return;
    const AudioSourceDefaultParameters& s = *player->audioSettings;
    if (useDefault3DSettings) {
        channel->SetRolloffMode(s.volumeRolloff);
        channel->SetDopplerLevel(s.dopplerLevel);
        channel->SetSpread(s.spread);
        channel->SetMinDistance(s.minDistance);
        channel->SetMaxDistance(s.maxDistance);
    }
}

void AudioSourceEx::Start() {
    AudioPlayer* player = Player();
    Engine::AudioSource* channel = _channel.Get();
    if (player == nullptr || channel == nullptr) return;
    ApplyDefault3DSettings();
    // A mixer already set on the channel wins over the player's default.
    if (channel->OutputAudioMixerGroup() == nullptr) {
        channel->SetOutputAudioMixerGroup(player->GetDefaultClipAudioMixer(_group.Get(), channel->Clip()));
    }
    if (!playOnStart) return;
    if (!_group) {
        kTag.Error("AudioGroup is not specified! Set AudioGroup from editor.");
        return;
    }
    _sourcePaused = false;
    RecalculateRealPausedState();
    _loops = autoStartLoops;
    _startPosition = autoStartPosition;
    // A start position past the end cancels the automatic start, whereas Play falls back to 0 in
    // that case. With a 3 s clip and a position of 5, the source stays idle.
    if (_startPosition > ClipLength()) return;
    channel->SetTime(_startPosition);
    channel->SetLoop(_loops > 0);
    // Takes the channel's own volume as the source's volume, then writes it back scaled. With 0.5
    // on the channel, a group at 0.5 and the player at 1, the channel ends up at 0.25.
    SetVolume(channel->Volume());
    if (autoStartDelay <= 0.0f) {
        InternalPlay();
    } else {
        ArmDelayedStart(autoStartDelay);
    }
}

void AudioSourceEx::InternalReset() {
    AudioPlayer* player = Player();
    Engine::AudioSource* channel = _channel.Get();
    if (player != nullptr && player->audioSettings && channel != nullptr) {
        ApplyDefault3DSettings();
        if (channel->OutputAudioMixerGroup() == nullptr) {
            channel->SetOutputAudioMixerGroup(player->audioSettings->defaultAudioMixer.Get());
        }
    }
    // Listeners belong to one use of the source. Anyone who must still hear of the disposal has to
    // be called before this, as PlaybackFinished does.
    _onFinished.Clear();
    _onLoopComplete.Clear();
    _onDisposed.Clear();
    _loopFromStartPosition = false;
    _group.Reset();
    // Each use begins with automatic return to the pool, so a caller who wants to keep the source
    // must switch it off after this reset.
    _autoDisposeWhenFinished = true;
    GetTransform()->SetPosition(Engine::Vector3{});
}

// ---- properties ----

Engine::AudioClip* AudioSourceEx::Clip() const {
    Engine::AudioSource* channel = _channel.Get();
    return channel != nullptr ? channel->Clip() : nullptr;
}

void AudioSourceEx::SetClip(Engine::AudioClip* clip) {
    if (Engine::AudioSource* channel = _channel.Get()) channel->SetClip(clip);
}

float AudioSourceEx::PlaybackPosition() const {
    Engine::AudioSource* channel = _channel.Get();
    return channel != nullptr ? channel->Time() : 0.0f;
}

void AudioSourceEx::SetPlaybackPosition(float seconds) {
    Engine::AudioSource* channel = _channel.Get();
    if (channel == nullptr || channel->Clip() == nullptr) return;
    channel->SetTime(ClampToClip(seconds, ClipLength()));
    // The old end time no longer fits the new position. A 10 s clip moved to 4 s at pitch 2 ends
    // in (10 - 4) / 2 = 3 s. An unarmed check stays off, since a paused or delayed source arms it
    // when it really plays.
    if (_audioCompleteChecking && _isPlaying) EnableFinishChecking((ClipLength() - channel->Time()) / Pitch());
}

float AudioSourceEx::ClipLength() const {
    Engine::AudioClip* clip = Clip();
    return clip != nullptr ? clip->Length() : 0.0f;
}

// Real seconds for one full pass: a 10 s clip at pitch 2 gives 5.
float AudioSourceEx::Duration() const {
    Engine::AudioSource* channel = _channel.Get();
    if (channel == nullptr || channel->Clip() == nullptr) return 0.0f;
    return ClipLength() / channel->Pitch();
}

float AudioSourceEx::Pitch() const {
    Engine::AudioSource* channel = _channel.Get();
    return channel != nullptr ? channel->Pitch() : 1.0f;
}

void AudioSourceEx::SetPitch(float pitch) {
    Engine::AudioSource* channel = _channel.Get();
    // Pitch can be changed only during playback; Play sets the starting pitch itself.
    if (channel == nullptr || !_isPlaying || pitch == channel->Pitch()) return;
    // A paused source has its check off and must keep it off. Its resume works out the end from
    // whatever pitch the channel has by then.
    const bool armed = _audioCompleteChecking;
    _audioCompleteChecking = false;
    const float newPitch = std::max(kMinPitch, pitch);
    const float oldPitch = channel->Pitch();
    channel->SetPitch(newPitch);
    if (armed) {
        // The rest of the pass ends on time at the new speed.
        const double now = DspTime();
        // With 6 s left at pitch 1, a change to pitch 2 gives 6 * 1 / 2 = 3 s left.
        _timeToClipEnd = now + (_timeToClipEnd - now) * static_cast<double>(oldPitch) / static_cast<double>(newPitch);
        _audioCompleteChecking = true;
    }
}

// A missing group or player counts as 1. A source at 0.8 with group and player both at 0.5 gives
// 0.2.
float AudioSourceEx::VolumeGlobal() const {
    AudioPlayer* player = Player();
    AudioGroup* group = _group.Get();
    return _currentVolume * (group != nullptr ? group->Volume() : 1.0f) * (player != nullptr ? player->Volume() : 1.0f);
}

float AudioSourceEx::RealVolume() const {
    AudioPlayer* player = Player();
    AudioGroup* group = _group.Get();
    // Without a group the result is silence, although VolumeGlobal would treat the missing group
    // as 1.
    if (group == nullptr || group->Muted() || (player != nullptr && player->Muted())) return 0.0f;
    return VolumeGlobal();
}

void AudioSourceEx::SetVolume(float volume) {
    // Stored unscaled and even while muted, so that the level can be worked out again once the
    // mute ends.
    _currentVolume = volume;
    Engine::AudioSource* channel = _channel.Get();
    if (channel == nullptr) return;
    AudioPlayer* player = Player();
    AudioGroup* group = _group.Get();
    const bool muted = (group != nullptr && group->Muted()) || (player != nullptr && player->Muted());
    channel->SetVolume(muted ? 0.0f : VolumeGlobal());
}

// Maps 0 to 0 and 1 to 1 with a curve between them: 0.5 gives about 0.41.
void AudioSourceEx::SetVolumeLogarithmic(float value) { SetVolume(std::pow(2.0f, value) - 1.0f); }

bool AudioSourceEx::Muted() const {
    AudioPlayer* player = Player();
    AudioGroup* group = _group.Get();
    Engine::AudioSource* channel = _channel.Get();
    // A silent channel with a positive requested volume reads as muted. That covers SetMuted,
    // which stores no flag, and also a group or player volume of zero.
    if (_isPlaying && channel != nullptr && channel->Volume() <= 0.0f && _currentVolume > 0.0f) return true;
    return (group != nullptr && group->Muted()) || (player != nullptr && player->Muted());
}

void AudioSourceEx::SetMuted(bool muted) {
    Engine::AudioSource* channel = _channel.Get();
    if (channel == nullptr) return;
    AudioPlayer* player = Player();
    AudioGroup* group = _group.Get();
    // Unmuting the source cannot override a mute on its group or player.
    const bool off = muted || (group != nullptr && group->Muted()) || (player != nullptr && player->Muted());
    channel->SetVolume(off ? 0.0f : VolumeGlobal());
}

bool AudioSourceEx::OthersPaused() const {
    AudioPlayer* player = Player();
    AudioGroup* group = _group.Get();
    return (player != nullptr && player->Paused()) || (group != nullptr && group->Paused());
}

void AudioSourceEx::RecalculateRealPausedState() { _realPaused = OthersPaused() || _sourcePaused; }

void AudioSourceEx::SetPaused(bool paused) {
    // Asks the group and player afresh, while _realPaused still holds the state from the last
    // recalculation. Comparing the two shows whether this call pauses, resumes or changes nothing,
    // so it also serves after a group or player change.
    const bool others = OthersPaused();
    Engine::AudioSource* channel = _channel.Get();
    if (_realPaused) {
        // Only a channel that started and has not finished comes back: a
        // pending delayed start waits for its own time instead.
        if (!paused && !others && channel != nullptr && channel->Clip() != nullptr && _isPlaying && _channelStarted) {
            channel->SetTime(ClampToClip(_pausedAt, ClipLength()));
            channel->Play();
            // The end time is rebuilt from the saved position: paused at 4 s of a 10 s clip at
            // pitch 2, the sound has 3 s left.
            EnableFinishChecking((ClipLength() - _pausedAt) / channel->Pitch());
        }
    } else if (paused || others) {
        if (channel != nullptr) {
            _pausedAt = channel->Time();
            channel->Pause();
        }
        // The mixer's clock does not wait for this source, so an armed check would finish the
        // sound during the pause.
        _audioCompleteChecking = false;
    }
    // Updated last, because the branches above need the previous _realPaused.
    _sourcePaused = paused;
    RecalculateRealPausedState();
}

void AudioSourceEx::AttachTo(Engine::Transform* parent) {
    // No parent given means the group's transform. With no group either, the source is detached.
    if (parent == nullptr && _group) parent = _group->GetTransform();
    GetTransform()->SetParent(parent, true);
}

void AudioSourceEx::AttachToGroup() {
    if (_group) GetTransform()->SetParent(_group->GetTransform(), true);
}

// The delay is in real seconds, so callers divide the remaining clip time by the pitch first.
void AudioSourceEx::EnableFinishChecking(double delay) {
    _timeToClipEnd = DspTime() + delay;
    _audioCompleteChecking = true;
}

void AudioSourceEx::ArmDelayedStart(float delaySeconds) {
    _delayedPlay = true;
    // Delays run on the fixed-step clock, unlike clip ends, which use the mixer's clock.
    _delayedPlayTimeout = Engine::Time::FixedTime() + delaySeconds;
    // A delayed start counts as playing, so every Stop and fade reaches it.
    _isPlaying = true;
}

// ---- playing ----

bool AudioSourceEx::Play(float vol, float pan, int loops, float playFromPos, float pitch, float delaySeconds,
                         Engine::AudioMixerGroup* mixerGroup, bool ignorePlayInterval) {
    if (!_group) {
        kTag.Error("AudioGroup is not specified! Add AudioSource to any AudioGroup before play.");
        return false;
    }
    if (_disposed) {
        Engine::AudioClip* clip = Clip();
        kTag.Error(std::string("AudioSource already disposed. ") + (clip != nullptr ? clip->Name() : std::string()));
        return false;
    }
    AudioPlayer* player = Player();
    // Checked before any state changes, so a refusal leaves a sound already running on this source
    // untouched.
    if (!ignorePlayInterval && player != nullptr && !player->CanBePlayed(Clip())) return false;
    if (_fading) {
        const bool keep = _autoDisposeWhenFinished;
        // Stop would otherwise send the source back to the pool while it is being started again.
        // The finish listeners are still called for the faded sound.
        _autoDisposeWhenFinished = false;
        _fading = false;
        Stop();
        _autoDisposeWhenFinished = keep;
    }
    // A new play lifts the source's own pause, but a paused group or player still holds it.
    _sourcePaused = false;
    RecalculateRealPausedState();
    _loops = loops;
    _startPosition = playFromPos;
    Engine::AudioSource* channel = _channel.Get();
    channel->SetSpatialBlend(0.0f);
    channel->SetSpatialize(false);
    channel->SetPanStereo(pan);
    channel->SetPitch(pitch);
    const float length = ClipLength();
    // For a 10 s clip, 12 starts at 0, 9.995 starts at 9.99 and -1 starts at 0.
    channel->SetTime(playFromPos > length ? 0.0f : ClampToClip(playFromPos, length));
    // The channel loops without a count for any positive number; OnSoundComplete counts the passes
    // and ends them.
    channel->SetLoop(loops > 0);
    channel->SetOutputAudioMixerGroup(mixerGroup != nullptr ? mixerGroup
                                      : player != nullptr   ? player->GetDefaultClipAudioMixer(_group.Get(), Clip())
                                                            : nullptr);
    SetVolume(vol);
    if (delaySeconds <= 0.0f) {
        // Drops a delay left by an earlier Play, which would otherwise start the sound a second
        // time.
        _delayedPlay = false;
        InternalPlay();
    } else {
        ArmDelayedStart(delaySeconds);
    }
    return true;
}

bool AudioSourceEx::Play3D(float vol, int loops, float playFromPos, float pitch, float delaySeconds,
                           Engine::AudioMixerGroup* mixerGroup, bool ignorePlayInterval) {
    if (!_group) {
        kTag.Error("AudioGroup is not specified! Add AudioSource to any AudioGroup before play.");
        return false;
    }
    // Play overwrites the pan, so the present value is read first and passed back in.
    const float pan = _channel ? _channel->PanStereo() : 0.0f;
    if (!Play(vol, pan, loops, playFromPos, pitch, delaySeconds, mixerGroup, ignorePlayInterval)) return false;
    // Has to follow Play, which resets both settings to flat sound.
    _channel->SetSpatialBlend(1.0f);
    _channel->SetSpatialize(true);
    return true;
}

void AudioSourceEx::InternalPlay() {
    _isPlaying = true;
    _channelStarted = true;
    Engine::AudioSource* channel = _channel.Get();
    channel->Play();
    // Reported when the channel starts, so a delayed sound registers at the end of its delay and
    // not at the Play call.
    if (AudioPlayer* player = Player()) player->RegisterPlay(channel->Clip());
    if (_realPaused) {
        // Armed under a pause: the resume starts at this play's start, not at an older pause's position.
        _pausedAt = channel->Time();
        channel->Pause();
        // If the group or player pause has ended since _realPaused was worked out, this resumes at
        // once and arms the finish check. Otherwise the channel stays held.
        SetPaused(_sourcePaused);
        return;
    }
    EnableFinishChecking((ClipLength() - channel->Time()) / channel->Pitch());
}

void AudioSourceEx::InternalFixedUpdate() {
    // The delay keeps running during a pause. A start due at 2 s and paused from 1 s to 5 s
    // happens on the first step after the pause ends.
    if (_delayedPlay && !OthersPaused() && !_sourcePaused && _delayedPlayTimeout <= Engine::Time::FixedTime()) {
        _delayedPlay = false;
        InternalPlay();
    }
    if (_audioCompleteChecking && _timeToClipEnd <= DspTime()) {
        // Cleared before the call, because OnSoundComplete arms the check again for the next pass.
        _audioCompleteChecking = false;
        OnSoundComplete();
    }
    RunFadeStep();
}

void AudioSourceEx::RunFadeStep() {
    // A pause freezes the fade timer, so the fade goes on from the same level afterwards.
    if (!_fading || _realPaused) return;
    // A sound that ended during its fade drops the fade here, without its closing action.
    if (!_isPlaying) {
        _fading = false;
        return;
    }
    _fadeTimer -= Engine::Time::FixedDeltaTime();
    if (_fadeTimer <= 0.0f) {
        _fading = false;
        // Sets the exact target, since the last step seldom lands on it.
        SetVolume(_fadingTo);
        EndFadeAction(_audioFadeCompleteAction);
        return;
    }
    // Halfway values are linear: with 0.5 s left of a 2 s fade from 1 to 0, t is 0.75 and the
    // volume 0.25.
    const float t = _fadeDuration > 0.0f ? std::clamp(1.0f - _fadeTimer / _fadeDuration, 0.0f, 1.0f) : 1.0f;
    SetVolume(_fadingFrom + (_fadingTo - _fadingFrom) * t);
}

// Action values other than Pause and Stop leave the sound playing at its final volume.
void AudioSourceEx::EndFadeAction(AudioFadeEffectCompleteAction action) {
    if (action == AudioFadeEffectCompleteAction::Pause) SetPaused(true);
    if (action == AudioFadeEffectCompleteAction::Stop) Stop();
}

void AudioSourceEx::OnSoundComplete() {
    // Both 0 and 1 loops give one pass; 3 goes to 2, 1 and 0, which makes three passes.
    --_loops;
    if (_loops <= 0) {
        PlaybackFinished(false);
        return;
    }
    const int reuse = _reuseId;
    _onLoopComplete.Invoke();
    // A listener may have stopped, returned or re-taken the source.
    if (!_isPlaying || _reuseId != reuse || _disposed) return;
    Engine::AudioSource* channel = _channel.Get();
    const float start = _loopFromStartPosition ? _startPosition : 0.0f;
    const float length = ClipLength();
    if (!channel->IsPlaying()) {
        channel->Play();
        const float t = start + channel->Time();
        channel->SetTime(t < length ? t : start);
    } else if (_loopFromStartPosition && _startPosition > 0.0f) {
        // The looping channel has already wrapped to the clip's beginning, so its time is the
        // overrun into the new pass. With a start of 4 s and 0.02 s elapsed, it moves to 4.02 s.
        const float t = start + channel->Time();
        channel->SetTime(t < length ? t : start);
    }
    // Measured from the real position, so the lateness of the fixed step does not add up over
    // passes.
    EnableFinishChecking((length - channel->Time()) / channel->Pitch());
}

void AudioSourceEx::PlaybackFinished(bool manuallyStopped) {
    // State is cleared before the listeners run, so one of them can start a new sound on this
    // source straight away.
    _sourcePaused = false;
    _isPlaying = false;
    _channelStarted = false;
    RecalculateRealPausedState();
    // Needed even at a natural end, because a looping channel would otherwise carry on past the
    // last pass.
    if (Engine::AudioSource* channel = _channel.Get()) channel->Stop();
    const int reuse = _reuseId;
    _onFinished.Invoke(this, manuallyStopped);
    // A listener may have re-taken the source for a new sound: leave that alone.
    if (_reuseId != reuse || _isPlaying) return;
    if (_autoDisposeWhenFinished) {
        if (!_disposed) {
            // Must come before InternalReset, which clears these listeners.
            _onDisposed.Invoke(this);
            _onDisposed.Clear();
        }
        InternalReset();
        if (AudioSourcesPool* pool = AudioSourcesPool::Get()) pool->DisposeAudioSourceEx(this);
    }
}

bool AudioSourceEx::Stop() {
    if (!_isPlaying) return false;
    // All flags are cleared before PlaybackFinished, so a sound started by a listener keeps the
    // flags it sets.
    _delayedPlay = false;
    _fading = false;
    _pausedAt = 0.0f;
    _audioCompleteChecking = false;
    PlaybackFinished(true);
    return true;
}

void AudioSourceEx::DisposeToPool() {
    if (GetSceneObject() == nullptr || !GetSceneObject()->IsAlive()) return;
    // With automatic disposal on, this may already return the source to the pool. The disposed
    // checks below then keep the listeners and the pool from handling it twice.
    Stop();
    // Repeated here because Stop returns early, clearing nothing, when the source is not playing.
    _fading = false;
    _delayedPlay = false;
    _audioCompleteChecking = false;
    if (!_disposed) {
        _onDisposed.Invoke(this);
        _onDisposed.Clear();
    }
    if (AudioSourcesPool* pool = AudioSourcesPool::Get()) pool->DisposeAudioSourceEx(this);
}

// Ends the sound as if it had run out: listeners receive false for manuallyStopped.
void AudioSourceEx::FinishWithoutSound() {
    if (!_isPlaying) return;
    _delayedPlay = false;
    _fading = false;
    _audioCompleteChecking = false;
    PlaybackFinished(false);
}

// ---- fades ----

void AudioSourceEx::Fade(float duration, float fromVolume, float toVolume, AudioFadeEffectCompleteAction endEffect) {
    // Without a player, group or channel the call has no effect, and the closing action never
    // runs.
    if (Player() == nullptr || !_group || !_channel) return;
    _fadingFrom = fromVolume;
    _fadingTo = toVolume;
    _audioFadeCompleteAction = endEffect;
    _fadeDuration = duration;
    _fadeTimer = duration;
    _fading = true;
    // Applies the first level now instead of waiting for the next fixed step.
    SetVolume(fromVolume);
}

void AudioSourceEx::Fade(float duration, AudioFadeEffectVolume fromVolume, float toVolume,
                         AudioFadeEffectCompleteAction endEffect) {
    Fade(duration, GetFadeVolumeFromEnum(fromVolume), toVolume, endEffect);
}

void AudioSourceEx::Fade(float duration, AudioFadeEffectVolume fromVolume, AudioFadeEffectVolume toVolume,
                         AudioFadeEffectCompleteAction endEffect) {
    const float from = GetFadeVolumeFromEnum(fromVolume);
    Fade(duration, from, GetFadeVolumeFromEnum(toVolume), endEffect);
}

void AudioSourceEx::Fade(float duration, float fromVolume, AudioFadeEffectVolume toVolume,
                         AudioFadeEffectCompleteAction endEffect) {
    Fade(duration, fromVolume, GetFadeVolumeFromEnum(toVolume), endEffect);
}

// Starts from the present volume, so it can take over from a running fade without a jump.
void AudioSourceEx::Fade(float duration, float toVolume, AudioFadeEffectCompleteAction endEffect) {
    Fade(duration, _currentVolume, toVolume, endEffect);
}

// The volume stays where the fade had reached; it does not jump to the target.
void AudioSourceEx::StopFade(bool executeCompleteAction) {
    if (!_fading) return;
    _fading = false;
    if (executeCompleteAction) EndFadeAction(_audioFadeCompleteAction);
}

float AudioSourceEx::GetFadeVolumeFromEnum(AudioFadeEffectVolume value) const {
    switch (value) {
        case AudioFadeEffectVolume::Zero: return 0.0f;
        case AudioFadeEffectVolume::One: return 1.0f;
        // The source's own volume, before group and player scaling, because SetVolume applies that
        // scaling to the result.
        case AudioFadeEffectVolume::CurrentVolume: return _currentVolume;
        case AudioFadeEffectVolume::ProxyVolume: return _proxyVolume;
        case AudioFadeEffectVolume::TakeFromStack: return 0.0f;  // sources have no volume stack
    }
    return 0.0f;
}

// ---- the fallback ----

void AudioSourceExFallback::Awake() {
    Engine::AudioSource* channel = GetComponent<Engine::AudioSource>();
    if (channel == nullptr) channel = GetSceneObject()->AddComponent<Engine::AudioSource>();
    channel->SetPlayOnAwake(false);
    _channel = channel;
    _autoDisposeWhenFinished = false;
    _sourcePaused = false;
    _isPlaying = false;
}

// The argument is ignored: automatic disposal ends up on whatever is passed.
void AudioSourceExFallback::SetAutoDisposeWhenFinished(bool) {
    kFallbackTag.Error(
        "AutoDisposeWhenFinished option is not supported in fallback mode! Try set 'ignorePlayInterval = true' "
        "before playing audio!");
    _autoDisposeWhenFinished = true;
}

// There is no sound to hold, so only the flags change. They still hold back fades and delayed
// starts, but not a queued finish.
void AudioSourceExFallback::SetPaused(bool paused) {
    _sourcePaused = paused;
    RecalculateRealPausedState();
}

void AudioSourceExFallback::InternalReset() {
    _onFinished.Clear();
    _onLoopComplete.Clear();
    _queuedStop = false;
    _fading = false;
    _group.Reset();
    _autoDisposeWhenFinished = true;
    GetTransform()->SetPosition(Engine::Vector3{});
}

bool AudioSourceExFallback::StartSilently(int loops) {
    _sourcePaused = false;
    _fading = false;
    _queuedStop = false;
    if (loops > 0) {
        kFallbackTag.Error(
            "Loop > 0 mode is not supported in fallback mode! Try set 'ignorePlayInterval = true' before playing "
            "audio!");
    }
    // Queues the finish instead of calling listeners here, so the caller can attach them after
    // Play returns.
    InternalPlay();
    RecalculateRealPausedState();
    return true;
}

bool AudioSourceExFallback::Play(float, float, int loops, float, float, float, Engine::AudioMixerGroup*, bool) {
    return StartSilently(loops);
}

bool AudioSourceExFallback::Play3D(float, int loops, float, float, float, Engine::AudioMixerGroup*, bool) {
    return StartSilently(loops);
}

void AudioSourceExFallback::InternalPlay() {
    _isPlaying = true;
    _queuedStop = true;
}

void AudioSourceExFallback::InternalFixedUpdate() {
    if (_delayedPlay && !OthersPaused() && !_sourcePaused && _delayedPlayTimeout <= Engine::Time::FixedTime()) {
        _delayedPlay = false;
        InternalPlay();
    }
    if (_queuedStop) {
        // Cleared first, so a Play made by a finish listener can queue its own finish.
        _queuedStop = false;
        if (_isPlaying) {
            _delayedPlay = false;
            _fading = false;
            _pausedAt = 0.0f;
            const int reuse = _reuseId;
            PlaybackFinished(false);
            // The instance now serves another use, whose fade must not be advanced by this step.
            if (_reuseId != reuse) return;
        }
    }
    RunFadeStep();
}

bool AudioSourceExFallback::Stop() {
    if (!_isPlaying) return false;
    _delayedPlay = false;
    _fading = false;
    _pausedAt = 0.0f;
    // A finish still queued does no harm: the next update clears it and skips the rest while
    // _isPlaying is false.
    PlaybackFinished(true);
    return true;
}

void AudioSourceExFallback::PlaybackFinished(bool manuallyStopped) {
    _sourcePaused = false;
    _isPlaying = false;
    RecalculateRealPausedState();
    const int reuse = _reuseId;
    _onFinished.Invoke(this, manuallyStopped);
    if (_reuseId != reuse || _isPlaying) return;
    if (_autoDisposeWhenFinished) {
        InternalReset();
        // Fallback instances go back to the player, not to the pool of real sources.
        AudioPlayer::DisposeFallbackInstance(this);
    }
}

void AudioSourceExFallback::DisposeToPool() {
    Stop();
    AudioPlayer::DisposeFallbackInstance(this);
}

// ---- the pool ----

void AudioSourcesPool::AwakeUniqueInstance() { GetSceneObject()->SetName("AudioSourceEx Pool"); }

AudioSourceEx* AudioSourcesPool::CreateAudioSourceEx(bool /*setDontSave*/) {
    // Nothing of ours is saved with scenes, so the don't-save flag has nothing to mark.
    Engine::SceneObject* object = Engine::SceneObject::Create("AudioSourceEx");
    auto* source = object->AddComponent<AudioSourceEx>();
    // Awake creates the channel, so this relies on AddComponent having run Awake before it
    // returns.
    source->Channel()->SetPlayOnAwake(false);
    // Counts as disposed until GetAudioSourceEx hands it out.
    source->MarkDisposed(true);
    return source;
}

// Reuses the source that has waited longest, skipping entries whose object is gone, and creates
// one only when the queue is empty. _head marks the next entry, so taking one moves no others.
AudioSourceEx* AudioSourcesPool::GetAudioSourceEx(Engine::Transform* parent) {
    AudioSourceEx* source = nullptr;
    while (_head < _list.size() && source == nullptr) source = _list[_head++].Get();
    if (_head == _list.size()) {
        _list.clear();
        _head = 0;
    }
    if (source == nullptr) {
        source = CreateAudioSourceEx(true);
        // The id is given once and kept through every reuse; the reuse id tells the uses apart.
        source->SetID(_uniqueId++);
    }
    source->MarkDisposed(false);
    source->InternalReset();
    source->GetTransform()->SetParent(parent, true);
    source->GetSceneObject()->SetActive(true);
    return source;
}

void AudioSourcesPool::DisposeAudioSourceEx(AudioSourceEx* source) {
    // Ignoring a second disposal keeps a source from being queued twice and handed to two users.
    if (source == nullptr || source->IsDisposed()) return;
    source->MarkDisposed(true);
    // Handles taken during the finished use stop matching from here on.
    source->IncreaseReuseId();
    source->SetClip(nullptr);
    source->GetTransform()->SetParent(GetTransform(), true);
    source->GetSceneObject()->SetActive(false);
    // Drops used entries only when the list is full, which avoids growing it. With 8 of 8 slots
    // filled and _head at 5, the 3 waiting entries move to the front.
    if (_head > 0 && _list.size() == _list.capacity()) {
        _list.erase(_list.begin(), _list.begin() + static_cast<std::ptrdiff_t>(_head));
        _head = 0;
    }
    _list.emplace_back(source);
}

// ---- handles ----

bool AudioSourceExRef::IsValid() const {
    AudioSourceEx* source = _audioSourceEx.Get();
    // Fails both when the source is destroyed and when it has gone back to the pool since the
    // handle was made.
    return source != nullptr && source->ReuseId() == _reuseId;
}

void AudioSourceExRef::AttachTo(Engine::Transform* parent) {
    // A null parent detaches the source here; it does not fall back to the group as the source's
    // own AttachTo does.
    if (IsValid()) _audioSourceEx->GetTransform()->SetParent(parent, true);
}

bool AudioSourceExRef::Equals(const IAudioSourceEx* other) const {
    // A handle that is no longer valid compares equal to null.
    if (other == nullptr) return !IsValid();
    if (const auto* handle = dynamic_cast<const AudioSourceExRef*>(other)) {
        // Raw pointers let two handles from the same use stay equal after their source is gone.
        return _reuseId == handle->_reuseId && _audioSourceEx.RawPointer() == handle->_audioSourceEx.RawPointer();
    }
    if (const auto* source = dynamic_cast<const AudioSourceEx*>(other)) {
        return _audioSourceEx.Get() == source && source->ReuseId() == _reuseId;
    }
    return ID() == other->ID();
}

void AudioSourceExRef::DisposeToPool() {
    // A handle from an earlier use must not dispose a source that now plays for someone else.
    if (IsValid()) _audioSourceEx->DisposeToPool();
    _audioSourceEx.Reset();
}

std::size_t AudioSourceExRef::Hash() const {
    // Built from the same reuse id and pointer that Equals compares between handles, so equal
    // handles hash alike. DisposeToPool changes the hash by dropping the pointer.
    std::size_t h = static_cast<std::size_t>(_reuseId) * 397u;
    if (_audioSourceEx.RawPointer() != nullptr) h ^= _audioSourceEx.Hash();
    return h;
}

}  // namespace Framework::Audio
