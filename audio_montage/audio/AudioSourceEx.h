/*
 * Gives callers handles to sound sources that are taken from a pool, played, and queued again for
 * later sounds. A call on a handle passes a validity check and then reaches the source, which
 * keeps the state of the sound (volume, pause, delay, loop and fade fields) beside the engine
 * channel it drives. The reuse id ties handle and source together: the handle copies it when it is
 * built, so it has to be taken after the pool hands the source out and before the source is
 * reused. The silent fallback shares the source's type, so callers treat both alike. Two clocks
 * are in use, physics-step time for delayed starts and the DSP clock for pass ends, and their
 * values must not be mixed.
 */
#pragma once
// Pooled sound sources. AudioSourceEx wraps one engine AudioSource (its
// channel) and adds a group, a pass count whose pass ends are found on the
// DSP clock, a start position repeats can return to, a delayed start in
// physics-step time, layered volume, mute and pause, fades, and a return to
// the pool when it finishes. Each return raises the source's reuse id, so
// every AudioSourceExRef taken before reads as invalid and does nothing.
//
//   AudioSourceExRef h = AudioPlayer2D::PlaySound(clip);
//   h.Fade(0.5f, 0.0f, AudioFadeEffectCompleteAction::Stop);   // a no-op once the sound has ended
#include <cstdint>
#include <vector>

#include "audio_montage/audio/AudioGroupID.h"
#include "audio_montage/audio/IAudioSourceEx.h"
#include "engine/audio/AudioSource.h"
#include "framework/services/Singletons.h"

namespace Framework::Audio {

class AudioGroup;
class AudioPlayer;
class AudioSourceEx;

// Play, Play3D, Stop, SetPaused and the internal steps stay virtual so that the silent fallback
// can replace them. PlayInfinite, the fades and the proxy volume calls are final, so they run the
// same code for both kinds of source, and a change to them reaches the fallback too.
class AudioSourceEx : public Engine::Behaviour, public IAudioSourceEx {
    SA_COMPONENT(AudioSourceEx, "Framework.Audio.AudioSourceEx", Engine::Behaviour)

public:
    // Has to be spelled out, because declaring the copy constructor below suppresses the implicit
    // default constructor.
    AudioSourceEx() = default;
    // Declaring it also suppresses the implicit move constructor, so moving from a source ends up
    // in this copy.
    AudioSourceEx(const AudioSourceEx& other);

    int ID() const override { return _id; }
    void SetID(int id) { _id = id; }
    int ReuseId() const { return _reuseId; }
    // The event is a member of the source, so its address stays the same from one use to the next.
    // A caller that keeps this pointer past the end of its sound reaches the event of whichever
    // sound uses the source next; asking through the handle avoids that.
    AudioFinishedEvent* OnFinished() const override { return &_onFinished; }
    AudioLoopEvent* OnLoopComplete() const override { return &_onLoopComplete; }
    AudioDisposedEvent* OnDisposed() const override { return &_onDisposed; }

    Engine::AudioClip* Clip() const override;
    void SetClip(Engine::AudioClip* clip) override;
    Engine::AudioSource* Channel() const override { return _channel.Get(); }
    AudioGroup* Group() const { return _group.Get(); }
    // Only stores the reference. Nothing is reparented or recalculated here, so moving the object
    // under the group takes a separate AttachToGroup call.
    void SetGroup(AudioGroup* group) { _group = group; }

    float PlaybackPosition() const override;
    void SetPlaybackPosition(float seconds) override;
    bool LoopFromStartPosition() const override { return _loopFromStartPosition; }
    void SetLoopFromStartPosition(bool on) override { _loopFromStartPosition = on; }
    bool AutoDisposeWhenFinished() const override { return _autoDisposeWhenFinished; }
    void SetAutoDisposeWhenFinished(bool on) override { _autoDisposeWhenFinished = on; }
    bool IsDisposed() const override { return _disposed; }
    bool IsFallback() const override { return false; }

    float RealVolume() const override;
    float VolumeGlobal() const override;
    void SetVolumeLogarithmic(float value) override;
    // Returns the stored volume of this source alone and does not read the channel.
    float Volume() const override { return _currentVolume; }
    void SetVolume(float volume) override;
    float Pitch() const override;
    void SetPitch(float pitch) override;
    float ClipLength() const override;
    float Duration() const override;
    bool Muted() const override;
    void SetMuted(bool muted) override;
    // Reads the pause flag of this source alone. EffectivelyPaused reads _realPaused instead, so
    // the two must not be used in place of each other.
    bool Paused() const override { return _sourcePaused; }
    void SetPaused(bool paused) override;
    bool IsPlaying() const override { return _isPlaying; }
    // Writes the flag alone: the channel is neither started nor stopped, so the caller has to keep
    // the two in step.
    void SetIsPlaying(bool playing) { _isPlaying = playing; }
    bool IsFading() const override { return _fading; }
    // The timer is returned unchanged as the time left, so it has to run down from the duration to
    // zero. A 2 second fade reads 1.5 after half a second.
    float FadingDurationRemain() const override { return _fadeTimer; }
    float FadingFromVolume() const override { return _fadingFrom; }
    float FadingToVolume() const override { return _fadingTo; }
    AudioFadeEffectCompleteAction FadingCompleteAction() const override { return _audioFadeCompleteAction; }

    // Under `parent`, or under the group's object when it is missing.
    void AttachTo(Engine::Transform* parent) override;
    void AttachToGroup();

    // Default arguments are picked by the static type of the expression, not by the override that
    // runs. The interface, this class, the fallback and the handle must therefore repeat the same
    // defaults, or one and the same call would start differently depending on the type it is made
    // through.
    bool Play(float vol = 1.0f, float pan = 0.0f, int loops = 0, float playFromPos = 0.0f, float pitch = 1.0f,
              float delaySeconds = 0.0f, Engine::AudioMixerGroup* mixerGroup = nullptr,
              bool ignorePlayInterval = false) override;
    // Takes no pan, so the second argument is the loop count. Play(1.0f, 2) reads the 2 as pan and
    // leaves loops at 0, while Play3D(1.0f, 2) reads it as loops.
    bool Play3D(float vol = 1.0f, int loops = 0, float playFromPos = 0.0f, float pitch = 1.0f,
                float delaySeconds = 0.0f, Engine::AudioMixerGroup* mixerGroup = nullptr,
                bool ignorePlayInterval = false) override;
    bool PlayInfinite(float vol = 1.0f, float pan = 0.0f, float playFromPos = 0.0f, float pitch = 1.0f,
                      float delaySeconds = 0.0f, Engine::AudioMixerGroup* mixerGroup = nullptr,
                      bool ignorePlayInterval = false) final {
        // Play is virtual, so on a fallback this reaches the silent version although PlayInfinite
        // itself is final.
        return Play(vol, pan, kInfiniteLoops, playFromPos, pitch, delaySeconds, mixerGroup, ignorePlayInterval);
    }
    bool Stop() override;
    void DisposeToPool() override;
    // A source that waited for a clip that will not come ends as if it had
    // played out: OnFinished(false), then back to the pool.
    void FinishWithoutSound();

    // The overloads are told apart by argument type. AudioFadeEffectVolume is a scoped enum and
    // never converts to float, so a number and a named level cannot be confused in either
    // position.
    void Fade(float duration, float fromVolume, float toVolume,
              AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) final;
    void Fade(float duration, AudioFadeEffectVolume fromVolume, float toVolume,
              AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) final;
    void Fade(float duration, AudioFadeEffectVolume fromVolume, AudioFadeEffectVolume toVolume,
              AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) final;
    void Fade(float duration, float fromVolume, AudioFadeEffectVolume toVolume,
              AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) final;
    // The only overload that takes two arguments. Fade(0.5f, 0.0f) therefore means half a second
    // to volume 0, and Fade(0.5f, 0.0f, 1.0f) goes to the from-to overload. A lone named level as
    // target does not compile, since the enum overloads need both ends.
    void Fade(float duration, float toVolume,
              AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) final;
    void StopFade(bool executeCompleteAction) final;
    void VolumeToProxy() final { _proxyVolume = _currentVolume; }
    // Goes through SetVolume instead of assigning the field, so a restore has the same effects as
    // a volume set by a caller. The saved value is not cleared and can be restored again: after a
    // save at 0.8 and a change to 0.3, each call asks for 0.8.
    void VolumeFromProxy() final { SetVolume(_proxyVolume); }
    float GetFadeVolumeFromEnum(AudioFadeEffectVolume value) const;

    void EnableFinishChecking(double delay);
    // Clears the flag alone and leaves _timeToClipEnd as it was, so that time means something only
    // while the flag is set.
    void DisableFinishChecking() { _audioCompleteChecking = false; }
    void RecalculateRealPausedState();
    static double DspTime();

    // Engine-internal: the pool, the groups and the player call these.
    virtual void InternalReset();
    virtual void InternalFixedUpdate();
    // Sets the flag and nothing else; putting the source back in the queue is done by
    // DisposeAudioSourceEx.
    void MarkDisposed(bool disposed) { _disposed = disposed; }
    // Cuts off the handles taken so far in one step, without having to know them: a handle that
    // stored 4 no longer matches once the source stands at 5.
    void IncreaseReuseId() { ++_reuseId; }

    // Editor fields of sources placed in scenes.
    bool useDefault3DSettings = true;
    bool groupTypeFromEditorOn = false;
    AudioGroupField groupTypeFromEditor;
    bool playOnStart = false;
    int autoStartLoops = 0;
    float autoStartPosition = 0.0f;
    float autoStartDelay = 0.0f;

protected:
    void Awake() override;
    void Start() override;

    virtual void PlaybackFinished(bool manuallyStopped);
    virtual void InternalPlay();
    void OnSoundComplete();
    void ApplyDefault3DSettings();
    bool EffectivelyPaused() const { return _realPaused; }
    bool OthersPaused() const;
    void RunFadeStep();
    void EndFadeAction(AudioFadeEffectCompleteAction action);
    void ArmDelayedStart(float delaySeconds);

    // Listener lists, not state of the sound: reachable through a const source.
    mutable AudioFinishedEvent _onFinished;
    mutable AudioLoopEvent _onLoopComplete;
    mutable AudioDisposedEvent _onDisposed;
    int _id = 0;
    // Starts at 0 and only goes up, so it never equals the -1 that a handle built from a null
    // source stores.
    int _reuseId = 0;
    bool _autoDisposeWhenFinished = true;
    Engine::Ref<AudioGroup> _group;
    Engine::Ref<Engine::AudioSource> _channel;
    // A stored result that EffectivelyPaused returns as it stands. After a change to anything the
    // real pause depends on, RecalculateRealPausedState has to run, or readers keep seeing the old
    // answer.
    bool _realPaused = false;
    bool _sourcePaused = false;
    bool _isPlaying = false;
    bool _channelStarted = false;  // the channel started for this play (not only armed)
    bool _delayedPlay = false;
    // Belongs to the physics-step countdown of a delayed start, so it cannot be compared with
    // DspTime or _timeToClipEnd.
    float _delayedPlayTimeout = 0.0f;
    // PlayInfinite passes the largest int as its loop count, so a sum such as _loops + 1 would
    // overflow if that value were stored here.
    int _loops = 0;
    float _startPosition = 0.0f;
    float _pausedAt = 0.0f;
    float _currentVolume = 1.0f;
    // A single slot, not a stack: a second VolumeToProxy overwrites the first. It begins at 1, so
    // a restore on a new source with no save before it asks for full volume.
    float _proxyVolume = 1.0f;
    bool _audioCompleteChecking = false;
    // Kept as a double because the DSP clock keeps growing. At 10000 seconds neighbouring float
    // values lie about a millisecond apart, too coarse to place the end of a pass.
    double _timeToClipEnd = 0.0;
    bool _disposed = false;
    // The fade getters return the fields below without looking at this flag, so outside a fade
    // they can give values left over from an earlier one. Check IsFading before relying on them.
    bool _fading = false;
    float _fadingFrom = 0.0f;
    float _fadingTo = 0.0f;
    float _fadeDuration = 0.0f;
    float _fadeTimer = 0.0f;
    AudioFadeEffectCompleteAction _audioFadeCompleteAction = AudioFadeEffectCompleteAction::None;
    bool _loopFromStartPosition = false;
};

// The silent substitute handed out when the throttle refuses a clip: plays
// nothing and reports itself finished at the next physics step.
class AudioSourceExFallback : public AudioSourceEx {
    SA_COMPONENT(AudioSourceExFallback, "Framework.Audio.AudioSourceExFallback", AudioSourceEx)

public:
    bool IsFallback() const override { return true; }
    void SetAutoDisposeWhenFinished(bool on) override;
    void SetPaused(bool paused) override;
    // Stays at 1 because SetPitch drops its argument: a caller that sets 2 on a fallback and reads
    // it back gets 1.
    float Pitch() const override { return 1.0f; }
    void SetPitch(float) override {}
    void InternalReset() override;
    bool Play(float vol = 1.0f, float pan = 0.0f, int loops = 0, float playFromPos = 0.0f, float pitch = 1.0f,
              float delaySeconds = 0.0f, Engine::AudioMixerGroup* mixerGroup = nullptr,
              bool ignorePlayInterval = false) override;
    bool Play3D(float vol = 1.0f, int loops = 0, float playFromPos = 0.0f, float pitch = 1.0f,
                float delaySeconds = 0.0f, Engine::AudioMixerGroup* mixerGroup = nullptr,
                bool ignorePlayInterval = false) override;
    bool Stop() override;
    // The pool's list is typed on the base class and would accept a fallback. One that got in
    // there would later be handed out as an ordinary source and play nothing.
    void DisposeToPool() override;
    void InternalFixedUpdate() override;

protected:
    void Awake() override;
    // Left empty so that the base Start does not run for a fallback.
    void Start() override {}
    void PlaybackFinished(bool manuallyStopped) override;
    void InternalPlay() override;

private:
    // Takes the loop count alone, so the volume, pan, position, pitch and delay given to Play have
    // no way into the silent start.
    bool StartSilently(int loops);
    bool _queuedStop = false;
};

// Sources leave at the front of the queue and come back at its end, which gives each one the
// longest possible rest before its next use.
class AudioSourcesPool : public Utils::UniqueAuto<AudioSourcesPool> {
    SA_COMPONENT(AudioSourcesPool, "Framework.Audio.AudioSourcesPool", Utils::UniqueAuto<AudioSourcesPool>)

public:
    // The oldest idle source, or a new one with the next id; reset, active, under `parent`.
    AudioSourceEx* GetAudioSourceEx(Engine::Transform* parent);
    // A source may come back only once for each time it was taken. Queued twice, it would be
    // handed to two callers, who would then steer the same channel.
    void DisposeAudioSourceEx(AudioSourceEx* source);
    static AudioSourceEx* CreateAudioSourceEx(bool setDontSave);
    Engine::Transform* PoolTransform() const { return GetTransform(); }
    // Slots before _head are already used up but still count in the vector's size: 10 entries with
    // _head at 4 leave 6 idle. _head must not pass the size, because the unsigned subtraction
    // would wrap to a huge count.
    std::size_t IdleCount() const { return _list.size() - _head; }
    // Sources that already exist keep their ids, so numbering from 1 again gives duplicates if any
    // of them outlive the restart.
    static void ReInitStatic() { _uniqueId = 1; }

protected:
    void AwakeUniqueInstance() override;

private:
    // Starts at 1 because 0 is taken: it is the id of a source that was given none, and the answer
    // of an invalid handle.
    static inline int _uniqueId = 1;
    // First in, first out over one vector from `_head` on: a deque would
    // allocate a new block every few dozen cycles.
    std::vector<Engine::Ref<AudioSourceEx>> _list;
    // Equals the size of the list when nothing is idle.
    std::size_t _head = 0;
};

// A handle on a pooled source: (reuse id, source). Every operation checks
// that the source still exists and was not reused, else does nothing and
// gives a neutral value.
class AudioSourceExRef final : public IAudioSourceEx {
public:
    AudioSourceExRef() = default;
    explicit AudioSourceExRef(AudioSourceEx* source)
        : _reuseId(source != nullptr ? source->ReuseId() : -1), _audioSourceEx(source) {}
    // Copies carry the same source and reuse id, so they go invalid together when the source is
    // reused. SetRefNull on one copy leaves the others untouched.
    AudioSourceExRef(const AudioSourceExRef&) = default;
    AudioSourceExRef& operator=(const AudioSourceExRef&) = default;

    // The forwarding calls below ask this each time, since the source can be reused between two
    // calls on the same handle.
    bool IsValid() const;
    // The returned pointer no longer carries the reuse check. Use it at once and keep the handle,
    // not the pointer.
    AudioSourceEx* Source() const { return IsValid() ? _audioSourceEx.Get() : nullptr; }
    int ReuseId() const { return _reuseId; }
    void SetRefNull() { _audioSourceEx.Reset(); }

    int ID() const override { return IsValid() ? _audioSourceEx->ID() : 0; }
    // Null on an invalid handle, unlike on a source, where it is the address of a member. Check it
    // before adding a listener.
    AudioFinishedEvent* OnFinished() const override { return IsValid() ? _audioSourceEx->OnFinished() : nullptr; }
    AudioLoopEvent* OnLoopComplete() const override { return IsValid() ? _audioSourceEx->OnLoopComplete() : nullptr; }
    AudioDisposedEvent* OnDisposed() const override { return IsValid() ? _audioSourceEx->OnDisposed() : nullptr; }
    Engine::AudioClip* Clip() const override { return IsValid() ? _audioSourceEx->Clip() : nullptr; }
    void SetClip(Engine::AudioClip* clip) override { if (IsValid()) _audioSourceEx->SetClip(clip); }
    Engine::AudioSource* Channel() const override { return IsValid() ? _audioSourceEx->Channel() : nullptr; }
    float PlaybackPosition() const override { return IsValid() ? _audioSourceEx->PlaybackPosition() : 0.0f; }
    void SetPlaybackPosition(float s) override { if (IsValid()) _audioSourceEx->SetPlaybackPosition(s); }
    bool LoopFromStartPosition() const override { return IsValid() && _audioSourceEx->LoopFromStartPosition(); }
    void SetLoopFromStartPosition(bool on) override { if (IsValid()) _audioSourceEx->SetLoopFromStartPosition(on); }
    bool AutoDisposeWhenFinished() const override { return IsValid() && _audioSourceEx->AutoDisposeWhenFinished(); }
    void SetAutoDisposeWhenFinished(bool on) override {
        if (IsValid()) _audioSourceEx->SetAutoDisposeWhenFinished(on);
    }
    // An invalid handle answers true here, while its other state queries answer false, so code
    // that waits for the sound to be disposed also ends when the source has been reused.
    bool IsDisposed() const override { return !IsValid() || _audioSourceEx->IsDisposed(); }
    bool IsFallback() const override { return IsValid() && _audioSourceEx->IsFallback(); }
    float RealVolume() const override { return IsValid() ? _audioSourceEx->RealVolume() : 0.0f; }
    float VolumeGlobal() const override { return IsValid() ? _audioSourceEx->VolumeGlobal() : 0.0f; }
    void SetVolumeLogarithmic(float v) override { if (IsValid()) _audioSourceEx->SetVolumeLogarithmic(v); }
    float Volume() const override { return IsValid() ? _audioSourceEx->Volume() : 0.0f; }
    void SetVolume(float v) override { if (IsValid()) _audioSourceEx->SetVolume(v); }
    // An invalid handle gives 0, not the normal pitch of 1, so check the handle before dividing by
    // this.
    float Pitch() const override { return IsValid() ? _audioSourceEx->Pitch() : 0.0f; }
    void SetPitch(float v) override { if (IsValid()) _audioSourceEx->SetPitch(v); }
    float ClipLength() const override { return IsValid() ? _audioSourceEx->ClipLength() : 0.0f; }
    float Duration() const override { return IsValid() ? _audioSourceEx->Duration() : 0.0f; }
    bool Muted() const override { return IsValid() && _audioSourceEx->Muted(); }
    void SetMuted(bool m) override { if (IsValid()) _audioSourceEx->SetMuted(m); }
    bool Paused() const override { return IsValid() && _audioSourceEx->Paused(); }
    void SetPaused(bool p) override { if (IsValid()) _audioSourceEx->SetPaused(p); }
    bool IsPlaying() const override { return IsValid() && _audioSourceEx->IsPlaying(); }
    bool IsFading() const override { return IsValid() && _audioSourceEx->IsFading(); }
    float FadingDurationRemain() const override { return IsValid() ? _audioSourceEx->FadingDurationRemain() : 0.0f; }
    float FadingFromVolume() const override { return IsValid() ? _audioSourceEx->FadingFromVolume() : 0.0f; }
    float FadingToVolume() const override { return IsValid() ? _audioSourceEx->FadingToVolume() : 0.0f; }
    AudioFadeEffectCompleteAction FadingCompleteAction() const override {
        return IsValid() ? _audioSourceEx->FadingCompleteAction() : AudioFadeEffectCompleteAction::None;
    }
    // Under `parent`, at the scene root when it is missing.
    void AttachTo(Engine::Transform* parent) override;

    // False covers two cases, an invalid handle and a false from the source itself; IsValid tells
    // them apart.
    bool Play(float vol = 1.0f, float pan = 0.0f, int loops = 0, float playFromPos = 0.0f, float pitch = 1.0f,
              float delaySeconds = 0.0f, Engine::AudioMixerGroup* mixerGroup = nullptr,
              bool ignorePlayInterval = false) override {
        return IsValid() && _audioSourceEx->Play(vol, pan, loops, playFromPos, pitch, delaySeconds, mixerGroup,
                                                 ignorePlayInterval);
    }
    bool Play3D(float vol = 1.0f, int loops = 0, float playFromPos = 0.0f, float pitch = 1.0f,
                float delaySeconds = 0.0f, Engine::AudioMixerGroup* mixerGroup = nullptr,
                bool ignorePlayInterval = false) override {
        return IsValid() &&
               _audioSourceEx->Play3D(vol, loops, playFromPos, pitch, delaySeconds, mixerGroup, ignorePlayInterval);
    }
    bool PlayInfinite(float vol = 1.0f, float pan = 0.0f, float playFromPos = 0.0f, float pitch = 1.0f,
                      float delaySeconds = 0.0f, Engine::AudioMixerGroup* mixerGroup = nullptr,
                      bool ignorePlayInterval = false) override {
        return Play(vol, pan, kInfiniteLoops, playFromPos, pitch, delaySeconds, mixerGroup, ignorePlayInterval);
    }
    bool Stop() override { return IsValid() && _audioSourceEx->Stop(); }
    // Then the handle forgets its source.
    void DisposeToPool() override;

    // On an invalid handle the end effect is dropped along with the fade, so a late call cannot
    // stop or pause the sound that now uses the source.
    void Fade(float duration, float fromVolume, float toVolume,
              AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) override {
        if (IsValid()) _audioSourceEx->Fade(duration, fromVolume, toVolume, endEffect);
    }
    void Fade(float duration, AudioFadeEffectVolume fromVolume, float toVolume,
              AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) override {
        if (IsValid()) _audioSourceEx->Fade(duration, fromVolume, toVolume, endEffect);
    }
    void Fade(float duration, AudioFadeEffectVolume fromVolume, AudioFadeEffectVolume toVolume,
              AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) override {
        if (IsValid()) _audioSourceEx->Fade(duration, fromVolume, toVolume, endEffect);
    }
    void Fade(float duration, float fromVolume, AudioFadeEffectVolume toVolume,
              AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) override {
        if (IsValid()) _audioSourceEx->Fade(duration, fromVolume, toVolume, endEffect);
    }
    void Fade(float duration, float toVolume,
              AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) override {
        if (IsValid()) _audioSourceEx->Fade(duration, toVolume, endEffect);
    }
    void StopFade(bool executeCompleteAction) override {
        if (IsValid()) _audioSourceEx->StopFade(executeCompleteAction);
    }
    // The saved volume lives in the source, so handles on the same source share it and can
    // overwrite each other's save.
    void VolumeToProxy() override { if (IsValid()) _audioSourceEx->VolumeToProxy(); }
    void VolumeFromProxy() override { if (IsValid()) _audioSourceEx->VolumeFromProxy(); }

    // Missing: the handle is invalid. Another handle: same source at the same
    // reuse. A source (or fallback): it is the handle's, at its current
    // reuse. Any other kind of source: the same ID.
    bool Equals(const IAudioSourceEx* other) const;
    friend bool operator==(const AudioSourceExRef& a, const AudioSourceExRef& b) { return a.Equals(&b); }
    friend bool operator==(const AudioSourceExRef& a, const IAudioSourceEx* other) { return a.Equals(other); }
    friend bool operator==(const AudioSourceExRef& a, const AudioSourceEx* source) {
        return a.Equals(static_cast<const IAudioSourceEx*>(source));
    }
    // Needed for a plain nullptr, which would otherwise fit both pointer overloads equally well
    // and be ambiguous. It is also true for a handle that still refers to a source when that
    // source has been reused.
    friend bool operator==(const AudioSourceExRef& a, std::nullptr_t) { return !a.IsValid(); }
    // Handles that compare equal have to hash alike to work as keys, so a change to Equals has to
    // be matched here.
    std::size_t Hash() const;

private:
    // A default handle holds 0, which is also the reuse id of a source that was never reused. It
    // is the missing source, not this number, that makes such a handle invalid.
    int _reuseId = 0;
    Engine::Ref<AudioSourceEx> _audioSourceEx;
};

}  // namespace Framework::Audio
