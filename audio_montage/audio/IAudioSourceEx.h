/*
 * Lets callers start, pause, fade and watch a sound through one abstract type, whichever
 * implementation stands behind it. Control goes in through the play, stop and fade calls, and news
 * comes back through three events that are reached by pointer and can be null. Fade ends are given
 * as numbers or as named levels, and an end action says what follows the fade. The types are kept
 * light, so code that only steers sounds can include this without the engine's audio classes.
 */
#pragma once
// What every sound source the game holds offers: the pooled source itself
// (AudioSourceEx), its silent fallback, and the handle callers keep
// (AudioSourceExRef, which gives neutral values once its source was reused).
#include <cstdint>

#include "engine/core/Event.h"

namespace Engine {
// Pointers to these are all the interface needs, so forward declarations are enough; code that
// uses the objects has to include their headers itself.
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class Transform;
}  // namespace Engine

namespace Framework::Audio {

class AudioSourceEx;

// CurrentVolume and ProxyVolume have no fixed number and must be looked up on the source, which is
// why turning a value into a volume is a method of the source and not a cast.
enum class AudioFadeEffectVolume : std::uint8_t { Zero = 0, One = 1, CurrentVolume = 2, ProxyVolume = 3, TakeFromStack = 4 };
// Scoped, so it cannot pass for a volume: in Fade(0.5f, 0.0f, AudioFadeEffectCompleteAction::Stop)
// the third argument can only be the end action.
enum class AudioFadeEffectCompleteAction : std::uint8_t { None = 0, Pause = 1, Stop = 2 };

// Plays forever (until stopped).
inline constexpr int kInfiniteLoops = 2147483647;

using AudioFinishedEvent = Engine::Event<AudioSourceEx*, bool>;  // (source, manuallyStopped)
using AudioLoopEvent = Engine::Event<>;
using AudioDisposedEvent = Engine::Event<AudioSourceEx*>;

class IAudioSourceEx {
public:
    virtual ~IAudioSourceEx() = default;

    virtual int ID() const = 0;
    // None on a handle whose source was reused.
    virtual AudioFinishedEvent* OnFinished() const = 0;
    // Carries no arguments, unlike the other two events, so a listener shared by several sounds
    // cannot tell from the call which one completed a pass.
    virtual AudioLoopEvent* OnLoopComplete() const = 0;
    // Callbacks combine: each added one runs when the source goes back to the pool.
    virtual AudioDisposedEvent* OnDisposed() const = 0;
    virtual Engine::AudioClip* Clip() const = 0;
    virtual void SetClip(Engine::AudioClip* clip) = 0;
    virtual Engine::AudioSource* Channel() const = 0;
    virtual float PlaybackPosition() const = 0;
    virtual void SetPlaybackPosition(float seconds) = 0;
    virtual bool LoopFromStartPosition() const = 0;
    virtual void SetLoopFromStartPosition(bool on) = 0;
    virtual bool AutoDisposeWhenFinished() const = 0;
    virtual void SetAutoDisposeWhenFinished(bool on) = 0;
    virtual bool IsDisposed() const = 0;
    virtual bool IsFallback() const = 0;
    virtual float RealVolume() const = 0;
    virtual float VolumeGlobal() const = 0;
    virtual void SetVolumeLogarithmic(float value) = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Pitch() const = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual float ClipLength() const = 0;
    virtual float Duration() const = 0;
    virtual bool Muted() const = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual bool Paused() const = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsFading() const = 0;
    virtual float FadingDurationRemain() const = 0;
    virtual float FadingFromVolume() const = 0;
    virtual float FadingToVolume() const = 0;
    virtual AudioFadeEffectCompleteAction FadingCompleteAction() const = 0;

    virtual void AttachTo(Engine::Transform* parent) = 0;
    // The defaults written here apply to calls made through the interface, even though an override
    // runs. Changing one means changing it in every override as well.
    virtual bool Play(float vol = 1.0f, float pan = 0.0f, int loops = 0, float playFromPos = 0.0f,
                      float pitch = 1.0f, float delaySeconds = 0.0f, Engine::AudioMixerGroup* mixerGroup = nullptr,
                      bool ignorePlayInterval = false) = 0;
    virtual bool Play3D(float vol = 1.0f, int loops = 0, float playFromPos = 0.0f, float pitch = 1.0f,
                        float delaySeconds = 0.0f, Engine::AudioMixerGroup* mixerGroup = nullptr,
                        bool ignorePlayInterval = false) = 0;
    virtual bool PlayInfinite(float vol = 1.0f, float pan = 0.0f, float playFromPos = 0.0f, float pitch = 1.0f,
                              float delaySeconds = 0.0f, Engine::AudioMixerGroup* mixerGroup = nullptr,
                              bool ignorePlayInterval = false) = 0;
    // False when it was not playing.
    virtual bool Stop() = 0;
    virtual void DisposeToPool() = 0;
    virtual void Fade(float duration, float fromVolume, float toVolume,
                      AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) = 0;
    virtual void Fade(float duration, AudioFadeEffectVolume fromVolume, float toVolume,
                      AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) = 0;
    virtual void Fade(float duration, AudioFadeEffectVolume fromVolume, AudioFadeEffectVolume toVolume,
                      AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) = 0;
    virtual void Fade(float duration, float fromVolume, AudioFadeEffectVolume toVolume,
                      AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) = 0;
    virtual void Fade(float duration, float toVolume,
                      AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None) = 0;
    virtual void StopFade(bool executeCompleteAction) = 0;
    virtual void VolumeToProxy() = 0;
    virtual void VolumeFromProxy() = 0;

protected:
    // Protected so that code holding only an interface reference cannot copy or assign through it
    // and slice the object. Derived classes can still copy themselves, which the handle relies on.
    IAudioSourceEx() = default;
    IAudioSourceEx(const IAudioSourceEx&) = default;
    IAudioSourceEx& operator=(const IAudioSourceEx&) = default;
};

}  // namespace Framework::Audio
